// The debug overlay's own ImGui frame, driven by the same Input the game reads: the gestures that open it,
// the presses and keys it takes from the game, and its widgets pressed by pointer events.

#include "engine/debugui/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using Engine::Key;

// gtest builds a new fixture for each test, so every test starts with a closed overlay, an empty
// input and zeroed counters. The counters are the evidence the tests read: Content raises them
// while the panel is drawn, and the game's side is judged by what is left in input after Frame.
class DebugOverlayTest : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    const Engine::Vec2 window{540, 960};

    DebugOverlayTest()
    {
        overlay.SetAllowed(true);
        overlay.Content = [this](Engine::DebugUi& ui)
        {
            ++contentCalls;
            ui.Heading("Test sheet");
            if (ui.Button("Ping", "Ping"))
            {
                ++pings;
            }
            if (ui.IntField("Number", number, 150))
            {
                ++commits;
            }
            if (ui.Button("Close", "Close"))
            {
                ui.RequestClose();
            }
        };
    }

    /// One frame: these events, then the overlay, as the game's loop runs it.
    void Frame(const std::function<void()>& events = {})
    {
        // BeginFrame must come before the events, so that they count as this frame's. The overlay
        // runs last and takes its share out of input, so whatever a test reads after Frame is what
        // the game would see.
        input.BeginFrame();
        if (events)
        {
            events();
        }
        overlay.Frame(input, window, FRAME);
    }
    void PressKey(Key key)
    {
        Frame([&] { script.KeyDown(key); });
        Frame([&] { script.KeyUp(key); });
    }
    /// Opens the panel and draws one more frame, so its window is there to be hovered.
    void Open()
    {
        // The toggle happens on the key's down frame, and PressKey's up frame is the extra one
        // that is drawn. A failed ASSERT leaves only this helper; the calling test goes on.
        PressKey(Key::F1);
        ASSERT_TRUE(overlay.IsOpen());
    }
    Engine::Vec2 At(const char* id) const
    {
        const auto box = overlay.ItemRect(id);
        EXPECT_TRUE(box.has_value()) << id << " was not drawn";
        // The fallback point lies outside the window, so a tap on a missing widget hits nothing,
        // while the failed expectation above names the id.
        return box ? box->Center() : Engine::Vec2{-1, -1};
    }
    /// A tap: down in one frame, up in the next; returns whether the game saw any of it.
    bool Tap(Engine::Vec2 at)
    {
        bool seen = false;
        Frame([&] { script.PointerDown(at); });
        // Both frames are sampled because a touch that ends is still counted in the frame of its
        // release.
        seen = seen || input.TouchCount() > 0;
        Frame([&] { script.PointerUp(at); });
        seen = seen || input.TouchCount() > 0;
        Frame();
        return seen;
    }

    Engine::DebugOverlay overlay;
    Engine::Input input;
    // Holds a reference to input, so it must stay declared after it: members are built in this
    // order.
    Engine::ScriptedInput script{input};
    int contentCalls = 0;
    int pings = 0;
    int commits = 0;
    int number = 7;
};

TEST_F(DebugOverlayTest, F1OpensAndClosesItAndTheGameNeverSeesTheKey)
{
    Frame([&] { script.KeyDown(Key::F1); });
    EXPECT_TRUE(overlay.IsOpen());
    EXPECT_FALSE(input.GetKeyDown(Key::F1)) << "the key that opened the panel is the panel's";
    EXPECT_NE(overlay.DrawData(), nullptr);
    Frame([&] { script.KeyUp(Key::F1); });
    PressKey(Key::F1);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_EQ(overlay.DrawData(), nullptr);
}

TEST_F(DebugOverlayTest, ClosedItDrawsNothingAndTakesNothing)
{
    Frame([&] { script.PointerDown({100, 100}); });
    EXPECT_EQ(input.TouchCount(), 1);
    Frame([&] { script.KeyDown(Key::M); });
    EXPECT_TRUE(input.GetKeyDown(Key::M));
    EXPECT_EQ(contentCalls, 0);
    EXPECT_EQ(overlay.OpenFrames(), 0);
    EXPECT_EQ(overlay.DrawData(), nullptr);
}

TEST_F(DebugOverlayTest, WithoutPermissionTheGesturesDoNothing)
{
    // Permission guards only the gestures, not SetOpen. The three frames before it opens draw no
    // content, so the count of exactly 1 comes from the single frame after SetOpen.
    overlay.SetAllowed(false);
    PressKey(Key::F1);
    Frame([&] { script.Fingers(3); });
    EXPECT_FALSE(overlay.IsOpen());
    overlay.SetOpen(true);
    Frame();
    EXPECT_EQ(contentCalls, 1) << "code may still open it";
}

TEST_F(DebugOverlayTest, ThreeFingersToggleItOncePerLanding)
{
    Frame([&] { script.Fingers(3); });
    EXPECT_TRUE(overlay.IsOpen());
    Frame();
    // Going from three fingers to four is no new landing. The fingers must all lift before another
    // one counts, and two are too few.
    Frame([&] { script.Fingers(4); });
    EXPECT_TRUE(overlay.IsOpen()) << "fingers that stay do not toggle it again";
    Frame([&] { script.Fingers(0); });
    Frame(
        [&]
        {
            // By the time the overlay runs, the count is back at 0, so looking only at the fingers
            // now down would miss this tap.
            script.Fingers(3);
            script.Fingers(0);
        });
    EXPECT_FALSE(overlay.IsOpen()) << "a quick three-finger tap within one frame counts";
    Frame([&] { script.Fingers(2); });
    EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(DebugOverlayTest, APressTheGameHoldsWhenThreeFingersLandStaysTheGames)
{
    // At (270, 920), near the bottom edge. The press begins a frame before the panel opens, and
    // that is what makes it the game's.
    const Engine::Vec2 steering{window.x / 2, window.y - 40};
    Frame([&] { script.PointerDown(steering); });
    Frame([&] { script.Fingers(3); });
    EXPECT_TRUE(overlay.IsOpen());
    EXPECT_EQ(input.TouchCount(), 1);
    Frame(
        [&]
        {
            // The panel is still open here, yet the release has to reach the game as an Ended
            // touch; otherwise the game would go on holding a press that is over.
            script.Fingers(0);
            script.PointerUp(steering);
        });
    ASSERT_EQ(input.TouchCount(), 1) << "the game sees its press end";
    EXPECT_EQ(input.GetTouch(0).Phase, Engine::TouchPhase::Ended);
}

TEST_F(DebugOverlayTest, APressOnThePanelIsThePanelsAndOneElsewhereIsTheGames)
{
    Open();
    EXPECT_FALSE(Tap(At("Ping")));
    EXPECT_EQ(pings, 1);
    EXPECT_TRUE(Tap({window.x / 2, window.y - 20})) << "below the panel the game has the pointer";
    EXPECT_EQ(pings, 1);
}

TEST_F(DebugOverlayTest, ANumberTypedIntoAFieldIsEnteredWithReturnAndTheGameSeesNoKey)
{
    Open();
    Tap(At("Number"));
    bool gameSawAKey = false;
    // The field goes from 7 to empty, to 4, to 42. One commit for four keys shows that IntField
    // reports an edit on Return and not on each digit.
    for (Key key : {Key::Backspace, Key::Digit4, Key::Digit2, Key::Return})
    {
        Frame([&] { script.KeyDown(key); });
        gameSawAKey = gameSawAKey || input.GetKeyDown(key);
        Frame([&] { script.KeyUp(key); });
    }
    EXPECT_FALSE(gameSawAKey);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(commits, 1);

    Tap(At("Number"));
    // The field now holds two digits, yet one Backspace and a 5 must leave 5. That works only if
    // the tap selects the whole text; with a mere caret at the end the result would be 45.
    for (Key key : {Key::Backspace, Key::Digit5, Key::Return})
    {
        // Down and up within one frame, as a fast keyboard (or a script) sends them.
        Frame(
            [&]
            {
                script.KeyDown(key);
                script.KeyUp(key);
            });
        // An empty frame after each stroke gives the overlay time to finish handling it before the
        // next key arrives.
        Frame();
    }
    EXPECT_EQ(number, 5) << "keys pressed and let go within one frame count";
    EXPECT_EQ(commits, 2);

    number = 9;
    Frame();
    Frame();
    EXPECT_EQ(commits, 2) << "a value changed elsewhere shows without an edit";
}

TEST_F(DebugOverlayTest, ItsCloseButtonClosesIt)
{
    Open();
    // The button calls RequestClose from inside Content, while the panel is being drawn. The state
    // is read after Tap's last frame, so the test does not fix in which frame the panel goes.
    Tap(At("Close"));
    EXPECT_FALSE(overlay.IsOpen());
}

} // namespace
