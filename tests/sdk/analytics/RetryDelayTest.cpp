// The wait between upload attempts doubles after each failure in a row and stops at its cap.

#include "sdk/analytics/RetryDelay.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace Sdk::Analytics
{
namespace
{

struct DelayCase
{
    const char* name;
    int failures;
    double expected;
};

class RetryDelayTest : public ::testing::TestWithParam<DelayCase>
{
};

TEST_P(RetryDelayTest, DoublesUpToTheCap)
{
    EXPECT_DOUBLE_EQ(RetryDelay(GetParam().failures, 2.0, 300.0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RetryDelayTest,
                         ::testing::Values(DelayCase{"no failure", 0, 0.0}, DelayCase{"first", 1, 2.0},
                                           DelayCase{"second", 2, 4.0}, DelayCase{"eighth", 8, 256.0},
                                           DelayCase{"ninth reaches the cap", 9, 300.0},
                                           DelayCase{"thousandth stays at the cap", 1000, 300.0}),
                         TestSupport::CaseName{});

} // namespace
} // namespace Sdk::Analytics
