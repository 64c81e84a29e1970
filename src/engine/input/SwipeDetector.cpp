/*
 * Keeps a short history of pointer positions and raises Swiped once a recent stretch of travel is
 * long and flat enough. Update drives it all: it starts a gesture, drops samples older than
 * maxDuration and compares the current position with those left. After a swipe, swiped blocks
 * further ones until a new gesture starts.
 */
#include "engine/input/SwipeDetector.h"

#include <cmath>
#include <stdexcept>

namespace Engine
{

SwipeDetector::SwipeDetector(float minDistance, double maxDuration) : minDistance(0), maxDuration(0)
{
    SetMinDistance(minDistance);
    SetMaxDuration(maxDuration);
}

void SwipeDetector::SetMinDistance(float distance)
{
    // The negated test makes NaN fail too.
    if (!(distance > 0))
    {
        throw std::out_of_range("[Input] swipe distance must be above zero");
    }
    minDistance = distance;
}

void SwipeDetector::SetMaxDuration(double seconds)
{
    if (!(seconds > 0))
    {
        throw std::out_of_range("[Input] swipe duration must be above zero");
    }
    maxDuration = seconds;
}

void SwipeDetector::Update(const Input& input, double time)
{
    if (input.TouchCount() == 0)
    {
        tracking = false;
        recent.clear();
        return;
    }
    const Touch& touch = input.GetTouch(0);
    if (touch.Phase == TouchPhase::Began || !tracking)
    {
        tracking = true;
        swiped = false;
        recent.clear();
        if (touch.Phase == TouchPhase::Began)
        {
            // The touch may already have moved in its first frame; the gesture starts where it went down.
            recent.push_back({time, touch.Position - touch.DeltaPosition});
        }
    }
    const bool last = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
    if (last)
    {
        tracking = false;
    }
    if (swiped || touch.Phase == TouchPhase::Canceled)
    {
        return;
    }
    // Samples from the future would break the age test below, so a clock that steps back restarts
    // the history.
    if (!recent.empty() && time < recent.back().time)
    {
        recent.clear();
    }
    recent.push_back({time, touch.Position});
    // The sample just added has age 0 and maxDuration is above zero, so the loop stops before the
    // deque is empty.
    while (time - recent.front().time > maxDuration)
    {
        recent.pop_front();
    }
    // Any start point within the time window counts, so a hold followed by a quick flick still swipes.
    for (const Sample& start : recent)
    {
        const glm::vec2 travel = touch.Position - start.position;
        // With a minimum of 80, travel of (100, 40) counts, but (100, 60) does not, since 100 is
        // less than 120.
        if (std::abs(travel.x) > minDistance && std::abs(travel.x) >= 2.0f * std::abs(travel.y))
        {
            swiped = true;
            recent.clear();
            Swiped.Raise(travel.x < 0 ? -1 : 1);
            return;
        }
    }
}

} // namespace Engine
