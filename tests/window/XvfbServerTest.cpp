#include <signal.h>

#include <gtest/gtest.h>

#include <memory>

#include "../support/XvfbServer.h"

using testsupport::CXvfbServer;
using testsupport::RunAndWait;

TEST(XvfbServer, StartsOnAFreeDisplayAndStopsAgain) {
  std::string display;
  pid_t server = 0;
  {
    CXvfbServer first;
    ASSERT_TRUE(first.Ok());
    display = first.Display();
    server = first.Pid();
    EXPECT_EQ(RunAndWait({"xdpyinfo", "-display", display}), 0);
    // A second server next to the first picks another number.
    CXvfbServer second;
    ASSERT_TRUE(second.Ok());
    EXPECT_NE(second.Display(), display);
  }
  // Another test program may take the freed number at once: the server's process is what must be
  // gone (reaped, so no such process is left).
  ASSERT_GT(server, 0);
  EXPECT_NE(::kill(server, 0), 0) << "the server is gone";
}
