/*
 * Drives the post-match screen from a single Setup call, which stores the collaborators, fills the
 * widgets, starts the timer for the skip button and subscribes to the match results and the coin
 * balance. Taking the offer swaps it for the continue button and then waits for the video's
 * status; a watched video credits the player. The balance widget is updated by the balance
 * subscription, not by the reward code. Skip and continue end in the same exit to the menu. The
 * coins from the match and the video bonus are kept in separate fields, so the player's row can be
 * rebuilt without losing or doubling the bonus.
 */
#include "game/UI/FinalScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Common/Counters.h"
#include "game/Configuration/AdsConfig.h"
#include "game/Configuration/UIConfig.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/Pinger.h"
#include "game/Core/SoundManager.h"
#include "game/Model/Player.h"
#include "game/UI/RacersTable.h"
#include "game/UI/TotalCoins.h"

#include <stdexcept>
#include <string>

namespace Tarvik::UI
{
namespace
{

Core::SoundManager* Sound()
{
    // The result can be null, so each caller tests it and the screen stays silent when there is no
    // sound manager.
    return Core::SoundManager::Instance();
}

} // namespace

void FinalScreen::Awake()
{
    // A button that is not linked is passed over, and the others still get their handlers.
    if (Engine::UI::Button* button = links.skipAdButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { GoToMenuButton(); });
    }
    if (Engine::UI::Button* button = links.continueButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { GoToMenuButton(); });
    }
    if (Engine::UI::Button* button = links.showAdButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { ShowAdButtonOnClick(); });
    }
}

void FinalScreen::Setup(Core::IMeta& flow, Core::IGame& match, const Configuration::AdsConfig& ads,
                        const Configuration::UIConfig& ui, std::int32_t place,
                        const std::vector<Model::RacerInfo>& racers)
{
    meta = &flow;
    game = &match;
    adsConfig = &ads;
    uiConfig = &ui;
    playerPlace = place;
    Model::Player& player = meta->Player();
    if (TotalCoins* coins = links.totalCoins.Get())
    {
        coins->Setup(*meta, *uiConfig);
        coins->SetCoinsAmount(player.SoftMoney());
    }
    // Cleared before the table is built, because ShowTable adds any non-zero bonus to the player's
    // row and would carry over the one from an earlier showing.
    videoBonusPaid = 0;
    ShowTable(racers);
    if (Engine::UI::Text* text = links.congratsText.Get())
    {
        text->SetContent(uiConfig->GetCongratsText(place, adsConfig->MoneyPrizesCount()));
    }
    // A win has to look like one at a glance, before a word is read.
    Common::SetLinkedActive(links.winDecoration.Get(), place == 1);
    Common::SetLinkedActive(links.lossDecoration.Get(), place != 1);
    Common::SetLinkedActive(links.adOffer.Get(), true);
    Common::SetLinkedActive(links.continueButtonGO.Get(), false);
    Common::SetLinkedActive(links.skipAd.Get(), false);
    // The delayed routine reads this flag after its wait. A true left from an earlier showing
    // would keep the skip button hidden.
    advertisementShown = false;
    // A repeated Setup restarts the delay rather than running two of them.
    skipAdRoutine.Stop();
    skipAdRoutine = StartRoutine(ShowSkipAdWithDelay());
    if (Core::SoundManager* sound = Sound())
    {
        if (place == 1)
        {
            sound->PlayWinScreen();
        }
        else
        {
            sound->PlayLooseScreen();
        }
    }
    // OnDisable drops this subscription and the balance one, and only Setup makes them, so a
    // screen that is enabled again needs a new Setup to follow either.
    raceResultsSubscription = Engine::Subscription<const std::vector<Model::RacerInfo>&>(
        game->Events().UpdateRaceResults,
        [this](const std::vector<Model::RacerInfo>& results) { OnUpdateRaceResults(results); });
    softMoneySubscription = Engine::Subscription<std::int32_t>(
        player.OnSoftMoneyChanged, [this](std::int32_t value) { PlayerOnSoftMoneyChanged(value); });
}

Engine::Routine FinalScreen::ShowSkipAdWithDelay()
{
    co_await Engine::WaitSeconds(uiConfig->SkipAdDelayOnFinalScreen());
    // The offer may have been taken during the wait. TakeOffer has then shown the continue button,
    // and skip would be a second way out beside it.
    if (!advertisementShown)
    {
        Common::SetLinkedActive(links.skipAd.Get(), true);
    }
}

void FinalScreen::OnUpdateRaceResults(const std::vector<Model::RacerInfo>& racers)
{
    ShowTable(racers);
}

// Runs for the first fill and for each results update. It picks up the player's match coins before
// rebuilding the rows. If no racer has the player's place, the coins found last time are kept; if
// several do, the last one counts.
void FinalScreen::ShowTable(const std::vector<Model::RacerInfo>& racers)
{
    for (const Model::RacerInfo& racer : racers)
    {
        if (racer.Place == playerPlace)
        {
            // This is the match amount without the bonus, so repeated rebuilds give the same sum.
            // With 12 coins here and a paid bonus of 50, the row shows 62 after each rebuild,
            // never 112.
            playerRowCoins = racer.Coins;
        }
    }
    if (RacersTable* table = links.racersTable.Get())
    {
        table->Setup(racers, playerPlace);
        // A bot falling after the video was watched rebuilds the rows; the bonus stays on the player's.
        if (videoBonusPaid != 0)
        {
            table->UpdatePlayerPlateCoins(playerRowCoins + videoBonusPaid);
        }
    }
}

void FinalScreen::PlayerOnSoftMoneyChanged(std::int32_t value)
{
    if (TotalCoins* coins = links.totalCoins.Get())
    {
        coins->Recount(value);
    }
}

void FinalScreen::ShowAdButtonOnClick()
{
    // The gate may hold the step until the connection is back; the screen may be gone by then.
    const Engine::Ref<FinalScreen> self(this);
    Core::Pinger::InvokeOrShowNoInternetPopup(
        [self]
        {
            if (FinalScreen* screen = self.Get())
            {
                screen->TakeOffer();
            }
        });
}

void FinalScreen::TakeOffer()
{
    if (Core::SoundManager* sound = Sound())
    {
        sound->PlayClick();
    }
    // The exits are switched before the video is requested, so the player can leave by the
    // continue button even if the video is unavailable, fails or is cancelled.
    Common::SetLinkedActive(links.adOffer.Get(), false);
    Common::SetLinkedActive(links.skipAd.Get(), false);
    Common::SetLinkedActive(links.continueButtonGO.Get(), true);
    // Marks the offer as taken, not the video as watched; it stays true when no reward follows.
    advertisementShown = true;
    // Subscribed before the show call, so that a status reported from inside that call still
    // reaches the handler.
    rewardedVideoSubscription = Engine::Subscription<AdsSystems::AdsStatus>(
        AdsSystems::Advertisement::OnRewardedVideo,
        [this](AdsSystems::AdsStatus status) { OnRewardedVideo(status); });
    AdsSystems::Advertisement::ShowRewardedVideo(AdsSystems::AdsPlacement::AfterMatchRewardedVideo);
}

// Statuses fall into three groups: Watched pays and stops listening, the three failures stop
// listening without paying, and the progress reports leave the subscription in place for the final
// status.
void FinalScreen::OnRewardedVideo(AdsSystems::AdsStatus status)
{
    using AdsSystems::AdsStatus;
    const auto value = static_cast<std::int32_t>(status);
    // The check relies on NotAvailable being the lowest status and Watched the highest. An
    // enumerator added outside that span would throw here before reaching the switch.
    if (value < static_cast<std::int32_t>(AdsStatus::NotAvailable) ||
        value > static_cast<std::int32_t>(AdsStatus::Watched))
    {
        throw std::out_of_range("status: " + std::to_string(value) + " is not an ads status");
    }
    switch (status)
    {
    case AdsStatus::Watched:
    {
        Model::Player& player = meta->Player();
        player.BattleRewardedVideosWatched = Tarvik::Common::Increment(player.BattleRewardedVideosWatched);
        player.SetSoftMoney(
            Tarvik::Common::AddSaturated(player.SoftMoney(), adsConfig->RewardedVideoPrize(), 0));
        // Saved after both the video counter and the balance have changed, so one save covers the
        // two.
        player.Save();
        // The row keeps the coins picked up in the match and adds the video's.
        videoBonusPaid = adsConfig->RewardedVideoPrize();
        if (RacersTable* table = links.racersTable.Get())
        {
            table->UpdatePlayerPlateCoins(playerRowCoins + videoBonusPaid);
        }
        if (Core::SoundManager* sound = Sound())
        {
            sound->CollectCoins();
        }
        // Watched is final. If the handler stayed subscribed, a second Watched report would pay
        // the prize again.
        rewardedVideoSubscription.Reset();
        break;
    }
    case AdsStatus::NotAvailable:
    case AdsStatus::FailedToStart:
    case AdsStatus::Canceled:
        rewardedVideoSubscription.Reset();
        break;
    case AdsStatus::Available:
    case AdsStatus::Started:
    case AdsStatus::Clicked:
        break;
    }
}

void FinalScreen::GoToMenuButton()
{
    // Both pointers are null until Setup, so a press before it does nothing.
    if (game == nullptr || meta == nullptr)
    {
        return;
    }
    game->FinishGameForBots();
    // No member of the screen is used after this call, so the rest of the method does not depend
    // on what the change to the menu does to it.
    meta->GoToMenu();
    if (Core::SoundManager* sound = Sound())
    {
        sound->PlayClick();
    }
}

void FinalScreen::OnDisable()
{
    BaseScreen::OnDisable();
    // The video subscription is left alone, so a reward reported while the screen is disabled is
    // still credited and saved.
    softMoneySubscription.Reset();
    raceResultsSubscription.Reset();
}

} // namespace Tarvik::UI
