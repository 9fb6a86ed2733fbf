// Start-up edge cases of the whole program: a first scan pass that does not come, a program
// folder without a skin, and messages that other processes may not send.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "../support/ChildProcess.h"
#include "ProgramTestSupport.h"
#include "app/RegisteredMessages.h"
#include "platform/Ipc.h"
#include "platform/RemoteWindow.h"
#include "platform/Window.h"
#include "uikit/UIContainer.h"

using namespace e2e;

namespace {

class StartupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
};

TEST_F(StartupTest, WindowIsShownWhenTheFirstPassIsLateAndDiscoveryGoesOn) {
  CProgramFixture f;
  f.windowOptions.showFallbackMs = 200;
  f.backend->HoldListings(true);
  ASSERT_EQ(f.Start(), kExitOk);
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().IsWorkerRunning(CMainWnd::kScanSlot); }));
  EXPECT_FALSE(f.Wnd().IsWindowVisible()) << "hidden until the first pass";
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().IsWindowVisible(); }));
  EXPECT_FALSE(f.Wnd().FirstPassSeen()) << "shown by the fallback, not by the scan";
  f.backend->HoldListings(false);
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().FirstPassSeen(); }));
  EXPECT_TRUE(f.Wnd().IsWindowVisible());
  EXPECT_EQ(f.CloseAndRun(), 0);
}

TEST_F(StartupTest, MissingSkinEndsWithAnErrorAndAMessage) {
  const std::filesystem::path empty = std::filesystem::path(LOMAR_BINARY_DIR) / "e2e-scratch" / "empty-program";
  std::filesystem::create_directories(empty);
  setenv("LOMAR_PROGRAM_DIR", empty.c_str(), 1);
  CProgramFixture f;
  testing::internal::CaptureStderr();
  const int code = f.Start();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, kExitNoResources);
  EXPECT_EQ(f.Program().MainWnd(), nullptr);
  EXPECT_NE(err.find("res.xml"), std::string::npos) << err;
  EXPECT_EQ(LomarMain(f.Options()), kExitNoResources);
  setenv("LOMAR_PROGRAM_DIR", LOMAR_PROGRAM_DIR_BUILD, 1);
}

// A page whose skin file is missing: the power widget and entry built for it are freed, nothing
// of it is left in the layouts, and the other pages are as always.
TEST_F(StartupTest, APageThatCannotBeBuiltLeavesNothingBehind) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::path(LOMAR_BINARY_DIR) / "e2e-scratch" / ("program-" + std::to_string(getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy);
  for (const char* dir : {"skin", "DefaultData", "icon"}) {
    fs::copy(fs::path(LOMAR_PROGRAM_DIR_BUILD) / dir, copy / dir, fs::copy_options::recursive);
  }
  ASSERT_TRUE(fs::remove(copy / "skin" / "XML" / "DeviceXml" / "mousepaddevice.xml"));
  setenv("LOMAR_PROGRAM_DIR", copy.c_str(), 1);
  {
    CProgramFixture f;
    ASSERT_EQ(f.Start(), kExitOk) << "missing fonts and a missing page do not stop the program";
    ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().FirstPassSeen(); }));
    EXPECT_TRUE(f.Wnd().PagesOf(kDeviceKindMousePad).empty());
    EXPECT_EQ(f.Wnd().PagesOf(kDeviceKindKeyboard).size(), 1u);
    EXPECT_EQ(f.Wnd().PagesOf(kDeviceKindMouse).size(), 1u);
    auto count = [&](const wchar_t* name) {
      return static_cast<DuiLib::CContainerUI*>(f.Wnd().GetPaintManager().FindControl(name))->GetCount();
    };
    EXPECT_EQ(count(L"device_select_layout"), 2);
    EXPECT_EQ(count(L"device_switch"), 2);
    EXPECT_EQ(count(L"device_power_switch"), 2);
    EXPECT_EQ(f.CloseAndRun(), 0);
  }
  setenv("LOMAR_PROGRAM_DIR", LOMAR_PROGRAM_DIR_BUILD, 1);
}

// Another process of the same user posts a hook message, a private message and the activation
// message; only the activation message may come from outside.
TEST_F(StartupTest, HookMessagesFromOutsideAreDropped) {
  CProgramFixture f;
  ASSERT_EQ(f.Start(), kExitOk);
  std::vector<UINT> heard;
  HWND target = platform::CreatePlatformWindow(
      [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_HOOK_KEY_SINGLEKEY_MSG || m == g_activateMsg || m == WM_USER + 7) heard.push_back(m);
        return platform::DefWindowProc(h, m, w, l);
      },
      L"FilterProbe", L"filter probe");
  ASSERT_TRUE(platform::PublishWindow(target));
  ASSERT_NE(WM_HOOK_KEY_SINGLEKEY_MSG, 0u);
  testsupport::CChildProcess sender;
  ASSERT_TRUE(sender.Start({LOMAR_STARTUP_SENDER}));
  int code = -1;
  EXPECT_TRUE(f.PumpUntil([&] { return sender.TryWait(&code); }));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(f.PumpUntil([&] { return !heard.empty() && heard.back() == g_activateMsg; }));
  EXPECT_EQ(heard, std::vector<UINT>{g_activateMsg}) << "the hook and private messages never arrive";
  platform::DestroyPlatformWindow(target);
  EXPECT_EQ(f.CloseAndRun(), 0);
}

}  // namespace
