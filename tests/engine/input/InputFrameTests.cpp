#include "GlmPrint.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::GamepadButton;
using Engine::Input;
using Engine::Key;
using Engine::TouchPhase;

namespace
{

class InputFrames : public ::testing::Test
{
protected:
    Input input;
    Engine::ScriptedInput script{input};
};

} // namespace

TEST_F(InputFrames, KeyDownAndUpLastOneFrame)
{
    script.KeyDown(Key::Space);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));

    input.BeginFrame();
    script.KeyDown(Key::Space);
    EXPECT_FALSE(input.GetKeyDown(Key::Space)) << "a repeat is not a new press";
    EXPECT_TRUE(input.GetKey(Key::Space));

    input.BeginFrame();
    script.KeyUp(Key::Space);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));

    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::A));
}

TEST_F(InputFrames, TapWithinOneFrameShowsBothTransitions)
{
    script.KeyDown(Key::F5);
    script.KeyUp(Key::F5);
    script.PointerDown({10, 10});
    script.PointerUp({10, 10});
    EXPECT_TRUE(input.GetKeyDown(Key::F5));
    EXPECT_TRUE(input.GetKeyUp(Key::F5));
    EXPECT_FALSE(input.GetKey(Key::F5));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFrames, PointerGoesThroughItsPhases)
{
    script.PointerDown({100, 200});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).Position, glm::vec2(100, 200));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 200));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));

    input.BeginFrame();
    script.PointerMove({110, 195});
    script.PointerMove({130, 190});
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, glm::vec2(30, -10));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, glm::vec2(0, 0));
    script.PointerUp({140, 190});
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, glm::vec2(10, 0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST_F(InputFrames, CancelEndsThePointerAndHoverMovesOnlyTheMouse)
{
    script.PointerMove({5, 6});
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), glm::vec2(5, 6));

    script.PointerDown({5, 6});
    input.BeginFrame();
    script.PointerCancel();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Canceled);
    EXPECT_FALSE(input.GetMouseButton(0));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFrames, OtherMouseButtonsAreNotThePointer)
{
    input.ApplyMouseButton(1, true);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.TouchCount(), 0);
    input.BeginFrame();
    input.ApplyMouseButton(1, false);
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_THROW(input.GetMouseButton(3), std::out_of_range);
    EXPECT_THROW(input.GetKey(Key::Count), std::out_of_range);
    EXPECT_THROW(input.GetGamepadButton(GamepadButton::Count), std::out_of_range);
}

struct StickCase
{
    const char* name;
    glm::vec2 raw;
    glm::vec2 expected;
};

void PrintTo(const StickCase& c, std::ostream* os)
{
    *os << "raw (" << c.raw.x << ", " << c.raw.y << ")";
}

class StickDeadZone : public InputFrames, public ::testing::WithParamInterface<StickCase>
{
};

TEST_P(StickDeadZone, IsRemovedAndTheRestRescaled)
{
    script.SetStick(GetParam().raw);
    EXPECT_NEAR(input.GamepadStick().x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(input.GamepadStick().y, GetParam().expected.y, 1e-5f);
}

// Dead zone 0.2: a deflection d beyond it reads (d - 0.2) / 0.8.
INSTANTIATE_TEST_SUITE_P(Deflections, StickDeadZone,
                         ::testing::Values(StickCase{"InsideTheDeadZone", {0.15f, 0.1f}, {0, 0}},
                                           StickCase{"HalfRight", {0.6f, 0}, {0.5f, 0}},
                                           StickCase{"FullUp", {0, -1}, {0, -1}},
                                           StickCase{"DiagonalBeyondTheRim", {1, 1}, {0.70711f, 0.70711f}},
                                           StickCase{"FarBeyondTheRim", {3, 0}, {1, 0}}),
                         TestSupport::CaseName{});

TEST_F(InputFrames, GamepadDisconnectReleasesEverything)
{
    script.ButtonDown(GamepadButton::A);
    script.SetStick({1, 0});
    EXPECT_TRUE(input.GamepadConnected());
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));
    input.BeginFrame();
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::A));
    EXPECT_FALSE(input.GetGamepadButtonDown(GamepadButton::A));

    script.SetGamepadConnected(false);
    EXPECT_FALSE(input.GamepadConnected());
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::A));
    EXPECT_EQ(input.GamepadStick(), glm::vec2(0, 0));
    EXPECT_THROW(input.SetStickDeadZone(1.0f), std::out_of_range);
}
