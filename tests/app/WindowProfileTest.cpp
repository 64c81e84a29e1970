// The profile survives the window going away at any moment: closed mid-match, or sent to the background.
#include "WindowGame.h"

#include "game/Debug/GameCheats.h"
#include "game/Model/Player.h"

namespace App::Testing
{
namespace
{

void Send(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

TEST_F(WindowGame, ClosingTheWindowMidMatchKeepsTheProfile)
{
    // The coins cheat, which the game itself does not store, is what closing the window must keep.
    options.demo = true;
    options.cheats = true;
    options.frames = 3000;
    std::int32_t before = -1;
    std::int64_t pressedAt = 0;
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame& frame)
                  {
                      if (pressedAt == 0 && Playing(app))
                      {
                          before = app.GetMeta()->Player().SoftMoney();
                          KeyEvent(SDL_SCANCODE_M, true);
                          pressedAt = frame.index;
                      }
                      else if (pressedAt > 0 && frame.index == pressedAt + 1)
                      {
                          KeyEvent(SDL_SCANCODE_M, false);
                          CloseWindow();
                      }
                  }),
              0);
    ASSERT_GE(before, 0) << "the demo never started a match";
    const nlohmann::json stored = StoredProfile();
    EXPECT_EQ(stored.value("softMoney", -1), before + Tarvik::Debug::GameCheats::CHEAT_COINS);
    EXPECT_EQ(stored.value("MatchesCount", -1), 1);
}

TEST_F(WindowGame, GoingToTheBackgroundStoresTheProfile)
{
    options.frames = 200;
    std::int32_t coins = -1;
    nlohmann::json storedInBackground;
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame&)
                  {
                      if (!app.GetMeta()->IsStarted())
                      {
                          return;
                      }
                      if (coins < 0)
                      {
                          Tarvik::Model::Player& player = app.GetMeta()->Player();
                          coins = player.SoftMoney() + 55;
                          player.SetSoftMoney(coins);
                          Send(SDL_APP_WILLENTERBACKGROUND);
                          return;
                      }
                      // Read while the game still runs, as a system that ends a background app would find it.
                      storedInBackground = StoredProfile();
                      Send(SDL_APP_DIDENTERFOREGROUND);
                      CloseWindow();
                  }),
              0);
    EXPECT_EQ(storedInBackground.value("softMoney", -1), coins);
}

} // namespace
} // namespace App::Testing
