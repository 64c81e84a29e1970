#include "app/FrameTimes.h"

#include <algorithm>

namespace App
{

void FrameTimes::Add(double seconds)
{
    if (lengths.size() < KEPT)
    {
        lengths.push_back(seconds);
        return;
    }
    // A ring of the newest frames: a long run keeps its latest picture of the speed.
    lengths[next] = seconds;
    next = (next + 1) % KEPT;
}

double FrameTimes::MedianMs() const
{
    if (lengths.empty())
    {
        return 0.0;
    }
    std::vector<double> sorted = lengths;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle * 1000.0;
}

} // namespace App
