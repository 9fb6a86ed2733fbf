// What the tests of the real program under Xvfb share: private folders for the program's
// process, waiting for its window with xdotool, and screenshots of the screen saved in the build
// tree for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "XvfbServer.h"

namespace testsupport {

inline bool WindowShown(const std::string& title) {
  return RunAndWait({"xdotool", "search", "--onlyvisible", "--name", title}) == 0;
}

// Points the program this process starts at fresh private runtime, data and settings folders
// under root, and at the build tree's program folder.
inline void UsePrivateFolders(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  fs::remove_all(root);
  for (const char* sub : {"run", "data", "config"}) fs::create_directories(root / sub);
  fs::permissions(root / "run", fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("LOMAR_PROGRAM_DIR", LOMAR_PROGRAM_DIR_BUILD, 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The display libraries keep caches for the life of the process; in a sanitizer build the leak
  // checker would turn them into a failing exit code. Our own code's leaks are checked by the
  // in-process tests.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
}

// Whether the program's main window is shown within tries x 50 ms. The default bound is
// generous: a sanitizer build on a busy machine starts and paints slowly, and a bound only costs
// time when something is wrong.
inline bool WaitForWindow(int tries = 600, const std::string& title = "LOMAR TZ40 PRO") {
  for (int i = 0; i < tries; ++i) {
    if (WindowShown(title)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A screenshot of the whole screen as screenshots/<name> in the build tree; its path.
inline std::filesystem::path Screenshot(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path shots = fs::path(LOMAR_BINARY_DIR) / "screenshots";
  fs::create_directories(shots);
  const fs::path png = shots / name;
  fs::remove(png);
  EXPECT_EQ(RunAndWait({"import", "-window", "root", png.string()}), 0);
  return png;
}

// A screenshot once the screen shows a painted window (a blank screen packs into a few hundred
// bytes); the last one taken when it never does.
inline std::filesystem::path PaintedScreenshot(const std::string& name) {
  std::filesystem::path png;
  for (int i = 0; i < 40; ++i) {
    png = Screenshot(name);
    std::error_code ec;
    if (std::filesystem::file_size(png, ec) > 10000u) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return png;
}

}  // namespace testsupport
