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
#include "../support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

bool WindowShown(const std::string& title) {
  return testsupport::RunAndWait({"xdotool", "search", "--onlyvisible", "--name", title}) == 0;
}

void UsePrivateFolders(const fs::path& root) {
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

// The bounds below are generous: a sanitizer build on a busy machine starts and paints slowly,
// and a bound only costs time when something is wrong.
bool WaitForWindow() {
  for (int i = 0; i < 600; ++i) {
    if (WindowShown("LOMAR TZ40 PRO")) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

fs::path Screenshot(const std::string& name) {
  const fs::path shots = fs::path(LOMAR_BINARY_DIR) / "screenshots";
  fs::create_directories(shots);
  const fs::path png = shots / name;
  fs::remove(png);
  EXPECT_EQ(testsupport::RunAndWait({"import", "-window", "root", png.string()}), 0);
  return png;
}

// A screenshot once the screen shows a painted window (a blank screen packs into a few hundred
// bytes); the last one taken when it never does.
fs::path PaintedScreenshot(const std::string& name) {
  fs::path png;
  for (int i = 0; i < 40; ++i) {
    png = Screenshot(name);
    std::error_code ec;
    if (fs::file_size(png, ec) > 10000u) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return png;
}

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

TEST(ScreenTest, MainWindowWithAMouseShowsTheMousePage) {
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  UsePrivateFolders(fs::path(LOMAR_BINARY_DIR) / "e2e-screen" / std::to_string(getpid()));
  setenv("LOMAR_SIMULATED_DEVICES", "mouse", 1);
  testsupport::CChildProcess program;
  ASSERT_TRUE(program.Start({LOMAR_PROGRAM_EXE}));
  ASSERT_TRUE(WaitForWindow()) << "the main window did not appear";
  // The mouse's entry connects on its timer: the page reads the mouse and shows its DPI stages.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const fs::path png = Screenshot("main-window-mouse.png");
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 10000u);
  int code = -1;
  EXPECT_FALSE(program.TryWait(&code)) << "the program runs on with the mouse connected";
  program.Stop();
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
