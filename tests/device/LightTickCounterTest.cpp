#include <gtest/gtest.h>

#include "device/LightTickCounter.h"

namespace {

TEST(LightTickCounter, CountsOnlyAdvancesOfMoreThanOneMillisecond) {
  CLightTickCounter ticks;
  ticks.Start(1000);
  ticks.Observe(1000);
  ticks.Observe(1001);
  EXPECT_EQ(ticks.Count(), 0u);
  ticks.Observe(1002);
  EXPECT_EQ(ticks.Count(), 1u);
  ticks.Observe(1003);  // one past the tick just counted
  EXPECT_EQ(ticks.Count(), 1u);
  ticks.Observe(1018);
  EXPECT_EQ(ticks.Count(), 2u);
  ticks.Observe(5);  // the counter wrapped: an unsigned difference like any other
  EXPECT_EQ(ticks.Count(), 3u);
  EXPECT_FALSE(ticks.TakeAtLeast(4));
  EXPECT_TRUE(ticks.TakeAtLeast(3));
  EXPECT_EQ(ticks.Count(), 0u);
  EXPECT_TRUE(ticks.TakeAtLeast(0));
  EXPECT_FALSE(ticks.TakeMoreThan(0));
}

}  // namespace
