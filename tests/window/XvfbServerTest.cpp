#include <gtest/gtest.h>

#include <memory>

#include "../support/XvfbServer.h"

using testsupport::CXvfbServer;
using testsupport::RunAndWait;

TEST(XvfbServer, StartsOnAFreeDisplayAndStopsAgain) {
  std::string display;
  {
    CXvfbServer first;
    ASSERT_TRUE(first.Ok());
    display = first.Display();
    EXPECT_EQ(RunAndWait({"xdpyinfo", "-display", display}), 0);
    // A second server next to the first picks another number.
    CXvfbServer second;
    ASSERT_TRUE(second.Ok());
    EXPECT_NE(second.Display(), display);
  }
  EXPECT_NE(RunAndWait({"xdpyinfo", "-display", display}), 0) << "the server is gone";
}
