#include "GlmPrint.h"
#include "engine/input/SdlInputFeed.h"

#include <gtest/gtest.h>

using Engine::GamepadButton;
using Engine::Key;
using Engine::TouchPhase;

namespace
{

SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(bool down, SDL_Scancode scancode, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

class SdlFeed : public ::testing::Test
{
protected:
    Engine::Input input;
    Engine::SdlInputFeed feed{input, {800, 600}};
};

} // namespace

TEST_F(SdlFeed, LeftMouseButtonIsThePointer)
{
    feed.Handle(MouseMotion(10, 20));
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    EXPECT_EQ(input.TouchCount(), 0);

    feed.Handle(MouseButton(true, 10, 20));
    input.BeginFrame();
    feed.Handle(MouseMotion(40, 20));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    feed.Handle(MouseButton(true, 40, 20, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    feed.Handle(MouseButton(false, 50, 25));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).Position, glm::vec2(50, 25));
}

TEST_F(SdlFeed, FingersWinAndTouchMouseEventsAreSkipped)
{
    feed.Handle(MouseButton(true, 10, 10));
    feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    feed.Handle(MouseButton(true, 400, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).Position, glm::vec2(400, 150)) << "finger position in window units";

    input.BeginFrame();
    feed.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    feed.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    feed.Handle(MouseMotion(0, 0));
    feed.Handle(MouseMotion(300, 300, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary) << "second finger and mouse ignored";

    feed.Handle(Finger(SDL_FINGERMOTION, 7, 0.625f, 0.25f));
    feed.Handle(Finger(SDL_FINGERUP, 7, 0.625f, 0.25f));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, glm::vec2(100, 0));

    input.BeginFrame();
    feed.Handle(MouseButton(true, 5, 5));
    EXPECT_EQ(input.GetTouch(0).Position, glm::vec2(5, 5)) << "the mouse has the pointer again";
}

TEST_F(SdlFeed, EveryFingerOnTheScreenIsCounted)
{
    for (SDL_FingerID id : {1, 2, 3})
    {
        feed.Handle(Finger(SDL_FINGERDOWN, id, 0.1f * static_cast<float>(id), 0.5f));
    }
    EXPECT_EQ(input.FingerCount(), 3);
    EXPECT_EQ(input.TouchCount(), 1) << "the first finger alone is the pointer";
    feed.Handle(Finger(SDL_FINGERUP, 2, 0.2f, 0.5f));
    feed.Handle(Finger(SDL_FINGERUP, 2, 0.2f, 0.5f));
    EXPECT_EQ(input.FingerCount(), 2) << "a finger lifted twice counts once";
    EXPECT_EQ(input.MostFingersThisFrame(), 3);
}

TEST_F(SdlFeed, WindowResizeRescalesFingers)
{
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    feed.Handle(resize);
    feed.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    EXPECT_EQ(input.GetTouch(0).Position, glm::vec2(500, 250));
}

TEST_F(SdlFeed, KeysFollowScancodesAndIgnoreRepeats)
{
    feed.Handle(KeyEvent(true, SDL_SCANCODE_W));
    feed.Handle(KeyEvent(true, SDL_SCANCODE_KP_PLUS));
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKeyDown(Key::Plus));
    input.BeginFrame();
    feed.Handle(KeyEvent(false, SDL_SCANCODE_W));
    feed.Handle(KeyEvent(true, SDL_SCANCODE_W, 1));
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_FALSE(input.GetKey(Key::W));
}

TEST(SdlKeyMap, CoversTheRangesAndRejectsUnusedKeys)
{
    using Feed = Engine::SdlInputFeed;
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_A), Key::A);
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_Z), Key::Z);
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_1), Key::Digit1);
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_9), Key::Digit9);
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_0), Key::Digit0);
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_F12), Key::F12);
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_UP), Key::Up);
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_RALT), Key::RightAlt);
    EXPECT_EQ(Feed::KeyFromScancode(SDL_SCANCODE_CAPSLOCK), std::nullopt);
}

namespace
{

/// A virtual game controller on a running SDL joystick subsystem.
class VirtualPad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        Pump();
        ASSERT_NE(feed.Controller(), nullptr);
        joystick = SDL_GameControllerGetJoystick(feed.Controller());
    }
    void TearDown() override { SDL_Quit(); }

    void Pump()
    {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            feed.Handle(e);
        }
    }

    Engine::Input input;
    Engine::SdlInputFeed feed{input, {800, 600}};
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

} // namespace

TEST_F(VirtualPad, ButtonsAndStickReachTheInput)
{
    EXPECT_TRUE(input.GamepadConnected());
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    Pump();
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));
    EXPECT_NEAR(input.GamepadStick().x, 0.70711f, 1e-3f);
    EXPECT_NEAR(input.GamepadStick().y, 0.70711f, 1e-3f) << "stick up reads positive";
}

TEST_F(VirtualPad, UnplugDisconnectsAndReleases)
{
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    Pump();
    input.BeginFrame();
    ASSERT_TRUE(input.GetGamepadButton(GamepadButton::Start));
    SDL_JoystickDetachVirtual(deviceIndex);
    Pump();
    EXPECT_FALSE(input.GamepadConnected());
    EXPECT_EQ(feed.Controller(), nullptr);
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::Start));
}
