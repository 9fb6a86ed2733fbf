// What the tests of the kit's real windows on Xvfb share: the software renderer, the message loop
// run on the SDL screen until something holds, and outside tools (xdotool, the screenshot tool)
// run while the loop keeps the windows answering.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "XLibraryPins.h"
#include "XvfbServer.h"
#include "platform/Window.h"
#include "uikit/SdlScreen.h"
#include "uikit/UIManager.h"

namespace testsupport {

// SDL draws in software (Xvfb has no GPU) and the X libraries stay loaded; call before SDL starts.
inline void UseSoftwareSdl() {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  PinXLibraries();
}

// Runs the message loop on screen until done holds, waiting up to waitMs for events between
// passes; false when limit has passed first.
inline bool RunLoopUntil(DuiLib::CSdlScreen& screen, const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(5), int waitMs = 20) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    platform::PumpPendingMessages();
    screen.Backend().Wait(waitMs);
  }
  return true;
}

// Runs the loop until the window of pm has painted all it was asked to, and a little longer for
// the screen to show it; false when the painting did not end in five seconds.
inline bool RunLoopUntilPainted(DuiLib::CSdlScreen& screen, DuiLib::CPaintManagerUI& pm) {
  if (!RunLoopUntil(screen, [&] { return !pm.IsPaintPending(); })) return false;
  platform::PumpPendingMessages();
  screen.Backend().Wait(100);
  platform::PumpPendingMessages();
  return true;
}

// Runs a tool while the loop runs; its exit code, or -1 when it could not be started or did not
// end within five seconds.
inline int RunToolInLoop(DuiLib::CSdlScreen& screen, const std::vector<std::string>& argv, int waitMs = 20) {
  CChildProcess tool;
  if (!tool.Start(argv)) return -1;
  int code = -1;
  if (!RunLoopUntil(screen, [&] { return tool.TryWait(&code); }, std::chrono::seconds(5), waitMs)) return -1;
  return code;
}

// The path of a picture artifacts/<name> in the build tree, for a person to look at: the folder
// made and an older picture of that name removed.
inline std::string FreshArtifact(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / name).string();
  std::filesystem::remove(shot);
  return shot;
}

// A suite on the kit's real screen: an 800 x 600 X server of the suite's own, the SDL screen
// installed for each test.
class CRealScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseSoftwareSdl();
    s_server = new CXvfbServer(800, 600);
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_server->Ok());
    ASSERT_TRUE(m_screen.Install());
  }
  void TearDown() override { m_screen.Uninstall(); }

  bool RunUntil(const std::function<bool()>& done) { return RunLoopUntil(m_screen, done); }

  static inline CXvfbServer* s_server = nullptr;
  DuiLib::CSdlScreen m_screen;
};

}  // namespace testsupport
