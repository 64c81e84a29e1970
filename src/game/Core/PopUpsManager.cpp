/*
 * Chooses popups from the profile's counters and the configured match numbers, and leaves showing
 * them to the screens. The Show calls answer whether they worked; when one did not, an error is
 * logged, and Start still runs the close action so that the match is not held up. The configured
 * booster matches are compared with the match about to start, while MatchesCount does not include
 * it yet, hence the +1 and -1 in the rules.
 */
#include "game/Core/PopUpsManager.h"

#include "game/AdsSystems/Advertisement.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/RewardBonusesConfig.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/IScreens.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "game/Model/Player.h"
#include "game/Model/TimeStamp.h"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

namespace Tarvik::Core
{

PopUpsManager::PopUpsManager(Model::Player& player, const Configuration::GameConfig& gameConfig, IMeta& meta,
                             IScreens* screens)
    : meta(meta), screens(screens), player(player), gameConfig(gameConfig), uiConfig(gameConfig.UIConfig())
{
}

void PopUpsManager::Start(Model::GamePlace /*gamePlace*/, const std::function<void()>& onCloseAction)
{
    if (player.MatchesCount == 0)
    {
        if (screens && screens->ShowTutorialScreen(uiConfig, meta))
        {
            return;
        }
        spdlog::error("[PopUps] No screen controller in the scene; the match starts without the tutorial.");
    }
    else
    {
        for (const Configuration::RewardPickUpData& entry :
             gameConfig.RewardBonusesConfig().RewardPickUpsData())
        {
            const Bonuses::PickUpInfo* info = Bonuses::PickUpCatalogue::Find(entry.PickUp());
            // A pickup the catalogue does not know counts as coins here, so the loop skips it.
            const PickUpType type = info ? info->pickUpType : PickUpType::Coins;
            bool due = false;
            switch (type)
            {
            case PickUpType::Coins:
                continue;
            case PickUpType::Gloves:
                due = ShouldShowGlovesPopup();
                break;
            case PickUpType::Rockets:
                due = ShouldShowRocketPopup();
                break;
            default:
                // Reached by a type the catalogue knows but this switch does not; the exception
                // leaves Start before onCloseAction runs, so a new booster in the reward list
                // needs its own case.
                throw std::out_of_range("The type " + std::to_string(static_cast<int>(type)) +
                                        " isnt supported");
            }
            if (due)
            {
                if (screens && screens->ShowBoosterRewardedPopup(false, entry, meta, Model::GamePlace::Menu,
                                                                 onCloseAction))
                {
                    AnalyticsSystems::Analytics::ReportBoosterPopupOpened(
                        type == PickUpType::Gloves ? "Gloves" : "Rockets");
                    // The popup has the close action now; going on would run it here as well.
                    return;
                }
                spdlog::error("[PopUps] No popups in the scene; the free '{}' offer is not shown.",
                              entry.PickUp());
                // Leaves the loop, not the switch: no later offer is tried, and the close action
                // below runs at once.
                break;
            }
        }
    }
    if (onCloseAction)
    {
        onCloseAction();
    }
}

// The equality ties the offer to a single match: with a configured match of 3 it is due at a
// MatchesCount of 2 and gone at 3, even if the popup could not be shown.
bool PopUpsManager::ShouldShowGlovesPopup() const
{
    return player.GlovesCount == 0 &&
           gameConfig.RewardBonusesConfig().GlovesBonusStartWitchMatch() == player.MatchesCount + 1;
}

bool PopUpsManager::ShouldShowRocketPopup() const
{
    return player.RocketCount == 0 &&
           gameConfig.RewardBonusesConfig().RocketBonusStartWithMatch() == player.MatchesCount + 1;
}

// Looks at what the car holds rather than at GlovesCount, and has no upper end: with a configured
// match of 3 it passes at a MatchesCount of 2, 3 and beyond.
bool PopUpsManager::ShowGlovesRvButton() const
{
    return !PlayerCarHolds(true) &&
           player.MatchesCount >= gameConfig.RewardBonusesConfig().GlovesBonusStartWitchMatch() - 1;
}

bool PopUpsManager::ShowRocketsRvButton() const
{
    return !PlayerCarHolds(false) &&
           player.MatchesCount >= gameConfig.RewardBonusesConfig().RocketBonusStartWithMatch() - 1;
}

bool PopUpsManager::PlayerCarHolds(bool gloves) const
{
    return meta.Match().PlayerHoldsBooster(gloves ? PickUpType::Gloves : PickUpType::Rockets);
}

void PopUpsManager::AdvertisementOnGdprShowRequest()
{
    const bool consent = AdsSystems::Advertisement::HasUserConsent();
    spdlog::debug("User consent status = {0}", consent ? "True" : "False");
    if (consent)
    {
        return;
    }
    if (!screens || !screens->ShowGDPRPopup(uiConfig, meta))
    {
        spdlog::error("[PopUps] No popups in the scene; the consent popup is not shown.");
    }
}

bool PopUpsManager::IsNeedToShowRateUs() const
{
    const std::int32_t declines = player.DeclineRateUsCounter;
    if (declines == 0)
    {
        return !player.IsRateUsCompleted && player.MatchesCount == uiConfig.MatchesToFirstShowRateUs();
    }
    // With a maximum of 3, one or two declines go on to the checks below, and three or more are
    // refused.
    if (declines < 0 || declines >= uiConfig.MaxDeclineCountForRateUs())
    {
        return false;
    }
    const auto declinedAt = Model::TimeStamp::Parse(player.LastDeclineRateUsTime);
    if (!declinedAt)
    {
        // A decline is always stored with its moment; without one the prompt waits rather than nags.
        return false;
    }
    // Whole hours, rounded down: 7199 seconds count as 1 hour, so a minimum of 2 is met only from
    // 7200.
    const std::int64_t hours = (Model::TimeStamp::Now() - *declinedAt) / 3600;
    if (hours < uiConfig.MinHoursToRepeatRateUs())
    {
        return false;
    }
    return !player.IsRateUsCompleted &&
           meta.SessionMatchesCount() >= uiConfig.MatchesCountToShowAfterDecline();
}

} // namespace Tarvik::Core
