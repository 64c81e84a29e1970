#pragma once
// The interface: delays around the end of a match, texts, rating-prompt thresholds, coin counter and links.

#include "engine/anim/AnimationCurve.h"
#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The interface record.
class UIConfig
{
public:
    /// A record without editor data: the four rating-prompt values have their defaults, all else is empty.
    UIConfig() = default;

    /// Delay before the final screen's skip button appears, seconds.
    float SkipAdDelayOnFinalScreen() const { return skipAdDelayOnFinalScreen; }
    /// Pause between the end of the player's match and the interstitial or final screen, seconds.
    float GameOverDelay() const { return gameOverDelay; }
    /// Delay before the last remaining bot is entered as the winner, seconds.
    float UpdateResultsDelay() const { return updateResultsDelay; }
    /// Congratulation text per place, index 0 = place 1; at least one per coin prize.
    const std::vector<std::string>& CongratsForPlace() const { return congratsForPlace; }
    /// Tutorial step 1 description.
    const std::string& MoveTutorialDescription() const { return moveTutorialDescription; }
    /// Tutorial step 2 description.
    const std::string& JumpTutorialDescription() const { return jumpTutorialDescription; }
    /// Tutorial step 1 action text.
    const std::string& SwitchTutorialText() const { return switchTutorialText; }
    /// Tutorial step 2 action text.
    const std::string& CloseTutorialText() const { return closeTutorialText; }
    /// Matches before the rating prompt is first shown.
    std::int32_t MatchesToFirstShowRateUs() const { return matchesToFirstShowRateUs; }
    /// Hours before the rating prompt is shown again, hours.
    std::int32_t MinHoursToRepeatRateUs() const { return minHoursToRepeatRateUs; }
    /// Declines after which the rating prompt is no longer shown.
    std::int32_t MaxDeclineCountForRateUs() const { return maxDeclineCountForRateUs; }
    /// Matches after a decline before the rating prompt is shown again.
    std::int32_t MatchesCountToShowAfterDecline() const { return matchesCountToShowAfterDecline; }
    /// Scale over time (seconds) of the coin counter's bounce.
    const Engine::AnimationCurve& CoinsBounceCurve() const { return coinsBounceCurve; }
    /// Duration of the coin counter's count-up, seconds.
    float CoinsRecountTime() const { return coinsRecountTime; }
    /// Web address of the privacy policy (consent popup).
    const std::string& PrivacyPolicyLink() const { return privacyPolicyLink; }
    /// Web address of the terms of service (consent popup).
    const std::string& TermsOfServiceLink() const { return termsOfServiceLink; }
    /// Web address of the terms and privacy page (settings popup).
    const std::string& TermsAndPrivacyLink() const { return termsAndPrivacyLink; }
    /// Address of the game's page in the app store (the rating panel's top rating opens it).
    const std::string& StorePageLink() const { return storePageLink; }

    /// The congratulation of a place, entry clamp(place - 1, 0, moneyPrizesCount - 1), with every space
    /// replaced by "\r\n" so that each word stands on its own line. std::out_of_range when that entry is
    /// missing (moneyPrizesCount below 1 or above the number of texts).
    std::string GetCongratsText(std::int32_t place, std::int32_t moneyPrizesCount) const;

private:
    friend class ConfigReader;
    float skipAdDelayOnFinalScreen = 0.0f;
    float gameOverDelay = 0.0f;
    float updateResultsDelay = 0.0f;
    std::vector<std::string> congratsForPlace;
    std::string moveTutorialDescription;
    std::string jumpTutorialDescription;
    std::string switchTutorialText;
    std::string closeTutorialText;
    std::int32_t matchesToFirstShowRateUs = 4;
    std::int32_t minHoursToRepeatRateUs = 24;
    std::int32_t maxDeclineCountForRateUs = 3;
    std::int32_t matchesCountToShowAfterDecline = 2;
    Engine::AnimationCurve coinsBounceCurve;
    float coinsRecountTime = 0.0f;
    std::string privacyPolicyLink;
    std::string termsOfServiceLink;
    std::string termsAndPrivacyLink;
    std::string storePageLink;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("skipAdDelayOnFinalScreen", &UIConfig::skipAdDelayOnFinalScreen),
        Field("gameOverDelay", &UIConfig::gameOverDelay),
        Field("updateResultsDelay", &UIConfig::updateResultsDelay),
        Field("congratsForPlace", &UIConfig::congratsForPlace),
        Field("moveTutorialDescription", &UIConfig::moveTutorialDescription),
        Field("jumpTutorialDescription", &UIConfig::jumpTutorialDescription),
        Field("switchTutorialText", &UIConfig::switchTutorialText),
        Field("closeTutorialText", &UIConfig::closeTutorialText),
        Field("matchesToFirstShowRateUs", &UIConfig::matchesToFirstShowRateUs, Optional{}),
        Field("minHoursToRepeatRateUs", &UIConfig::minHoursToRepeatRateUs, Optional{}),
        Field("maxDeclineCountForRateUs", &UIConfig::maxDeclineCountForRateUs, Optional{}),
        Field("matchesCountToShowAfterDecline", &UIConfig::matchesCountToShowAfterDecline, Optional{}),
        Field("coinsBounceCurve", &UIConfig::coinsBounceCurve),
        Field("coinsRecountTime", &UIConfig::coinsRecountTime),
        Field("privacyPolicyLink", &UIConfig::privacyPolicyLink),
        Field("termsOfServiceLink", &UIConfig::termsOfServiceLink),
        Field("termsAndPrivacyLink", &UIConfig::termsAndPrivacyLink),
        Field("storePageLink", &UIConfig::storePageLink, Optional{}),
    };
};

} // namespace Tarvik::Configuration
