// What a player sees of the menu and its settings popup, judged from drawn frames of the window: the level
// block's markers in their three colours, the car event's bar, the settings button, and the popup with its
// switch on. The frames are also written beside the test (menu.png, settings-popup.png) to be looked at.
#include "Picture.h"
#include "WindowGame.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Model/Player.h"
#include "game/UI/MenuScreen.h"

#include <SDL.h>

namespace App::Testing
{
namespace
{

// The path starts at the screen controller's own transform. The result is null before the
// controller exists or when nothing has that path; the callers below dereference it directly, so
// their paths must match the built menu.
Engine::SceneObject* Find(const std::string& path)
{
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    Engine::Transform* found = controller ? controller->GetTransform().Find(path) : nullptr;
    return found ? &found->GetSceneObject() : nullptr;
}

class MenuPicture : public WindowGame
{
protected:
    void SetUp() override
    {
        WindowGame::SetUp();
        // Level 23: two levels of the third block played; two of five event wins.
        beforeRun = [](GameApp& app)
        {
            auto player = Tarvik::Model::Player::Load(app.GetConfig().CarsConfig());
            // Two levels played before 23 means the block starts at 21, so Marker0 stands for 21,
            // Marker2 for 23 (the next match) and Marker6 for 27. Changing the level means
            // choosing other markers below.
            player->CurrentLevel = 23;
            player->CarEventIsStarted = true;
            // Two wins of five fill 0.4 of the bar. The regions sampled below lie on either side
            // of that edge.
            player->EventWinsCount = 2;
            player->Save();
        };
        options.frames = 400;
    }
};

TEST_F(MenuPicture, TheMenuShowsTheBlockProgressTheCarEventAndTheSettingsPopup)
{
    // Empty until the matching frame has been read, so a screen that never came up can be told
    // from one drawn wrongly.
    std::optional<Engine::Image> menu, settings;
    Region reached, current, ahead, fill, fillEmpty, gear, toggle, title, dialog;
    Tarvik::UI::LevelMarkerColors colors;
    Engine::Color fillColour, toggleOnColour, dialogColour;
    int menuFrames = 0;
    ASSERT_EQ(
        Run(
            [&](GameApp&, const DrawnFrame&)
            {
                // Only frames with the menu shown are counted, so loading time does not shift the
                // numbers below.
                if (!MenuShown())
                {
                    return;
                }
                ++menuFrames;
                const std::string base = "Screens/MenuScreen/";
                if (menuFrames == 20)
                {
                    // The picture and the bounds are taken in the same frame, before the click, so
                    // the regions fit what was drawn and no popup covers the menu.
                    menu = ReadFrame();
                    colors = Tarvik::UI::Common::ScreenController::Instance()
                                 ->GetScreen<Tarvik::UI::MenuScreen>()
                                 ->MarkerColors();
                    reached = ToRegion(ElementBounds(*Find(base + "LevelsPanel/Markers/Marker0")));
                    current = ToRegion(ElementBounds(*Find(base + "LevelsPanel/Markers/Marker2")));
                    ahead = ToRegion(ElementBounds(*Find(base + "LevelsPanel/Markers/Marker6")));
                    Region bar = ToRegion(ElementBounds(*Find(base + "CarEventPanel/Progress")));
                    // Stops at 0.3 of the bar, while the empty part starts at 0.6, which leaves
                    // room around the true edge at 0.4. For a bar from 0.2 to 0.6 the samples end
                    // at 0.32 and start at 0.44, with the edge at 0.36.
                    fill = {bar.left, bar.top, bar.left + (bar.right - bar.left) * 0.3f, bar.bottom};
                    fillEmpty = {bar.left + (bar.right - bar.left) * 0.6f, bar.top, bar.right, bar.bottom};
                    // The expected colour comes from the live element, so restyling the bar does
                    // not break the test.
                    fillColour = Find(base + "CarEventPanel/Progress/Fill")
                                     ->GetComponent<Engine::UI::Image>()
                                     ->Color();
                    gear = ToRegion(ElementBounds(*Find(base + "SettingButton/Icon")));
                    // The click takes two frames: pressed here, released in the next one.
                    ClickElement(*Find(base + "SettingButton"), true);
                }
                else if (menuFrames == 21)
                {
                    ClickElement(*Find(base + "SettingButton"), false);
                }
                else if (menuFrames == 60)
                {
                    // 39 frames after the release, which gives the popup time to open and settle.
                    settings = ReadFrame();
                    auto popups = Tarvik::UI::Common::ScreenController::Instance()->OpenPopups();
                    // A failure here leaves only the callback, before front() could be called on
                    // an empty list. The window is then not closed by the script, and the run goes
                    // on to its frame limit.
                    ASSERT_EQ(popups.size(), 1u) << "the settings button opened a popup";
                    Engine::Transform& popup = popups.front()->GetTransform();
                    toggle =
                        ToRegion(ElementBounds(popup.Find("Dialog/SoundRow/SoundToggle")->GetSceneObject()));
                    toggleOnColour = popup.Find("Dialog/SoundRow/SoundToggle/Check")
                                         ->GetSceneObject()
                                         .GetComponent<Engine::UI::Image>()
                                         ->Color();
                    title = ToRegion(ElementBounds(popup.Find("Dialog/Title")->GetSceneObject()));
                    dialog = ToRegion(ElementBounds(popup.Find("Dialog")->GetSceneObject()));
                    dialogColour =
                        popup.Find("Dialog")->GetSceneObject().GetComponent<Engine::UI::Image>()->Color();
                    CloseWindow();
                }
            }),
        0);
    ASSERT_TRUE(menu) << "the menu never showed";
    ASSERT_TRUE(settings) << "the settings popup never showed";
    // Both files are written before the colours are judged, so the pictures are there to look at
    // when a check fails.
    Engine::WritePng("menu.png", *menu);
    Engine::WritePng("settings-popup.png", *settings);

    EXPECT_GT(Share(*menu, reached, Near(colors.reachedLevelColor)), 0.3) << "a played level of the block";
    EXPECT_GT(Share(*menu, current, Near(colors.nextLevelColor)), 0.3) << "the level the next match plays";
    EXPECT_LT(Share(*menu, ahead, Near(colors.reachedLevelColor)), 0.05) << "a level still ahead";
    EXPECT_LT(Share(*menu, ahead, Near(colors.nextLevelColor)), 0.05);
    EXPECT_GT(Share(*menu, fill, Near(fillColour)), 0.5) << "two of five wins fill the bar's start";
    EXPECT_LT(Share(*menu, fillEmpty, Near(fillColour)), 0.05) << "and not its end";
    EXPECT_GT(Share(*menu, gear, Near(Engine::Color::White())), 0.2) << "the settings button's gear";

    EXPECT_GT(Share(*settings, toggle, Near(toggleOnColour)), 0.4) << "the switch shows sound on";
    // The share is low because letters cover only a small part of the title's box.
    EXPECT_GT(Share(*settings, title, Near(Engine::Color::White())), 0.03) << "the title is written";
    // A thin strip just above the dialog's lower edge; y grows downwards, so a bottom at 0.80
    // gives 0.75 to 0.78.
    const Region inside{dialog.left + 0.02f, dialog.bottom - 0.05f, dialog.right - 0.02f,
                        dialog.bottom - 0.02f};
    // ShadeOf compares the proportions of the channels, so the panel may be drawn darker than its
    // set colour and still pass.
    EXPECT_GT(Share(*settings, inside, ShadeOf(dialogColour)), 0.5) << "the dialog's panel";
}

} // namespace
} // namespace App::Testing
