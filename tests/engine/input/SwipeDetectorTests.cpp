#include "engine/input/ScriptedInput.h"
#include "engine/input/SwipeDetector.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

/// One frame of a gesture: the pointer event of that frame, at a time in seconds.
struct Step
{
    double time;
    char action; ///< D down, M move, U up, X move then cancel, - nothing
    glm::vec2 pos;
};

struct Gesture
{
    const char* name;
    std::vector<Step> steps;
    std::vector<int> expected;
};

void PrintTo(const Gesture& g, std::ostream* os)
{
    *os << g.name;
}

/// A straight drag from `from` to `to` over `seconds`, in frames of 1/60 s, starting at `start`.
std::vector<Step> Drag(double start, glm::vec2 from, glm::vec2 to, double seconds)
{
    std::vector<Step> steps{{start, 'D', from}};
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 1; i < frames; ++i)
    {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        steps.push_back({start + i / 60.0, 'M', from + (to - from) * f});
    }
    steps.push_back({start + seconds, 'U', to});
    return steps;
}

std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// A drag whose final lift is turned into a move, so the touch can continue.
std::vector<Step> Held(std::vector<Step> steps)
{
    steps.back().action = 'M';
    return steps;
}

class Swipes : public ::testing::TestWithParam<Gesture>
{
};

} // namespace

TEST_P(Swipes, AreReportedOncePerQuickHorizontalTouch)
{
    Engine::Input input;
    Engine::ScriptedInput script(input);
    Engine::SwipeDetector detector;
    std::vector<int> seen;
    detector.Swiped.Add([&](int direction) { seen.push_back(direction); });

    for (const Step& step : GetParam().steps)
    {
        input.BeginFrame();
        switch (step.action)
        {
        case 'D':
            script.PointerDown(step.pos);
            break;
        case 'M':
            script.PointerMove(step.pos);
            break;
        case 'U':
            script.PointerUp(step.pos);
            break;
        case 'X':
            script.PointerMove(step.pos);
            script.PointerCancel();
            break;
        default:
            break;
        }
        detector.Update(input, step.time);
    }
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, Swipes,
    ::testing::Values(
        Gesture{"Right", Drag(0, {100, 300}, {220, 310}, 0.2), {1}},
        Gesture{"Left", Drag(0, {300, 300}, {180, 290}, 0.2), {-1}},
        Gesture{"Short", Drag(0, {100, 300}, {170, 300}, 0.1), {}},
        Gesture{"Slow", Drag(0, {100, 300}, {220, 300}, 1.2), {}},
        Gesture{"MostlyVertical", Drag(0, {100, 300}, {200, 360}, 0.2), {}},
        Gesture{"Vertical", Drag(0, {100, 100}, {100, 400}, 0.2), {}},
        Gesture{"FlickInOneFrame", {{0, 'D', {100, 300}}, {0.05, 'U', {250, 300}}}, {1}},
        Gesture{"TwoSwipesInOneTouch",
                Join(Held(Drag(0, {100, 300}, {220, 300}, 0.2)), Drag(0.25, {220, 300}, {0, 300}, 0.2)),
                {1}},
        Gesture{"TwoTouches",
                Join(Drag(0, {100, 300}, {220, 300}, 0.2), Drag(1, {300, 300}, {150, 300}, 0.2)),
                {1, -1}},
        Gesture{"HoldThenFlick",
                Join(Held(Drag(0, {100, 300}, {100, 300}, 1.0)),
                     {{1.1, 'M', {160, 300}}, {1.2, 'U', {230, 300}}}),
                {1}},
        Gesture{"Canceled", {{0, 'D', {100, 300}}, {0.05, 'M', {150, 300}}, {0.1, 'X', {250, 300}}}, {}}),
    TestSupport::CaseName{});

TEST(SwipeDetectorLimits, MustBePositive)
{
    EXPECT_THROW(Engine::SwipeDetector(0, 0.5), std::out_of_range);
    EXPECT_THROW(Engine::SwipeDetector(80, -1), std::out_of_range);
    Engine::SwipeDetector detector;
    EXPECT_EQ(detector.MinDistance(), 80.0f);
    EXPECT_EQ(detector.MaxDuration(), 0.5);
}
