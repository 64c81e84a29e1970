/*
 * Drives an animator frame by frame and compares the popup's scale, alpha, position and event log
 * with values worked out by hand. The fixture builds a popup with one "Show" state that plays
 * forwards when "IsOpen" turns true and backwards when it turns false. The tests set bools,
 * advance a number of fixed frames and then look at the result. Further states are added where
 * transitions, looping or tracks on a child are needed.
 */
#include "UiFixture.h"

#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::UI::Testing
{
namespace
{

using Log = std::vector<std::string>;
constexpr float FRAME = 0.125f; ///< seconds, exact in binary so clip times land on event times

// A popup whose "Show" state scales it from 0.5 to 1 and fades it in over 0.5 s, with an event at the
// start and one in the middle, played back to its start when IsOpen turns false.
class AnimatorTest : public UiFixture
{
protected:
    AnimatorTest()
    {
        // The alpha track needs this group to act on, and Alpha() below dereferences it without a
        // check.
        popup.AddComponent<CanvasGroup>();
        AnimatorState& show =
            animator.AddState("Show", AnimationClip()
                                          .AddTween(AnimatedProperty::Scale, 0.5f, 1, 0.5f, Ease::Linear)
                                          .AddTween(AnimatedProperty::Alpha, 0, 1, 0.5f, Ease::Linear)
                                          .AddEvent(0, "OnStartShowAnimation")
                                          .AddEvent(0.25f, "Middle"));
        // Set through the returned reference after the state was added, so the animator must read
        // this field from its stored state.
        show.reverseWhenFalse = "IsOpen";
        for (const char* name : {"OnStartShowAnimation", "Middle"})
        {
            // Captures the pointer by value. It refers to a string literal, so it stays valid
            // after the loop ends.
            animator.AddEventHandler(name, [this, name] { log.push_back(name); });
        }
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.Frame(FRAME);
        }
    }
    float Scale() const { return popup.GetTransform().LocalScale().x; }
    float Alpha() const { return popup.GetComponent<CanvasGroup>()->Alpha(); }

    // Both references are initialised before the constructor body runs, and popup must stay above
    // animator, which is added to it.
    SceneObject& popup = Element("Popup", root, {0, 0}, {1080, 1920}).GetSceneObject();
    Animator& animator = popup.AddComponent<Animator>();
    Log log;
};

TEST_F(AnimatorTest, OpenRunsTheShowClipAndCloseRunsItBackToTheStartEvent)
{
    animator.SetBool("IsOpen", true);
    Frames(1);
    EXPECT_EQ(log, (Log{"OnStartShowAnimation"})) << "the start event fires as the show sets off";
    // One frame is 0.125 s of 0.5 s, a quarter of the way: 0.5 + 0.25 * 0.5 = 0.625.
    EXPECT_FLOAT_EQ(Scale(), 0.625f);
    EXPECT_TRUE(animator.IsPlaying());

    // Five frames in total make 0.625 s, past the end of the clip, so the values must stop at
    // their end values.
    Frames(4);
    EXPECT_EQ(animator.StateName(), "Show");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);

    log.clear();
    // Clears the same bool that was set by name above, this time through its hash.
    animator.SetBool(Animator::StringToHash("IsOpen"), false);
    Frames(1);
    EXPECT_TRUE(animator.IsPlaying());
    // The way back starts at the clip's end, 0.5 s, not at the 0.625 s that have passed: 0.375 s
    // gives 0.5 + 0.75 * 0.5 = 0.875.
    EXPECT_FLOAT_EQ(Scale(), 0.875f);
    EXPECT_TRUE(log.empty());
    // Three of these frames reach the start; the other two would reveal an event that fires again
    // while resting there.
    Frames(5);
    EXPECT_EQ(log, (Log{"Middle", "OnStartShowAnimation"}))
        << "the start event fires exactly once at the end";
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(AnimatorTest, MiddleEventFiresOncePerCrossingInEitherDirection)
{
    animator.SetBool("IsOpen", true);
    Frames(3); // 0.375 s: past the middle
    animator.SetBool("IsOpen", false);
    Frames(2); // back to 0.125 s
    animator.SetBool("IsOpen", true);
    Frames(1); // forwards onto the middle
    // The middle lies at 0.25 s. It is passed on the way to 0.375 s, passed again going back to
    // 0.125 s, and then landed on exactly, which also counts.
    EXPECT_EQ(log, (Log{"OnStartShowAnimation", "Middle", "Middle", "Middle"}));
}

TEST_F(AnimatorTest, PopupDestroysItselfWhenTheCloseReachesTheStart)
{
    // The start event fires on opening as well, so the handler has to look at "IsOpen" before it
    // destroys the popup.
    animator.AddEventHandler("OnStartShowAnimation",
                             [this]
                             {
                                 if (!animator.GetBool("IsOpen"))
                                 {
                                     scene.Destroy(popup);
                                 }
                             });
    // Turns false once the object is destroyed, so the test can ask about the popup without
    // touching it.
    const Ref<SceneObject> handle(popup);
    animator.SetBool("IsOpen", true);
    Frames(2);
    animator.SetBool("IsOpen", false);
    Frames(1);
    EXPECT_TRUE(handle) << "still closing";
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(AnimatorTest, TransitionsFollowBoolsAndExitTimes)
{
    animator.AddState("Pulse",
                      AnimationClip().AddTween(AnimatedProperty::ScaleX, 1, 1.2f, 0.2f).SetLoop(true));
    animator.AddState("Settle",
                      AnimationClip().AddTween(AnimatedProperty::PositionY, 0, 40, 0.2f, Ease::Linear));
    // An exit time of 1 holds this transition back until "Show" has played to its end, although
    // "Highlight" is true from the beginning.
    animator.AddTransition(
        {.from = "Show", .to = "Pulse", .conditions = {{"Highlight", true}}, .exitTime = 1});
    // The empty source does not tie this transition to one state; here it is taken from "Pulse".
    // "Highlight" is set before the first frame, or its conditions would already hold during the
    // show.
    animator.AddTransition(
        {.from = "", .to = "Settle", .conditions = {{"Highlight", false}, {"IsOpen", true}}});
    animator.SetBool("IsOpen", true);
    animator.SetBool("Highlight", true);

    Frames(3);
    EXPECT_EQ(animator.StateName(), "Show") << "waits for the end of the show";
    Frames(4);
    EXPECT_EQ(animator.StateName(), "Pulse");
    // These 0.625 s are more than three rounds of the 0.2 s clip.
    Frames(5);
    EXPECT_TRUE(animator.IsPlaying()) << "a looping clip keeps playing";

    animator.SetBool("Highlight", false);
    Frames(3);
    EXPECT_EQ(animator.StateName(), "Settle");
    EXPECT_FLOAT_EQ(popup.GetComponent<RectTransform>()->AnchoredPosition().y, 40);
}

TEST_F(AnimatorTest, CurveTracksDriveADescendantByPath)
{
    RectTransform& panel = Element("Panel", popup, {0, 0}, {100, 100});
    animator.AddState("Slide", AnimationClip().AddCurve(AnimatedProperty::PositionX,
                                                        AnimationCurve::Linear(0, -500, 0.5f, 0), "Panel"));
    animator.Play("Slide");
    Frames(2);
    EXPECT_EQ(animator.StateName(), "Slide");
    // Halfway through the 0.5 s curve from -500 to 0, at 0.25 s.
    EXPECT_NEAR(panel.AnchoredPosition().x, -250, 1e-3f);
    EXPECT_FLOAT_EQ(Scale(), 1) << "the owner is left alone";
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTheGameIsPaused)
{
    animator.SetBool("IsOpen", true);
    scene.GetTime().SetTimeScale(0);
    Frames(2);
    // With a time scale of 0 the clip stays at its first value, but its start event has already
    // fired, so the log below must hold it once.
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 0.625f);
    EXPECT_EQ(log, (Log{"OnStartShowAnimation"})) << "a paused start still fires once";
}

TEST_F(AnimatorTest, RefusesBrokenStatesAndClips)
{
    // "Show" already exists in the fixture. Unknown state names raise invalid_argument, while
    // negative times raise out_of_range.
    EXPECT_THROW(animator.AddState("Show", AnimationClip()), std::invalid_argument);
    EXPECT_THROW(animator.AddTransition({.from = "Show", .to = "Missing"}), std::invalid_argument);
    EXPECT_THROW(animator.Play("Missing"), std::invalid_argument);
    EXPECT_THROW(AnimationClip().AddTween(AnimatedProperty::Alpha, 0, 1, -1), std::out_of_range);
    EXPECT_THROW(AnimationClip().AddEvent(-0.5f, "Early"), std::out_of_range);
}

} // namespace
} // namespace Engine::UI::Testing
