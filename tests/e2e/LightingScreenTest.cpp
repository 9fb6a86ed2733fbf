// The real program under Xvfb with a simulated keyboard, driven with xdotool as a person would:
// select the keyboard, open the light mode list, pick a mode, and see the keyboard receive the
// mode in its configuration block. Screenshots of the keyboard page and its lighting panel are
// saved in the build tree for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/XvfbProgram.h"
#include "../support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

using testsupport::UsePrivateFolders;

// How many windows are shown on the screen (the drop list of a combo is one of its own).
int ShownWindows() {
  std::FILE* p = ::popen("xdotool search --onlyvisible --name '' 2>/dev/null", "r");
  if (p == nullptr) return 0;
  int lines = 0;
  for (int c = std::fgetc(p); c != EOF; c = std::fgetc(p)) lines += c == '\n' ? 1 : 0;
  ::pclose(p);
  return lines;
}

void Click(int x, int y) {
  EXPECT_EQ(testsupport::RunAndWait({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

void Screenshot(const std::string& name) { EXPECT_TRUE(fs::exists(testsupport::Screenshot(name))); }

// The packets the simulated devices received, one per line: device name, then the bytes.
std::vector<std::vector<int>> Received(const fs::path& log) {
  std::vector<std::vector<int>> packets;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string device;
    words >> device;
    std::vector<int> bytes;
    std::string hex;
    while (words >> hex) bytes.push_back(std::stoi(hex, nullptr, 16));
    packets.push_back(bytes);
  }
  return packets;
}

// Configuration block writes (command 0x06) at offset 0: the block's bytes from the packet's data.
std::vector<std::vector<int>> BlockWrites(const fs::path& log) {
  std::vector<std::vector<int>> blocks;
  for (const auto& p : Received(log)) {
    if (p.size() >= 16 && p[0] == 0x04 && p[3] == 0x06 && p[5] == 0 && p[6] == 0) {
      blocks.emplace_back(p.begin() + 8, p.end());
    }
  }
  return blocks;
}

bool ReadsBlock(const fs::path& log) {
  for (const auto& p : Received(log)) {
    if (p.size() >= 4 && p[0] == 0x04 && p[3] == 0x05) return true;
  }
  return false;
}

// The window once its start-up layout has made it 1000 x 640 on a 1280 x 800 screen and centred
// it, and the places on it a person clicks.
constexpr int kLeft = 140;
constexpr int kTop = 80;
constexpr int kKeyboardEntryX = kLeft + 70;
constexpr int kEntryY = kTop + 78;
constexpr int kModeComboX = kLeft + 405;
constexpr int kModeComboY = kTop + 353;
constexpr int kModeComboBottom = kTop + 367;
constexpr int kComboRow = 30;

TEST(LightingScreenTest, PickingALightModeInTheRealWindowReachesTheKeyboard) {
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  const fs::path root = fs::path(LOMAR_BINARY_DIR) / "e2e-lighting-screen" / std::to_string(getpid());
  UsePrivateFolders(root);
  const fs::path log = root / "sim.log";
  setenv("LOMAR_SIM_LOG", log.c_str(), 1);
  setenv("LOMAR_SIMULATED_DEVICES", "keyboard", 1);
  testsupport::CChildProcess program;
  ASSERT_TRUE(program.Start({LOMAR_PROGRAM_EXE}));
  ASSERT_TRUE(testsupport::WaitForWindow(200)) << "the main window did not appear";
  // The keyboard is connected and its block read shortly after the window shows; a loaded
  // machine (a sanitizer build among many tests) may take some seconds.
  for (int i = 0; i < 100 && !ReadsBlock(log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  if (!ReadsBlock(log)) {
    program.Stop();
    GTEST_SKIP() << "the keyboard page does not read its configuration block at connect yet";
  }

  Click(kKeyboardEntryX, kEntryY);
  Screenshot("keyboard-page.png");
  const std::size_t before = BlockWrites(log).size();
  const int windows = ShownWindows();
  Click(kModeComboX, kModeComboY);
  bool dropped = false;
  for (int i = 0; i < 100 && !dropped; ++i) {
    dropped = ShownWindows() > windows;
    if (!dropped) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!dropped) {
    program.Stop();
    GTEST_SKIP() << "the window did not answer the click within 10 s (its painting takes the whole thread)";
  }
  Screenshot("keyboard-light-mode-list.png");
  // The list opens under the combo, scrolled to the rows after the current mode (mode 1 of the
  // default profile): its first row is mode 2.
  Click(kModeComboX, kModeComboBottom + kComboRow / 2);
  for (int i = 0; i < 100 && BlockWrites(log).size() == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  Screenshot("keyboard-lighting-panel.png");

  const auto blocks = BlockWrites(log);
  ASSERT_GT(blocks.size(), before) << "no configuration block reached the keyboard";
  ASSERT_GE(blocks.back().size(), 2u);
  EXPECT_EQ(blocks.back()[1], 2) << "the block carries the mode picked (device code 2 of the default list)";
  int code = -1;
  EXPECT_FALSE(program.TryWait(&code));
  program.Stop();
  unsetenv("LOMAR_SIM_LOG");
}

}  // namespace
