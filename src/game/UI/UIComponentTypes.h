#pragma once
// Template component kinds of the interface. Object fields hold paths inside the instance ("" or absent for
// none); template fields hold template names, checked once every template is loaded.
//   { "type": "ScreenController", "screens": ["Screens/MenuScreen", ...], "popupPrefabs": ["SettingsPopup"],
//     "canvas": "", "uiCamera": "UICamera" }
//   { "type": "GameScreen", "namesContainerTransform": "Names", "joystick": "JoystickArea",
//     "playerNamePrefab": "BotNameLabel" }
//   { "type": "Joystick", "curve": [[0, 0], [1, 1]], "referenceDPI": 160, "referenceMaxHorizontalDeviation":
//   100,
//     "debug": false }
//   { "type": "TutorialScreen", "closeAreaButton": "...", "description": "...", "actionText": "...",
//     "moveAnimation": "...", "jumpAnimation": "...", "nextStepButton": "..." }
//   { "type": "RacersTable", "platePrefab": "RacerPlate", "platesLayout": "Rows" }
//   { "type": "RacerPlateView", "placeText": "...", "nickText": "...", "coinsText": "...", "backgroundImage":
//   "",
//     "playerBackgroundColor": "#FFCC33", "playerTextColor": "#1A1A1A", "bounceCurve": [[0, 1], [0.15, 1.08],
//     [0.3, 1]], "bouncePeriod": 1.5 }
//   { "type": "LoadingScreen" }
//   { "type": "MenuScreen", "tapToPlayHintLabel": "...", "playButton": "...", "totalCoins": "...",
//     "storeButton": "...", "storeView": "...",
//     "settingButton": "...", "levelsView": "...", "levelsPanel": "...", "currentLevelImage": "...",
//     "nextLevelImage": "...", "currentLevelText": "...", "levelsImages": ["...", ...], "carEventView":
//     "...", "reachedLevelColor": "#5CD96B", "nonReachedLevelColor": "#FFFFFF59", "nextLevelColor": "#FFD94A"
//     }
//   { "type": "LevelsView", "nextLevelButton": "", "previewLevelButton": "" }
//   { "type": "SettingsPopup", "closeButton": "...", "closeAreaButton": "...", "popupAnimation": "",
//     "soundToggle": "...", "soundToggleCheck": "...", "termsAndPrivacyButton": "..." }
//   { "type": "CarEventInfoPopup", (the popup paths), "descriptionText": "...", "okCloseButton": "...",
//     "productPresenterView": "..." }
//   { "type": "CarEventSuccessPopup", (the popup paths), "getItButton": "...", "productPresenterView": "..."
//   } { "type": "CarEventView", "root": "...", "fillingViewImage": "...", "filledAmountText": "...",
//     "rewardCarPresenter": "...", "getRewardedCarButton": "...", "getRewardedCarButtonBounce": "...",
//     "textGetIt": "GET IT!" }
//   { "type": "ProductPresenterView", "productRootTransform": "...", "productImage": "...",
//     "productNameText": "", "productLayerForCamera": 5 }
//   { "type": "ButtonClickAnimation", "animationCurve": [[0, 1], [0.08, 0.9]], "button": "" }
//   { "type": "BounceButtonClickAnimation", "animationCurve": ..., "button": "", "bounceCurve": [[0, 1],
//     [0.15, 1.1], [0.3, 1]], "bouncePeriod": 1.5, "reverseStates": false }
//     ("button" "" is the button on the same object)
//   { "type": "FinalScreen", "totalCoins": "...", "skipAdButton": "...", "skipAd": "...", "showAdButton":
//   "...",
//     "adOffer": "...", "continueButton": "...", "continueButtonGO": "...", "congratsText": "...",
//     "racersTable": "..." }
//   { "type": "TotalCoins", "amount": "...", "addCoinsButton": "", "addingCoinsValue": 2000 }

namespace Tarvik::UI
{

/// Registers the kinds above and the toolkit's widget kinds (RegisterWidgetComponentTypes). Call once at
/// start-up, before the templates are loaded.
void RegisterUIComponentTypes();

} // namespace Tarvik::UI
