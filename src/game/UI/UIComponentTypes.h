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
//   { "type": "MenuScreen", "tapToPlayHintLabel": "...", "playButton": "...", "totalCoins": "..." }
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
