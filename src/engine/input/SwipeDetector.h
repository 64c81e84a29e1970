#pragma once
// Recognises quick horizontal swipes of the pointer.

#include "engine/core/Event.h"
#include "engine/input/Input.h"

#include <deque>

namespace Engine
{

/// Reports a left or right swipe when the pointer travels more than MinDistance horizontally within
/// MaxDuration, moving at least twice as far horizontally as vertically. One swipe per touch at most.
class SwipeDetector
{
public:
    /// Default horizontal travel needed, window units.
    static constexpr float DEFAULT_MIN_DISTANCE = 80.0f;
    /// Default time the travel must fit in, seconds.
    static constexpr double DEFAULT_MAX_DURATION = 0.5;

    /// Throws std::out_of_range unless both limits are above zero.
    explicit SwipeDetector(float minDistance = DEFAULT_MIN_DISTANCE,
                           double maxDuration = DEFAULT_MAX_DURATION);

    /// Raised from Update (the frame's update phase) with -1 for a left swipe, +1 for a right one.
    Event<int> Swiped;

    /// Reads the pointer once per frame, after the frame's input events; time in seconds, any origin.
    void Update(const Input& input, double time);

    /// Horizontal travel needed, window units.
    float MinDistance() const { return minDistance; }
    /// Sets the travel needed (window units, above zero; else std::out_of_range).
    void SetMinDistance(float distance);
    /// Time the travel must fit in, seconds.
    double MaxDuration() const { return maxDuration; }
    /// Sets the time limit (seconds, above zero; else std::out_of_range).
    void SetMaxDuration(double seconds);

private:
    struct Sample
    {
        double time;
        glm::vec2 position;
    };

    float minDistance;
    double maxDuration;
    std::deque<Sample> recent; ///< pointer positions within the last maxDuration
    bool tracking = false;
    bool swiped = false;
};

} // namespace Engine
