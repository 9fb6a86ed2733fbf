// The device hook by injection: which message each mode sends, which keys it keeps from the
// other programs, the mouse library's messages, replacing one mode by another, and a keyboard
// that cannot be held.
#include <gtest/gtest.h>

#include <vector>

#include "app/DeviceHook.h"
#include "app/HookLibrary.h"
#include "app/RegisteredMessages.h"
#include "platform/InputHook.h"
#include "platform/Window.h"

namespace {

struct Received {
  UINT message;
  WPARAM wParam;
  DWORD scanCode;  // keys
  DWORD flags;
  DWORD mouseData;  // buttons
};

class CRefusingSource : public platform::IInputHookSource {
 public:
  bool Start(bool keyboard, bool) override { return !keyboard; }
  void Stop() override {}
  bool HoldsKeyboard() const override { return false; }
  const char* Name() const override { return "refusing"; }
};

class DeviceHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHookAndGameMessages();
    platform::SetInputHookSource(platform::MakeWindowInputSource());
    m_target = platform::CreatePlatformWindow(
        [this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
          if (!IsHookSetMessage(msg)) return 0;
          Received r{msg, w, 0, 0, 0};
          if (msg == WM_HOOK_KEY_MSMACRO_MSG || msg == WM_HOOK_KEY_MSMACROPREVIOUS_MSG ||
              msg == WM_HOOK_KEY_MSMACROLATER_MSG || msg == WM_HOOK_KEY_MSMACROSINGLE_MSG) {
            r.mouseData = reinterpret_cast<const MSLLHOOKSTRUCT*>(l)->mouseData;
          } else {
            const auto* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(l);
            r.scanCode = k->scanCode;
            r.flags = k->flags;
          }
          m_received.push_back(r);
          return 0;
        },
        L"HookTarget", L"");
  }
  void TearDown() override {
    m_hook.Uninstall();
    platform::DestroyPlatformWindow(m_target);
    platform::SetInputHookSource(platform::MakeWindowInputSource());
  }

  HWND m_target = nullptr;
  CDeviceHook m_hook;
  std::vector<Received> m_received;
};

TEST_F(DeviceHookTest, EachModeSendsItsKeyMessageAndKeepsTheKeyFromOthers) {
  struct ModeCase {
    int mode;
    UINT* message;  // nullptr: none
  };
  const ModeCase cases[] = {
      {1, &WM_HOOK_KEY_SINGLEKEY_MSG},        {2, &WM_HOOK_KEY_HITKEY_MSG},
      {4, &WM_HOOK_KEY_KBMACRO_MSG},          {8, &WM_HOOK_KEY_KBMACROPREVIOUS_MSG},
      {0x10, &WM_HOOK_KEY_KBMACROLATER_MSG},  {0x20, &WM_HOOK_KEY_KBMACROSINGLE_MSG},
      {0x100, &WM_HOOK_MOU_SINGLEKEY_MSG},    {0x200, &WM_HOOK_MOU_HITKEY_MSG},
      {0x400, &WM_HOOK_MOU_KBMACRO_MSG},      {0x3, nullptr},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.mode);
    m_received.clear();
    ASSERT_EQ(m_hook.Install(c.mode, m_target, true, true), 1);
    EXPECT_TRUE(platform::IsKeyboardHeld());
    EXPECT_TRUE(platform::InjectKeyEvent(30, true)) << "A is kept from every other window";
    EXPECT_TRUE(platform::InjectKeyEvent(30, false));
    if (c.message == nullptr) {
      EXPECT_TRUE(m_received.empty());
      continue;
    }
    ASSERT_EQ(m_received.size(), 2u);
    EXPECT_EQ(m_received[0].message, *c.message);
    EXPECT_EQ(m_received[0].wParam, static_cast<WPARAM>(WM_KEYDOWN));
    EXPECT_EQ(m_received[1].wParam, static_cast<WPARAM>(WM_KEYUP));
    EXPECT_EQ(m_received[0].scanCode, 0x1Eu);
  }
}

TEST_F(DeviceHookTest, LockKeysAreReportedAndGoOnWorking) {
  ASSERT_EQ(m_hook.Install(4, m_target, true, true), 1);
  const unsigned locks[] = {58, 69, 70};  // Caps Lock, Num Lock, Scroll Lock
  for (unsigned evdev : locks) {
    m_received.clear();
    EXPECT_FALSE(platform::InjectKeyEvent(evdev, true)) << evdev << " passes on";
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0].message, WM_HOOK_KEY_KBMACRO_MSG);
  }
}

TEST_F(DeviceHookTest, RightCtrlKeypadEnterAndRightShiftReachTheWindowWithTheirCodes) {
  ASSERT_EQ(m_hook.Install(1, m_target, true, false), 1);
  struct KeyCase {
    unsigned evdev;
    DWORD scan;
    bool extended;
  };
  for (const KeyCase& c : {KeyCase{97, 0x1D, true}, KeyCase{96, 0x1C, true}, KeyCase{54, 0x36, false}}) {
    m_received.clear();
    platform::InjectKeyEvent(c.evdev, true);
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0].scanCode, c.scan);
    EXPECT_EQ((m_received[0].flags & LLKHF_EXTENDED) != 0, c.extended) << c.evdev;
  }
}

TEST_F(DeviceHookTest, TheMouseLibrarySendsTheRecordingModesMessagesAndLetsClicksGoOn) {
  const std::pair<int, UINT*> cases[] = {{4, &WM_HOOK_KEY_MSMACRO_MSG},
                                         {8, &WM_HOOK_KEY_MSMACROPREVIOUS_MSG},
                                         {0x10, &WM_HOOK_KEY_MSMACROLATER_MSG},
                                         {0x20, &WM_HOOK_KEY_MSMACROSINGLE_MSG}};
  POINT pt;
  for (const auto& [mode, message] : cases) {
    m_received.clear();
    ASSERT_EQ(m_hook.Install(mode, m_target, true, true), 1);
    EXPECT_FALSE(platform::InjectMouseEvent(WM_XBUTTONUP, pt, static_cast<DWORD>(XBUTTON1) << 16));
    EXPECT_FALSE(platform::InjectMouseEvent(WM_MOUSEWHEEL, pt, 0)) << "no wheel";
    ASSERT_EQ(m_received.size(), 1u) << mode;
    EXPECT_EQ(m_received[0].message, *message);
    EXPECT_EQ(m_received[0].wParam, static_cast<WPARAM>(WM_XBUTTONUP));
    EXPECT_EQ(HIWORD(m_received[0].mouseData), XBUTTON1);
  }
  // Installing the key capture over a recording replaces it: its clicks send nothing any more.
  ASSERT_EQ(m_hook.Install(1, m_target, true, true), 1);
  EXPECT_EQ(CDeviceHook::Mode(), 1);
  m_received.clear();
  platform::InjectMouseEvent(WM_LBUTTONDOWN, pt, 0);
  EXPECT_TRUE(m_received.empty());
  platform::InjectKeyEvent(30, true);
  ASSERT_EQ(m_received.size(), 1u);
  EXPECT_EQ(m_received[0].message, WM_HOOK_KEY_SINGLEKEY_MSG);
  EXPECT_EQ(MouseHookMessageOfMode(1), 0u);
}

TEST_F(DeviceHookTest, UninstallWithoutAHookReturnsZeroAndReleasesEverything) {
  EXPECT_EQ(m_hook.Uninstall(), 0);
  ASSERT_EQ(m_hook.Install(4, m_target, true, true), 1);
  EXPECT_TRUE(CDeviceHook::IsKeyboardHookInstalled());
  EXPECT_EQ(m_hook.Uninstall(), 1);
  EXPECT_FALSE(CDeviceHook::IsKeyboardHookInstalled());
  EXPECT_FALSE(platform::IsKeyboardHeld());
  m_received.clear();
  POINT pt;
  EXPECT_FALSE(platform::InjectKeyEvent(30, true));
  platform::InjectMouseEvent(WM_LBUTTONDOWN, pt, 0);
  EXPECT_TRUE(m_received.empty());
  EXPECT_EQ(CDeviceHook::Mode(), 4) << "the mode and window stay after removal";
  EXPECT_EQ(CDeviceHook::Target(), m_target);
}

TEST_F(DeviceHookTest, AKeyboardThatCannotBeHeldFailsTheInstallAndLocksNothing) {
  ASSERT_EQ(m_hook.Install(4, m_target, true, true), 1);
  platform::SetInputHookSource(std::make_unique<CRefusingSource>());
  EXPECT_EQ(m_hook.Install(1, m_target, true, true), 0);
  EXPECT_FALSE(CDeviceHook::IsKeyboardHookInstalled());
  EXPECT_FALSE(platform::IsKeyboardHeld());
  EXPECT_EQ(CDeviceHook::Mode(), 4) << "the former mode stays";
  m_received.clear();
  POINT pt;
  EXPECT_FALSE(platform::InjectKeyEvent(30, true));
  platform::InjectMouseEvent(WM_LBUTTONDOWN, pt, 0);
  EXPECT_TRUE(m_received.empty()) << "the library hook stays off too";
}

}  // namespace
