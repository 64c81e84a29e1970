// An overlay over the game reads the input first and claims what it takes; the game's queries then see
// nothing of it, while the raw queries still do.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

using Engine::Input;
using Engine::Key;

namespace
{

class InputClaims : public ::testing::Test
{
protected:
    Input input;
    Engine::ScriptedInput script{input};
};

} // namespace

TEST_F(InputClaims, AClaimedPressIsHiddenFromTheGameUntilItEnds)
{
    script.PointerDown({40, 50});
    input.ClaimPointer();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    ASSERT_NE(input.RawTouch(), nullptr);
    EXPECT_TRUE(input.RawPointerWentDown());

    input.BeginFrame();
    script.PointerMove({60, 50});
    EXPECT_TRUE(input.PointerClaimed()) << "the claim lasts as long as the press";
    EXPECT_EQ(input.TouchCount(), 0);

    input.BeginFrame();
    script.PointerUp({60, 50});
    EXPECT_EQ(input.TouchCount(), 0) << "the lifting of a claimed press is hidden too";
    EXPECT_FALSE(input.GetMouseButtonUp(0));

    input.BeginFrame();
    EXPECT_FALSE(input.PointerClaimed());
    script.PointerDown({10, 10});
    EXPECT_EQ(input.TouchCount(), 1) << "the next press is the game's again";
    EXPECT_THROW(Input().GetTouch(0), std::out_of_range);
}

TEST_F(InputClaims, ClaimingWithThePointerUpDoesNothing)
{
    input.ClaimPointer();
    EXPECT_FALSE(input.PointerClaimed());
    script.PointerDown({1, 1});
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST_F(InputClaims, ClaimedKeysAreHiddenForTheRestOfTheFrame)
{
    script.KeyDown(Key::M);
    input.ClaimKeys();
    EXPECT_FALSE(input.GetKeyDown(Key::M));
    EXPECT_FALSE(input.GetKey(Key::M));
    EXPECT_TRUE(input.GetRawKeyDown(Key::M));
    EXPECT_TRUE(input.GetRawKey(Key::M));

    input.BeginFrame();
    EXPECT_FALSE(input.KeysClaimed());
    EXPECT_TRUE(input.GetKey(Key::M)) << "a key still held shows again the next frame";
}

TEST_F(InputClaims, FingersAreCountedAndTheMostOfAFrameIsKept)
{
    script.Fingers(1);
    script.Fingers(3);
    script.Fingers(0);
    EXPECT_EQ(input.FingerCount(), 0);
    EXPECT_EQ(input.MostFingersThisFrame(), 3) << "three fingers landed and left within the frame";

    input.BeginFrame();
    EXPECT_EQ(input.MostFingersThisFrame(), 0);
    script.Fingers(Input::MAX_FINGERS + 5);
    EXPECT_EQ(input.FingerCount(), Input::MAX_FINGERS);
}
