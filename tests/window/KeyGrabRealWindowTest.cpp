// The keyboard hook beside a real window on Xvfb: while the hook holds the keyboard, keys typed
// with xdotool reach the hook and not the window's focused edit, the window stays active, and
// once the hook is gone the edit gets what is typed again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../support/SdlScreenLoop.h"
#include "../support/XvfbServer.h"
#include "WindowTestUtil.h"
#include "platform/InputHook.h"
#include "uikit/SdlScreen.h"
#include "uikit/UIEdit.h"

using namespace DuiLib;
using namespace wintest;

namespace {

const wchar_t* kSkin =
    L"<Window size='320,120'><VerticalLayout bkcolor='#FF1D2027'>"
    L"<Edit name='key_edit' height='40' textcolor='#FFE6E8EC' bkcolor='#FF2A2E37'/>"
    L"</VerticalLayout></Window>";

// Counts presses and releases alike, so one typed letter adds two.
int g_hooked = 0;

// Returning 1 swallows the key, as a Win32 low-level hook does.
LRESULT TakeKeys(int code, WPARAM, LPARAM) {
  if (code == HC_ACTION) ++g_hooked;
  return 1;
}

class KeyGrabRealWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::UseSoftwareSdl();
    s_server = new testsupport::CXvfbServer(640, 480);
  }
  static void TearDownTestSuite() {
    platform::SetInputHookSource(platform::MakeWindowInputSource());
    delete s_server;
    s_server = nullptr;
  }
  // The screen is installed anew for each test, on the server the suite shares, and the X11 input
  // source follows once the screen stands.
  void SetUp() override {
    ASSERT_TRUE(s_server->Ok());
    ASSERT_TRUE(m_screen.Install());
    auto source = platform::MakeX11InputSource();
    ASSERT_NE(source, nullptr);
    platform::SetInputHookSource(std::move(source));
  }
  // Runs in the reverse order of SetUp: the X11 source is replaced first, then the screen is taken
  // down.
  void TearDown() override {
    platform::SetInputHookSource(platform::MakeWindowInputSource());
    m_screen.Uninstall();
  }
  bool RunUntil(const std::function<bool()>& done, int seconds = 5) {
    return testsupport::RunLoopUntil(m_screen, done, std::chrono::seconds(seconds), 10);
  }
  bool RunTool(const std::vector<std::string>& argv) { return testsupport::RunToolInLoop(m_screen, argv, 10) == 0; }
  // Keeps the loop turning for 200 ms whatever happens. It goes before a check that something did
  // not happen, so that a late key would still have time to show.
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    RunUntil([&] { return std::chrono::steady_clock::now() > until; });
  }

  static testsupport::CXvfbServer* s_server;
  CSdlScreen m_screen;
};

testsupport::CXvfbServer* KeyGrabRealWindow::s_server = nullptr;

TEST_F(KeyGrabRealWindow, WhileHeldTypedKeysReachOnlyTheHookAndTheWindowStaysActive) {
  CTestWindow wnd(kSkin, L"GrabTestWnd");
  ASSERT_NE(wnd.Create(nullptr, L"grab", UI_WNDSTYLE_DIALOG, 0, 40, 40, 320, 120), nullptr);
  CControlUI* edit = wnd.GetPaintManager().FindControl(L"key_edit");
  // A right edge above 0 means that the layout has run.
  ASSERT_TRUE(RunUntil([&] { return edit->GetPos().right > 0; }));
  // The edit is the topmost control and 40 high, so y = 20 in the client area falls on its middle
  // line.
  const POINT at = wnd.ClientToScreen(POINT{100, 20});
  ASSERT_TRUE(RunTool({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}));
  wnd.GetPaintManager().SetFocus(edit);
  ASSERT_TRUE(RunTool({"xdotool", "type", "ab"}));
  // Proves that typing reaches the edit at all; without this the unchanged text further down would
  // mean nothing.
  ASSERT_TRUE(RunUntil([&] { return edit->GetText() == CDuiString(L"ab"); })) << "without a hook the edit gets the keys";

  // Creating and clicking the window may already have added entries, so only those from this index
  // on are examined.
  const std::size_t activationsBefore = wnd.activations.size();
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &TakeKeys, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  // Set to 0 after the hook is in and before the typing, so the count covers just the letters c
  // and d.
  g_hooked = 0;
  ASSERT_TRUE(RunTool({"xdotool", "type", "cd"}));
  ASSERT_TRUE(RunUntil([] { return g_hooked >= 4; })) << "two presses and two releases";
  Settle();
  EXPECT_EQ(edit->GetText(), CDuiString(L"ab")) << "the held keys reach no window, ours included";
  // The low word of a WM_ACTIVATE wParam holds the new state. With no new entries the loop has
  // nothing to check, which is a pass as well.
  for (std::size_t i = activationsBefore; i < wnd.activations.size(); ++i) {
    EXPECT_NE(LOWORD(wnd.activations[i]), WA_INACTIVE) << "the grab does not deactivate the window";
  }

  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  ASSERT_TRUE(RunTool({"xdotool", "type", "e"}));
  // The expected text also shows that the held keys were dropped and not put off: replayed letters
  // would give "abcde".
  EXPECT_TRUE(RunUntil([&] { return edit->GetText() == CDuiString(L"abe"); })) << "released, the edit types again";
  wnd.Close(0);
  // One more pump lets whatever Close left in the queue be handled while wnd still exists.
  platform::PumpPendingMessages();
}

}  // namespace
