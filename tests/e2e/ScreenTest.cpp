// The real program under Xvfb with simulated devices: its main window appears and a screenshot
// of it is saved in the build tree for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../support/ChildProcess.h"
#include "../support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

bool WindowShown(const std::string& title) {
  return testsupport::RunAndWait({"xdotool", "search", "--onlyvisible", "--name", title}) == 0;
}

TEST(ScreenTest, MainWindowWithKeyboardAndMouseIsShownAndCaptured) {
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  const fs::path root = fs::path(LOMAR_BINARY_DIR) / "e2e-screen" / std::to_string(getpid());
  fs::remove_all(root);
  for (const char* sub : {"run", "data", "config"}) fs::create_directories(root / sub);
  fs::permissions(root / "run", fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("LOMAR_PROGRAM_DIR", LOMAR_PROGRAM_DIR_BUILD, 1);
  setenv("LOMAR_SIMULATED_DEVICES", "keyboard,mouse-receiver", 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");

  testsupport::CChildProcess program;
  ASSERT_TRUE(program.Start({LOMAR_PROGRAM_EXE}));
  bool shown = false;
  for (int i = 0; i < 200 && !shown; ++i) {
    shown = WindowShown("LOMAR TZ40 PRO");
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(shown) << "the main window did not appear";
  // The entries connect on their 500 ms timers; the picture is taken once they have.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const fs::path shots = fs::path(LOMAR_BINARY_DIR) / "screenshots";
  fs::create_directories(shots);
  const fs::path png = shots / "main-window-keyboard-mouse.png";
  fs::remove(png);
  EXPECT_EQ(testsupport::RunAndWait({"import", "-window", "root", png.string()}), 0);
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 10000u) << "a painted skin, not a blank surface";
  program.Stop();
}

}  // namespace
