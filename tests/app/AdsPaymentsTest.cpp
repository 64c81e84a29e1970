// The full-screen ads around a match in the whole headless game with the local network ready: never an
// interstitial while the player's match runs, one after it when the cooldown allows; the final screen's
// and the store's coin videos pay exactly once, through the network's real overlay, and the balance is
// read back from the stored profile.
#include "AdsGame.h"

#include "game/AdsSystems/Advertisement.h"
#include "game/Configuration/AdsConfig.h"
#include "game/Configuration/GameConfig.h"
#include "game/UI/FinalScreen.h"

namespace App::Testing
{
namespace
{

class AdsPayments : public AdsGame
{
protected:
    /// Presses play and lets the match run as it goes, the player's car standing still, until the final
    /// screen; true when an ad was ever on screen while the player's match ran. The interstitial after
    /// the match is closed through the overlay's close button.
    bool PlayUntouchedMatch(int& interstitials)
    {
        Press(Object("UIRoot/Screens/MenuScreen/PlayButton"));
        Run(0.5f);
        Tarvik::Core::Meta& meta = *app->GetMeta();
        bool adDuringMatch = false;
        for (int i = 0; i < 60 * 240 && !Showing<Tarvik::UI::FinalScreen>(); ++i)
        {
            Step();
            if (Showing() == nullptr)
            {
                continue;
            }
            adDuringMatch = adDuringMatch || meta.Game().IsPlaying();
            interstitials += Showing()->format == Sdk::Ads::AdFormat::Interstitial ? 1 : 0;
            WatchAndClose();
        }
        return adDuringMatch;
    }
    std::int32_t StoredCoins() const { return StoredProfile()["softMoney"].get<std::int32_t>(); }
};

TEST_F(AdsPayments, NoInterstitialDuringAWholeMatchAndOneAfterIt)
{
    // Past the matches a new player plays without ads, with an interstitial and a video loaded.
    Launch({{"MatchesCount", 5}, {"GlovesCount", 1}, {"RocketCount", 1}, {"CarEventIsStarted", true}});
    for (int i = 0; i < 600 && !Tarvik::AdsSystems::Advertisement::InterstitialReady(); ++i)
    {
        Step();
    }
    ASSERT_TRUE(Tarvik::AdsSystems::Advertisement::InterstitialReady());
    int interstitials = 0;
    ASSERT_EQ(Player().InterstitialsWatched, 0);
    EXPECT_FALSE(PlayUntouchedMatch(interstitials)) << "no ad ever covers a running match";
    ASSERT_TRUE(Showing<Tarvik::UI::FinalScreen>()) << "the match ended";
    EXPECT_GE(interstitials, 1) << "the interstitial follows the match";
    EXPECT_EQ(Player().InterstitialsWatched, 1) << "exactly one interstitial was on screen";
}

TEST_F(AdsPayments, TheFinalScreensVideoBonusIsPaidOnce)
{
    Launch({{"MatchesCount", 1}, {"CarEventIsStarted", true}});
    int interstitials = 0;
    PlayUntouchedMatch(interstitials);
    ASSERT_TRUE(Showing<Tarvik::UI::FinalScreen>());
    const std::int32_t before = StoredCoins();
    Press(Object("UIRoot/Screens/FinalScreen/AdOffer/ShowAdButton"));
    Run(0.2f);
    ASSERT_NE(Showing(), nullptr) << "the offer plays a rewarded video";
    WatchAndClose();
    Run(3.0f);
    EXPECT_EQ(StoredCoins(), before + app->GetConfig().AdsConfig().RewardedVideoPrize());
    EXPECT_EQ(Player().BattleRewardedVideosWatched, 1);
    // The offer is gone: another press finds no button to pay again.
    Press(Object("UIRoot/Screens/FinalScreen/AdOffer/ShowAdButton"));
    Run(1.0f);
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_EQ(StoredCoins(), before + app->GetConfig().AdsConfig().RewardedVideoPrize());
}

TEST_F(AdsPayments, TheStoresCoinVideoIsPaidOncePerVideo)
{
    Launch({{"MatchesCount", 1}, {"CarEventIsStarted", true}});
    OpenStore();
    const std::int32_t before = Player().SoftMoney();
    Press(StoreObject("GeneralElements/BuyButtons/AdButton"));
    Run(0.2f);
    ASSERT_NE(Showing(), nullptr) << "the store's coin button plays a rewarded video";
    WatchAndClose();
    Run(2.0f);
    EXPECT_EQ(Player().SoftMoney(), before + app->GetConfig().AdsConfig().RewardedVideoShopPrize());
    EXPECT_EQ(Player().ShopRewardedVideosWatched, 1);
    EXPECT_EQ(StoredCoins(), Player().SoftMoney()) << "the balance is stored";
}

} // namespace
} // namespace App::Testing
