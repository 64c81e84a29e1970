// The menu in a portrait and in a landscape window: the car on its stand stays in sight, never behind the
// PLAY button, and the store, the popups and the final screen fit the window, judged from the drawn frame.
// The frames are written beside the test (menu-*.png, store-*.png, consent-*.png, final-*.png).
#include "Picture.h"
#include "WindowGame.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Game.h"
#include "game/Core/MatchEvents.h"
#include "game/Model/Player.h"
#include "support/CaseName.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace App::Testing
{
namespace
{

// One window shape to test. The width and height go into the options and are compared with the
// size of the drawn frame.
struct WindowCase
{
    // Becomes part of the picture's file name, so it must suit a path and differ between cases, or
    // one case would overwrite the other's file: "landscape" gives menu-landscape.png.
    const char* name;
    int width;
    int height;
};

/// Where a world point lands in the window, as fractions from the top-left corner (z: depth, metres).
Engine::Vec3 OnScreen(const Engine::Camera& camera, const Engine::Vec3& point, float aspect)
{
    // The conjugate of a unit quaternion is its inverse, so the point is turned into the camera's
    // own axes, with z pointing forward. Dividing by z gives the perspective. With a 90 degree
    // field of view halfHeight is 1, so a local point (1, 1, 2) at aspect 0.5625 lands at x = 0.5
    // + 0.5 / 1.125 = 0.944 and y = 0.5 - 0.25 = 0.25. A point behind the camera comes out
    // mirrored, which is why the depth is returned too.
    const Engine::Transform& rig = camera.GetTransform();
    const Engine::Vec3 local = glm::conjugate(rig.Rotation()) * (point - rig.Position());
    const float halfHeight = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    return {0.5f + 0.5f * local.x / (local.z * halfHeight * aspect),
            0.5f - 0.5f * local.y / (local.z * halfHeight), local.z};
}

bool Overlap(const Region& a, const Region& b)
{
    // The comparisons are strict, so regions that only share an edge do not overlap: one ending at
    // 0.5 and another starting at 0.5 give false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// Where the player's car lies in the frame: a box around it wide enough for any turn on its stand.
/// inFront stays true while every corner is in front of the camera.
Region CarOnScreen(GameApp& app, const Engine::Image& frame, bool& inFront)
{
    // Projects the eight corners of a box in the car's own space, 1.8 wide and deep and 0.9 high,
    // and returns the rectangle that encloses them.
    const Engine::Camera& camera = *Engine::Camera::Main(app.GetScene());
    const Engine::Transform& body = app.GetMeta()->Game().CarsManager().PlayerCar()->GetTransform();
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    // Starts inside out, so that the corners can pull every edge outwards. For a car wholly
    // outside the window one edge stays at its start value, but the opposite one lies beyond the
    // window, so the checks on the window's bounds still fail.
    Region car{1, 1, 0, 0};
    for (const float x : {-0.9f, 0.9f})
    {
        for (const float y : {0.0f, 0.9f})
        {
            for (const float z : {-0.9f, 0.9f})
            {
                const Engine::Vec3 at = OnScreen(camera, body.TransformPoint({x, y, z}), aspect);
                // The flag is only ever cleared here, so the caller has to pass it in as true.
                // Once it is false the returned region means nothing, because corners behind the
                // camera project mirrored.
                inFront = inFront && at.z > 0;
                car = {std::min(car.left, at.x), std::min(car.top, at.y), std::max(car.right, at.x),
                       std::max(car.bottom, at.y)};
            }
        }
    }
    return car;
}

bool Inside(const Region& r)
{
    // The limits are inclusive: an element flush with the window's border still counts as inside.
    return r.left >= 0 && r.top >= 0 && r.right <= 1 && r.bottom <= 1;
}

// Runs each test once per WindowCase. SetUp comes before the test body, so a body can still change
// the options, as the final screen's test does when it raises the frames from 400 to 3000.
class WindowShapePictures : public WindowGame, public ::testing::WithParamInterface<WindowCase>
{
protected:
    void SetUp() override
    {
        WindowGame::SetUp();
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        options.frames = 400;
        // A returning player who has met the car event already: the menu shows no popup.
        beforeRun = [](GameApp& app)
        {
            auto player = Tarvik::Model::Player::Load(app.GetConfig().CarsConfig());
            player->CarEventIsStarted = true;
            player->Save();
        };
    }
};

TEST_P(WindowShapePictures, TheCarOnItsStandIsNotHiddenBehindPlay)
{
    std::optional<Engine::Image> frame;
    Region car, play;
    bool inFront = true;
    int menuFrames = 0;
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame&)
                  {
                      if (!MenuShown() || ++menuFrames != 30)
                      {
                          return;
                      }
                      // Reached once only, on the thirtieth frame that shows the menu. The car and
                      // the button are measured in the same callback as the frame, so geometry and
                      // pixels belong together.
                      frame = ReadFrame();
                      car = CarOnScreen(app, *frame, inFront);
                      play = ToRegion(ElementBounds(*FindElement("Screens/MenuScreen/PlayButton")));
                      CloseWindow();
                  }),
              0);
    ASSERT_TRUE(frame) << "the menu never showed";
    // Written before the size and layout checks, so that a failing case still leaves its picture
    // to look at.
    Engine::WritePng(std::string("menu-") + GetParam().name + ".png", *frame);
    ASSERT_EQ(frame->width, GetParam().width);
    ASSERT_EQ(frame->height, GetParam().height);
    // Has to hold before the car's region is used, since a corner behind the camera would make its
    // edges meaningless.
    ASSERT_TRUE(inFront) << "the car stands in front of the camera";
    EXPECT_GT(car.left, 0.0f) << "the car is inside the window";
    EXPECT_LT(car.right, 1.0f);
    EXPECT_GT(car.top, 0.0f);
    EXPECT_LT(car.bottom, 1.0f);
    EXPECT_FALSE(Overlap(car, play)) << "PLAY (" << play.left << ", " << play.top << ") - (" << play.right
                                     << ", " << play.bottom << ") lies over the car (" << car.left << ", "
                                     << car.top << ") - (" << car.right << ", " << car.bottom << ")";
    // As bytes this is about (60, 200, 90). The pixel checks back up the rectangles: they would
    // also notice PLAY being drawn somewhere other than its bounds say.
    const Engine::Color playGreen{0.235f, 0.784f, 0.353f, 1};
    EXPECT_LT(Share(*frame, car, Near(playGreen)), 0.02) << "no green of PLAY where the car is";
    // Without this, the check above would pass just as well if the button were not drawn at all.
    EXPECT_GT(Share(*frame, play, Near(playGreen)), 0.4) << "PLAY itself is drawn";
}

TEST_P(WindowShapePictures, TheStoreFitsTheWindowAndHidesWhatItDoesNotCover)
{
    const std::string store = "Screens/MenuScreen/StoreView/GeneralElements/";
    std::optional<Engine::Image> frame;
    Region car, panel, close, buy;
    // The three "shown" flags start as true and are expected to be false, so they cannot pass
    // without having been read.
    bool inFront = true, playShown = true, settingsShown = true, secondPageShown = true;
    int menuFrames = 0;
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame&)
                  {
                      if (!MenuShown())
                      {
                          return;
                      }
                      // The store sits below MenuScreen, and the count relies on MenuShown staying
                      // true while it is open. The two calls on frames 20 and 21 make up one
                      // click, pressed on the first and released on the next; the store is judged
                      // on frame 200, long after it was asked to open.
                      const int f = ++menuFrames;
                      if (f == 20 || f == 21)
                      {
                          ClickElement(*FindElement("Screens/MenuScreen/StoreButton"), f == 20);
                      }
                      if (f != 200)
                      {
                          return;
                      }
                      frame = ReadFrame();
                      car = CarOnScreen(app, *frame, inFront);
                      panel = ToRegion(ElementBounds(*FindElement(store + "Panel")));
                      close = ToRegion(ElementBounds(*FindElement(store + "CloseButton")));
                      buy = ToRegion(ElementBounds(*FindElement(store + "BuyButtons/BuyButton")));
                      // The element is looked up although it should be hidden, so FindElement must
                      // return inactive elements as well. ActiveInHierarchy also turns false when
                      // a parent is switched off.
                      playShown = FindElement("Screens/MenuScreen/PlayButton")->ActiveInHierarchy();
                      settingsShown = FindElement("Screens/MenuScreen/SettingButton")->ActiveInHierarchy();
                      const Engine::Transform& strip =
                          FindElement(store + "Panel/Sections/SkinsSection")->GetTransform();
                      // Guards the index 1 used just below, which needs at least two pages.
                      ASSERT_GE(strip.Find("Strip")->Children().size(), 2u) << "the skins take two pages";
                      secondPageShown =
                          strip.Find("Strip")->Children()[1]->GetSceneObject().ActiveInHierarchy();
                      CloseWindow();
                  }),
              0);
    ASSERT_TRUE(frame) << "the store never showed";
    Engine::WritePng(std::string("store-") + GetParam().name + ".png", *frame);
    EXPECT_TRUE(Inside(panel)) << "the panel (" << panel.left << ", " << panel.top << ") - (" << panel.right
                               << ", " << panel.bottom << ") lies inside the window";
    EXPECT_TRUE(Inside(close)) << "and its close button";
    EXPECT_TRUE(Inside(buy)) << "and its buy button";
    EXPECT_FALSE(playShown) << "PLAY does not show beside the store";
    EXPECT_FALSE(settingsShown) << "nor the settings button";
    EXPECT_FALSE(secondPageShown) << "the page not shown is hidden";
    ASSERT_TRUE(inFront);
    // Only a wide window has room for the car beside the store, so the portrait case makes no
    // claim about it. The middle of the car's box is compared instead of its left edge because the
    // box is larger than the car: with the panel ending at 0.55, a box from 0.5 to 0.9 has its
    // middle at 0.7 and passes.
    if (frame->width > frame->height)
    {
        const float middle = (car.left + car.right) / 2;
        EXPECT_GT(middle, panel.right) << "the car shows beside the panel";
        EXPECT_LT(middle, 1.0f);
    }
}

TEST_P(WindowShapePictures, TheTallestPopupFitsTheWindowOverADimmedScreen)
{
    // A first start: the consent popup, the tallest of the popups, greets the player.
    std::filesystem::remove(profile.Path() / Engine::SettingsStore::DEFAULT_FILE_NAME);
    std::optional<Engine::Image> frame;
    Region dialog, closeArea;
    std::string shown;
    int menuFrames = 0;
    ASSERT_EQ(Run(
                  [&](GameApp&, const DrawnFrame&)
                  {
                      auto popups = Tarvik::UI::Common::ScreenController::Instance()->OpenPopups();
                      // The popup test comes before the count, so only menu frames with an open
                      // popup are counted, and popups.front() below is never called on an empty
                      // list.
                      if (!MenuShown() || popups.empty() || ++menuFrames != 60)
                      {
                          return;
                      }
                      frame = ReadFrame();
                      Engine::Transform& popup = popups.front()->GetTransform();
                      shown = popup.GetSceneObject().Name();
                      dialog = ToRegion(ElementBounds(popup.Find("Dialog")->GetSceneObject()));
                      closeArea = ToRegion(ElementBounds(popup.Find("CloseArea")->GetSceneObject()));
                      CloseWindow();
                  }),
              0);
    ASSERT_TRUE(frame) << "no popup showed over the menu";
    Engine::WritePng(std::string("consent-") + GetParam().name + ".png", *frame);
    // Searches for a part of the name, so anything added before or after it does not matter.
    EXPECT_NE(shown.find("GDPRPopup"), std::string::npos) << shown;
    EXPECT_TRUE(Inside(dialog)) << "the dialog (" << dialog.left << ", " << dialog.top << ") - ("
                                << dialog.right << ", " << dialog.bottom << ") lies inside the window";
    // The reverse of Inside: the area may reach past the window but must leave no strip uncovered.
    // One from -0.2 to 1.2 passes, one from 0.1 to 0.9 does not.
    EXPECT_TRUE(closeArea.left <= 0 && closeArea.top <= 0 && closeArea.right >= 1 && closeArea.bottom >= 1)
        << "the dimmed area that closes the popup still covers the whole window";
}

TEST_P(WindowShapePictures, TheFinalScreenFitsTheWindowWithoutOverlaps)
{
    // A loss, then a win: each final screen once its skip button has come up.
    const std::string final = "Screens/FinalScreen/";
    // Paths below the final screen. Each has to exist in both results, because the lookup is
    // dereferenced before the element's visibility is known.
    const std::vector<std::string> parts = {"RacersTable",          "CongratsText",
                                            "AdOffer/ShowAdButton", "SkipAd/SkipButton",
                                            "WinDecoration/Trophy", "TotalCoins"};
    // One captured final screen. The lists shown and regions are filled together, so the same
    // index in both means the same element.
    struct Look
    {
        Engine::Image frame;
        std::vector<std::string> shown;
        std::vector<Region> regions;
    };
    std::vector<Look> looks;
    Presser presser;
    int playingFrames = 0, finalFrames = 0;
    options.frames = 3000;
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame&)
                  {
                      const std::string screen = CurrentScreenName();
                      // Both counters hold consecutive frames and fall back to 0 as soon as their
                      // state ends. That lets the triggers at 30 and 300 fire again in the second
                      // match and on its final screen.
                      playingFrames = Playing(app) ? playingFrames + 1 : 0;
                      finalFrames = screen == "FinalScreen" ? finalFrames + 1 : 0;
                      // From here the branches act as a small state machine, driven by what is on
                      // the screen: the menu starts a match, the tutorial is tapped away, the
                      // match is decided, the final screen is captured and then skipped. The size
                      // of looks tells the rounds apart: empty means the match to lose, one entry
                      // the match to win.
                      if (MenuShown())
                      {
                          presser.Press("Screens/MenuScreen/PlayButton");
                      }
                      else if (screen == "TutorialScreen")
                      {
                          // The first card goes on with its button, the last one closes with a tap anywhere.
                          const std::string next = "Screens/TutorialScreen/Panel/NextStepButton";
                          const Engine::SceneObject* button = FindElement(next);
                          presser.Press(button && button->ActiveInHierarchy()
                                            ? next
                                            : "Screens/TutorialScreen/CloseAreaButton");
                      }
                      else if (playingFrames == 30)
                      {
                          auto& game = app.GetMeta()->Game();
                          if (looks.empty())
                          {
                              // The result is forced by raising the event directly, so the test
                              // does not depend on how the cars happen to drive.
                              game.Events().CarFallOut.Raise(*game.CarsManager().PlayerCar());
                          }
                          // Depends on the handlers taking the bot off the roster during Raise;
                          // otherwise the count would never reach 0 and the loop would not end.
                          // The count is read again on each pass and the last bot goes first: with
                          // three bots the indices are 2, 1 and 0.
                          while (!looks.empty() && game.CarsManager().BotsCount() > 0)
                          {
                              Tarvik::Core::CarsManager& roster = game.CarsManager();
                              game.Events().CarFallOut.Raise(roster.GetBot(roster.BotsCount() - 1));
                          }
                      }
                      else if (finalFrames == 300)
                      {
                          Look look{ReadFrame(), {}, {}};
                          for (const std::string& part : parts)
                          {
                              const Engine::SceneObject& element = *FindElement(final + part);
                              // A hidden element keeps its portrait place: only what shows is judged.
                              if (element.ActiveInHierarchy())
                              {
                                  look.shown.push_back(part);
                                  look.regions.push_back(ToRegion(ElementBounds(element)));
                              }
                          }
                          looks.push_back(std::move(look));
                          // The second capture ends the run, so only the first final screen is
                          // left through its skip button.
                          if (looks.size() == 2)
                          {
                              CloseWindow();
                          }
                      }
                      else if (finalFrames > 300)
                      {
                          // Pressed only after frame 300, so the capture is done before the screen
                          // is left.
                          presser.Press(final + "SkipAd/SkipButton");
                      }
                  }),
              0);
    ASSERT_EQ(looks.size(), 2u) << "a lost and a won match reached their final screens";
    for (std::size_t k = 0; k < looks.size(); ++k)
    {
        const Look& look = looks[k];
        const char* result = k == 0 ? "lost" : "won";
        Engine::WritePng(std::string("final-") + result + "-" + GetParam().name + ".png", look.frame);
        // Hidden parts are left out of the lists, so without this count a part that failed to
        // appear would escape the checks below. A loss shows five parts, a win all six.
        EXPECT_EQ(look.shown.size(), k == 0 ? parts.size() - 1 : parts.size())
            << result << ": all but the trophy, then all";
        for (std::size_t i = 0; i < look.shown.size(); ++i)
        {
            const Region& a = look.regions[i];
            EXPECT_TRUE(Inside(a)) << result << ": " << look.shown[i] << " (" << a.left << ", " << a.top
                                   << ") - (" << a.right << ", " << a.bottom << ") lies inside the window";
            // Starting at i + 1 compares each pair once and never an element with itself: 10 pairs
            // after a loss, 15 after a win.
            for (std::size_t j = i + 1; j < look.shown.size(); ++j)
            {
                EXPECT_FALSE(Overlap(a, look.regions[j]))
                    << result << ": " << look.shown[i] << " and " << look.shown[j] << " overlap";
            }
        }
    }
}

// The two shapes swap width and height, so the four tests above run as eight cases.
INSTANTIATE_TEST_SUITE_P(Windows, WindowShapePictures,
                         ::testing::Values(WindowCase{"portrait", 540, 960},
                                           WindowCase{"landscape", 960, 540}),
                         TestSupport::CaseName{});

} // namespace
} // namespace App::Testing
