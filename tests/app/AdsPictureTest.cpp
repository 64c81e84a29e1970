// What a player sees of the ads and the prompts around them, judged from drawn frames of the window: a
// rewarded video and an interstitial covering the menu, the banner at its bottom, the consent popup and
// the rating panel. Each frame is also written beside the test (ads-*.png) to be looked at.
#include "Picture.h"
#include "WindowGame.h"

#include "engine/storage/SettingsStore.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Model/Player.h"
#include "support/CaseName.h"

#include <functional>

namespace App::Testing
{
namespace
{

using Tarvik::AdsSystems::AdsPlacement;
using Tarvik::AdsSystems::Advertisement;

struct PictureCase
{
    std::string name;
    std::int32_t matches;                ///< matches the player has played
    bool consent;                        ///< the consent was given on an earlier start
    std::function<void()> action;        ///< done on the menu's 30th frame (may be empty)
    Region region;                       ///< where the check looks, fractions of the window
    std::function<bool(Pixel)> expected; ///< what most of the region shows
    double share;                        ///< at least this share of the region
};

bool Dark(Pixel p)
{
    return p.r < 90 && p.g < 90 && p.b < 110;
}

class AdsPicture : public WindowGame, public ::testing::WithParamInterface<PictureCase>
{
protected:
    void SetUp() override
    {
        WindowGame::SetUp();
        const PictureCase& c = GetParam();
        if (!c.consent)
        {
            Engine::SettingsStore::Open(profile / Engine::SettingsStore::DEFAULT_FILE_NAME)
                ->DeleteKey(Sdk::Ads::LocalAdNetwork::CONSENT_KEY);
        }
        beforeRun = [matches = c.matches](GameApp& app)
        {
            auto player = Tarvik::Model::Player::Load(app.GetConfig().CarsConfig());
            player->MatchesCount = matches;
            player->CarEventIsStarted = true;
            player->Save();
        };
        options.frames = 600;
    }
};

TEST_P(AdsPicture, ShowsWhatThePlayerMeets)
{
    const PictureCase& c = GetParam();
    std::optional<Engine::Image> picture;
    int menuFrames = 0;
    ASSERT_EQ(Run(
                  [&](GameApp&, const DrawnFrame&)
                  {
                      if (!MenuShown())
                      {
                          return;
                      }
                      ++menuFrames;
                      if (menuFrames == 30 && c.action)
                      {
                          c.action();
                      }
                      else if (menuFrames == 150)
                      {
                          picture = ReadFrame();
                          CloseWindow();
                      }
                  }),
              0);
    ASSERT_TRUE(picture) << "the menu never showed";
    Engine::WritePng("ads-" + c.name + ".png", *picture);
    EXPECT_GT(Share(*picture, c.region, c.expected), c.share);
}

const Region PLAY_BUTTON{0.25f, 0.77f, 0.75f, 0.84f};

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsPicture,
    ::testing::Values(
        // The video's dark card covers the menu, its play button too.
        PictureCase{"rewarded_video", 5, true,
                    [] { Advertisement::ShowRewardedVideo(AdsPlacement::ShopRewardedVideo); }, PLAY_BUTTON,
                    Dark, 0.5},
        PictureCase{"interstitial", 5, true,
                    [] { Advertisement::ShowInterstitial(AdsPlacement::AfterMatchInterstitial); },
                    PLAY_BUTTON, Dark, 0.5},
        // A player past the first matches sees the banner's dark strip at the bottom centre.
        PictureCase{
            "banner", 5, true, [] { Advertisement::ShowBanner(); }, {0.3f, 0.945f, 0.7f, 0.99f}, Dark, 0.6},
        // A new player is asked for consent: the green accept button at the dialog's bottom.
        PictureCase{"consent",
                    0,
                    false,
                    {},
                    {0.3f, 0.69f, 0.7f, 0.74f},
                    Near(Engine::Color{0.24f, 0.78f, 0.35f, 1}),
                    0.5},
        // After the fourth match the rating panel, its rate button grey until a star is picked.
        PictureCase{"rate_us",
                    4,
                    true,
                    {},
                    {0.3f, 0.66f, 0.7f, 0.71f},
                    Near(Engine::Color{0.35f, 0.38f, 0.47f, 1}),
                    0.5}),
    TestSupport::CaseName{});

} // namespace
} // namespace App::Testing
