#include "game/Core/PopUpsManager.h"

#include "game/Configuration/GameConfig.h"
#include "game/Core/IMeta.h"
#include "game/Core/IScreens.h"
#include "game/Model/Player.h"
#include "game/Model/TimeStamp.h"

#include <spdlog/spdlog.h>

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
    if (onCloseAction)
    {
        onCloseAction();
    }
}

bool PopUpsManager::IsNeedToShowRateUs() const
{
    const std::int32_t declines = player.DeclineRateUsCounter;
    if (declines == 0)
    {
        return !player.IsRateUsCompleted && player.MatchesCount == uiConfig.MatchesToFirstShowRateUs();
    }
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
    const std::int64_t hours = (Model::TimeStamp::Now() - *declinedAt) / 3600;
    if (hours < uiConfig.MinHoursToRepeatRateUs())
    {
        return false;
    }
    return !player.IsRateUsCompleted &&
           meta.SessionMatchesCount() >= uiConfig.MatchesCountToShowAfterDecline();
}

} // namespace Tarvik::Core
