#include "sdk/analytics/RetryDelay.h"

#include <algorithm>
#include <cmath>

namespace Sdk::Analytics
{

double RetryDelay(int failures, double base, double cap)
{
    if (failures <= 0)
    {
        return 0;
    }
    // Past 60 doublings every sane cap is reached; stopping there keeps the power finite.
    return std::min(cap, base * std::exp2(std::min(failures - 1, 60)));
}

} // namespace Sdk::Analytics
