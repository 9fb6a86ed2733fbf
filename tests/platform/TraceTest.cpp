// Every diagnostic is a line of its own on standard error, whether or not its text ends in one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace {

std::string TraceOutput(const char* enabled) {
  platform_test::TempDir dir;
  const std::string out = dir.Path() + "/stderr.txt";
  const std::string command = std::string(enabled) + " " + LOMAR_PLATFORM_HELPER + " trace 2>'" + out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Trace, EachTraceIsOneLine) {
  EXPECT_EQ(TraceOutput("LOMAR_TRACE=1"), "first 1\nsecond\nthird\nfourth\n");
}

TEST(Trace, SilentWithoutTheSwitch) {
  EXPECT_EQ(TraceOutput("env -u LOMAR_TRACE"), "");
}

}  // namespace
