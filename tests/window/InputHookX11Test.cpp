// The input hook on a real X server (Xvfb with the RECORD extension): key presses and clicks
// made by xdotool reach the hook procedures with the codes of the low-level hook, the keyboard
// is held from every other X client while a keyboard hook is installed, and let go after.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "../support/XLibraryPins.h"
#include "../support/XvfbServer.h"
#include "platform/InputHook.h"
#include "platform/Window.h"

#include <X11/Xlib.h>

namespace {

// One hook call, reduced to what the tests compare. The extended flag is kept beside the scan code
// because some key pairs, such as the two Ctrl keys, share a code and differ only in that flag.
struct KeySeen {
  WPARAM message;
  DWORD scanCode;
  bool extended;
};

// Hook procedures are plain functions without a context argument, so what they see goes through
// these globals; SetUp empties both for each test.
std::vector<KeySeen> g_keys;
std::vector<WPARAM> g_buttons;

// The fields are copied out during the call, so no pointer to the event outlives it. The 1 is the
// Win32 way to swallow a key.
LRESULT KeyProc(int code, WPARAM wParam, LPARAM lParam) {
  const auto* r = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  if (code == HC_ACTION) g_keys.push_back({wParam, r->scanCode, (r->flags & LLKHF_EXTENDED) != 0});
  return 1;
}

// Keeps each message in order of arrival and returns 0, which lets the event pass on. The position
// in the last argument is not looked at.
LRESULT MouseProc(int code, WPARAM wParam, LPARAM) {
  if (code == HC_ACTION) g_buttons.push_back(wParam);
  return 0;
}

class InputHookX11 : public ::testing::Test {
 protected:
  // One X server serves the whole suite. A failed start is not noticed here but by the Ok() check
  // in each SetUp.
  static void SetUpTestSuite() {
    testsupport::PinXLibraries();
    s_server = new testsupport::CXvfbServer(640, 480);
  }
  static void TearDownTestSuite() {
    // The window source is put back before the server goes, so that no X11 source stays installed
    // for a display that has ended.
    platform::SetInputHookSource(platform::MakeWindowInputSource());
    delete s_server;
    s_server = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its server
    // or its source.
    ASSERT_TRUE(s_server->Ok());
    auto source = platform::MakeX11InputSource();
    ASSERT_NE(source, nullptr) << "the X server offers RECORD";
    platform::SetInputHookSource(std::move(source));
    g_keys.clear();
    g_buttons.clear();
  }

  // The events come from another process, so their arrival can only be polled for. The condition
  // is tested before the clock and the pump: one that already holds returns at once, and one that
  // stays false gives up after five seconds.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      platform::PumpPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Runs xdotool while the loop keeps delivering the hook's events.
  static bool Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::CChildProcess tool;
    if (!tool.Start(argv)) return false;
    int code = -1;
    // The exit code is compared only after the wait has succeeded; a timeout and a non-zero exit
    // both give false.
    return PumpUntil([&] { return tool.TryWait(&code); }) && code == 0;
  }
  // Whether another X client could take the keyboard now.
  static bool OtherClientCanGrabKeyboard() {
    // X lets a client grab again what it already holds, so the question needs a connection of its
    // own. The trial grab is released at once, and a display that cannot be opened also counts as
    // no.
    Display* other = XOpenDisplay(nullptr);
    if (other == nullptr) return false;
    const int result = XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XUngrabKeyboard(other, CurrentTime);
    XCloseDisplay(other);
    return result == GrabSuccess;
  }

  static testsupport::CXvfbServer* s_server;
};

testsupport::CXvfbServer* InputHookX11::s_server = nullptr;

TEST_F(InputHookX11, RealKeyPressesReachTheHookWithTheirScanCodesAndExtendedFlags) {
  // Shows that the keyboard was free beforehand, so the refusal further down can be put down to
  // the hook.
  ASSERT_TRUE(OtherClientCanGrabKeyboard());
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyProc, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  EXPECT_TRUE(platform::IsKeyboardHeld());
  EXPECT_FALSE(OtherClientCanGrabKeyboard()) << "while the hook holds the keyboard no other client gets it";

  struct KeyCase {
    const char* keysym;
    DWORD scan;
    bool extended;
  };
  // Right and left Ctrl both carry 0x1D, and only the flag tells them apart. Right Shift has its
  // own code, 0x36, and so is expected without the flag.
  const KeyCase cases[] = {{"Control_R", 0x1D, true}, {"KP_Enter", 0x1C, true}, {"Shift_R", 0x36, false},
                           {"Control_L", 0x1D, false}, {"a", 0x1E, false}};
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keysym);
    // The right Ctrl case also records a left Ctrl; left in the list, it would satisfy the
    // Control_L case before that key was pressed.
    g_keys.clear();
    ASSERT_TRUE(Xdotool({"key", c.keysym}));
    // xdotool presses the modifier a modifier key's symbol needs (left Ctrl with right Ctrl) around
    // it; the key itself comes down and up with its own codes.
    const auto seen = [&c](WPARAM message) {
      return std::any_of(g_keys.begin(), g_keys.end(), [&](const KeySeen& k) {
        return k.message == message && k.scanCode == c.scan && k.extended == c.extended;
      });
    };
    // The tool may end before its last events have come through, so the check goes on pumping
    // instead of looking once.
    EXPECT_TRUE(PumpUntil([&] { return seen(WM_KEYDOWN) && seen(WM_KEYUP); })) << "the press and the release arrive";
  }
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_FALSE(platform::IsKeyboardHeld());
  EXPECT_TRUE(OtherClientCanGrabKeyboard()) << "the keyboard is let go with the hook";
  g_keys.clear();
  ASSERT_TRUE(Xdotool({"key", "a"}));
  // An event that must not come gives nothing to wait for, so the loop pumps for a fixed time: 20
  // turns of 5 ms, about 100 ms.
  for (int i = 0; i < 20; ++i) {
    platform::PumpPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(g_keys.empty()) << "no hook, no events";
}

TEST_F(InputHookX11, RealClicksReachTheMouseHookWithoutHoldingTheKeyboard) {
  HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  EXPECT_FALSE(platform::IsKeyboardHeld());
  EXPECT_TRUE(OtherClientCanGrabKeyboard());
  // X numbers the right button 3, hence the right button messages below.
  ASSERT_TRUE(Xdotool({"mousemove", "20", "30", "click", "3"}));
  // Fatal because entries 0 and 1 are read next. MouseProc records every message, so a move
  // reported ahead of the press would fail those checks too.
  ASSERT_TRUE(PumpUntil([] { return g_buttons.size() >= 2; }));
  EXPECT_EQ(g_buttons[0], static_cast<WPARAM>(WM_RBUTTONDOWN));
  EXPECT_EQ(g_buttons[1], static_cast<WPARAM>(WM_RBUTTONUP));
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
}

TEST_F(InputHookX11, AKeyboardHeldByAnotherClientFailsTheHook) {
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
  XSync(other, False);
  // The hook fails as a whole: no handle comes back and the keyboard does not count as held.
  EXPECT_EQ(SetWindowsHookExW(WH_KEYBOARD_LL, &KeyProc, nullptr, 0), nullptr);
  EXPECT_FALSE(platform::IsKeyboardHeld());
  XUngrabKeyboard(other, CurrentTime);
  XCloseDisplay(other);
  // The same call with the same arguments now succeeds, so the failed attempt has left nothing
  // behind that blocks a later one.
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyProc, nullptr, 0);
  EXPECT_NE(hook, nullptr) << "once it is free the hook takes it";
  UnhookWindowsHookEx(hook);
}

}  // namespace
