// The real program under Xvfb with simulated devices: its main window appears and a screenshot
// of it is saved in the build tree for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../support/ChildProcess.h"
#include "../support/XvfbProgram.h"
#include "../support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

using testsupport::PaintedScreenshot;
using testsupport::Screenshot;
using testsupport::UsePrivateFolders;
using testsupport::WaitForWindow;
using testsupport::WindowShown;

// Whether a library whose file name holds part is mapped into the process.
bool MapsLibrary(pid_t pid, const std::string& part) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t slash = line.rfind('/');
    if (slash != std::string::npos && line.find(part, slash) != std::string::npos) return true;
  }
  return false;
}

// The close button of the window once its start-up layout has made it 1000 x 640 (96 DPI on a
// 1280 x 800 screen) and centred it.
constexpr int kCloseX = 140 + 1000 - 1 - 8 - 16;
constexpr int kCloseY = 80 + 1 + 8 + 16;

TEST(ScreenTest, MainWindowWithKeyboardAndMouseIsShownCapturedAndClosed) {
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  UsePrivateFolders(fs::path(LOMAR_BINARY_DIR) / "e2e-screen" / std::to_string(getpid()));
  setenv("LOMAR_SIMULATED_DEVICES", "keyboard,mouse-receiver", 1);
  testsupport::CChildProcess program;
  ASSERT_TRUE(program.Start({LOMAR_PROGRAM_EXE}));
  ASSERT_TRUE(WaitForWindow()) << "the main window did not appear";
  // The entries connect on their 500 ms timers; the picture is taken once they have.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const fs::path png = PaintedScreenshot("main-window-keyboard-mouse.png");
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 10000u) << "a painted skin, not a blank surface";
  // Pictures and videos are loaded only when the screen editor imports or exports.
  for (const char* library : {"libopencv", "libavcodec", "libavformat", "liblomar-screen-media"}) {
    EXPECT_FALSE(MapsLibrary(program.Pid(), library)) << library << " is loaded at start";
  }
  EXPECT_TRUE(MapsLibrary(program.Pid(), "libSDL2")) << "the maps are read";

  // The close button keeps the program running: to the tray, or minimised when no tray host
  // is there (as here). The program is then ended from outside.
  EXPECT_EQ(testsupport::RunAndWait({"xdotool", "mousemove", std::to_string(kCloseX), std::to_string(kCloseY),
                                     "click", "1"}),
            0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int code = -1;
  EXPECT_FALSE(program.TryWait(&code)) << "the close button does not end the program";
  program.Stop();
}

// The program with the given simulated devices: once their entries have connected on their
// timers and the pages have read their devices, the screen is saved under name.
void ExpectDevicePageShown(const char* devices, const std::string& name) {
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  UsePrivateFolders(fs::path(LOMAR_BINARY_DIR) / "e2e-screen" / std::to_string(getpid()));
  setenv("LOMAR_SIMULATED_DEVICES", devices, 1);
  testsupport::CChildProcess program;
  ASSERT_TRUE(program.Start({LOMAR_PROGRAM_EXE}));
  ASSERT_TRUE(WaitForWindow()) << "the main window did not appear";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // On a busy machine the first paint may come later still: the picture waits for it.
  const fs::path png = PaintedScreenshot(name);
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 10000u);
  int code = -1;
  EXPECT_FALSE(program.TryWait(&code)) << "the program runs on with " << devices << " connected";
  program.Stop();
}

// The mouse page shows the mouse's DPI stages.
TEST(ScreenTest, MainWindowWithAMouseShowsTheMousePage) { ExpectDevicePageShown("mouse", "main-window-mouse.png"); }

// The pad page shows the pad's light zones and its lighting panel.
TEST(ScreenTest, MainWindowWithAMousePadShowsThePadPage) {
  ExpectDevicePageShown("mousepad", "main-window-mousepad.png");
}

TEST(ScreenTest, MainWindowWithoutDevicesShowsTheNoDeviceNotice) {
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  UsePrivateFolders(fs::path(LOMAR_BINARY_DIR) / "e2e-screen" / std::to_string(getpid()));
  unsetenv("LOMAR_SIMULATED_DEVICES");
  testsupport::CChildProcess program;
  ASSERT_TRUE(program.Start({LOMAR_PROGRAM_EXE}));
  ASSERT_TRUE(WaitForWindow()) << "the main window did not appear";
  // Shown again after the first scan pass and painted.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  int code = -1;
  ASSERT_FALSE(program.TryWait(&code)) << "the program ended, with " << code;
  ASSERT_TRUE(WaitForWindow()) << "the window is shown after the first pass";
  const fs::path png = PaintedScreenshot("main-window-no-device.png");
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 10000u);
}

TEST(ScreenTest, TerminateSignalEndsTheProgramCleanly) {
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  UsePrivateFolders(fs::path(LOMAR_BINARY_DIR) / "e2e-screen" / std::to_string(getpid()));
  setenv("LOMAR_SIMULATED_DEVICES", "keyboard", 1);
  testsupport::CChildProcess program;
  ASSERT_TRUE(program.Start({LOMAR_PROGRAM_EXE}));
  ASSERT_TRUE(WaitForWindow()) << "the main window did not appear";
  ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
  int code = -1;
  bool ended = false;
  for (int i = 0; i < 400 && !ended; ++i) {
    ended = program.TryWait(&code);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(ended) << "SIGTERM left the program running";
  EXPECT_EQ(code, 0) << "the program ends through its own shut-down, not by the signal";
}

}  // namespace
