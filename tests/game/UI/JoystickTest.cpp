/*
 * Drives a joystick with scripted pointer events on a display of chosen density and checks its
 * steering value, its taps and how it lets go. Build has to run before the pointer helpers are of
 * use, because it registers the input and display services and creates the joystick. Down and
 * MoveTo then make one pointer change and run one frame, so the result can be read straight after
 * the call.
 */
#include "game/Core/Joystick.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Display.h"

#include <gtest/gtest.h>

namespace Tarvik::Core
{
namespace
{

constexpr float FRAME = 0.02f; ///< seconds

/// A joystick on a display of the given density, with a curve that is not a straight line so that its
/// values tell the drag distances apart.
class JoystickTest : public ::testing::Test
{
protected:
    void Build(float dpi, bool debug = false)
    {
        display.SetForTests({1080, 1920}, dpi, {0, 0, 1080, 1920});
        scene.SetService(&input);
        scene.SetService(&display);
        JoystickFields settings{curve, 160, 100, debug};
        joystick = &scene.CreateObject("Joystick").AddComponent<Joystick>(settings);
        joystick->Tap.Add([this] { ++taps; });
    }
    // The input moves on to its next frame only after the scene has run, so a pointer change made
    // between two calls is still there for the joystick to read.
    void Frame(float dt = FRAME)
    {
        scene.Frame(dt);
        input.BeginFrame();
    }
    void Down(float x)
    {
        scripted.PointerDown({x, 1000});
        Frame();
    }
    void MoveTo(float x)
    {
        scripted.PointerMove({x, 1000});
        Frame();
    }

    // The curve gives 0.1 at zero drag, not 0, so a finger resting on the anchor can be told from
    // a released joystick.
    Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0, 0.1f, 1, 1);
    Engine::Input input;
    Engine::ScriptedInput scripted{input};
    Engine::Display display;
    // Declared after the input and display, so the scene is destroyed before the services it
    // refers to.
    Engine::Scene scene;
    Joystick* joystick = nullptr;
    int taps = 0;
};

TEST_F(JoystickTest, FullSteeringDistanceFollowsTheDisplayDensity)
{
    struct Case
    {
        float dpi;
        float maxX;
    };
    // The distance is 100 * dpi / 160: 480 dpi gives 300 px and 100 dpi gives 62.5 px. A density
    // of 0 leaves the distance at the unscaled 100.
    for (const Case c : {Case{480, 300}, Case{160, 100}, Case{100, 62.5f}, Case{0, 100}})
    {
        Engine::Scene local;
        Engine::Display localDisplay;
        localDisplay.SetForTests({1080, 1920}, c.dpi, {0, 0, 1080, 1920});
        local.SetService(&localDisplay);
        auto& stick =
            local.CreateObject("Joystick").AddComponent<Joystick>(JoystickFields{curve, 160, 100, false});
        EXPECT_FLOAT_EQ(stick.MaxX(), c.maxX) << "dpi " << c.dpi;
    }
}

TEST_F(JoystickTest, OnlyATouchShorterThanTheTapTimeIsATap)
{
    Build(160);
    struct Case
    {
        float held;
        int taps;
    };
    // The limit itself is excluded: 0.19 s is a tap, exactly 0.2 s is not.
    for (const Case c : {Case{0.19f, 1}, Case{0.2f, 0}, Case{0.25f, 0}})
    {
        // The cases share one joystick and one counter, so the count starts again for each.
        taps = 0;
        Down(500);
        EXPECT_TRUE(joystick->IsPressed());
        Frame(c.held - FRAME); // the touch went down at the start of the previous frame
        scripted.PointerUp({500, 1000});
        Frame();
        EXPECT_FALSE(joystick->IsPressed());
        EXPECT_EQ(taps, c.taps) << "held " << c.held << " s";
    }
}

TEST_F(JoystickTest, TheAnchorFollowsAFingerThatGoesPastFullSteering)
{
    Build(480);
    ASSERT_FLOAT_EQ(joystick->MaxX(), 300);
    Down(200);
    // The finger is 500 px from the anchor at 200 but full steering is 300 px, so the anchor moves
    // to 700 - 300 = 400. The later distances are measured from there: 650 is 250 px to the right,
    // 310 is 90 px to the left.
    MoveTo(700);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), curve.Evaluate(1));
    EXPECT_FLOAT_EQ(joystick->StartPosition().x, 400) << "pulled 200 px after the finger";
    MoveTo(650);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), curve.Evaluate(250.0f / 300.0f))
        << "answers the way back at once";
    MoveTo(400);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), curve.Evaluate(0)) << "on the anchor";
    MoveTo(310);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), -curve.Evaluate(90.0f / 300.0f)) << "left of the anchor";
    scripted.PointerUp({310, 1000});
    Frame();
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0);
}

TEST_F(JoystickTest, DisablingReleasesAndTheDebugMarkerFollowsThePress)
{
    Build(160, true);
    Engine::SceneObject* marker = joystick->DebugObject();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Name(), "Joystick debug");
    EXPECT_FALSE(marker->ActiveSelf());
    Down(500);
    MoveTo(560);
    EXPECT_TRUE(marker->ActiveSelf());
    // No frame runs after this call, so disabling must itself drop the press, zero the steering
    // and hide the marker.
    joystick->SetEnabled(false);
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0);
    EXPECT_FALSE(marker->ActiveSelf());
}

} // namespace
} // namespace Tarvik::Core
