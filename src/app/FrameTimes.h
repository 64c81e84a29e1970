#pragma once
// The real length of the frames played in a match, for a frame-time figure that the desktop window
// and the web page measure the same way: from the start of one frame to the start of the next.

#include <cstddef>
#include <vector>

namespace App
{

/// The last frames' real lengths, in seconds, and their median.
class FrameTimes
{
public:
    /// Frames kept; older ones are forgotten.
    static constexpr std::size_t KEPT = 600;

    /// Records one frame of `seconds` (real time, not the game's clock).
    void Add(double seconds);
    /// Frames recorded so far, up to KEPT.
    std::size_t Count() const { return lengths.size(); }
    /// The median of the kept frames, in milliseconds; 0 before the first frame.
    double MedianMs() const;

private:
    std::vector<double> lengths;
    std::size_t next = 0;
};

} // namespace App
