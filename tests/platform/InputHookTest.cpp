// The process's low-level hooks: the records injected events carry, the order of the chain, the
// program's own window events as a source, and a source that cannot hold the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "platform/InputHook.h"

namespace {

struct Seen {
  WPARAM message;
  KBDLLHOOKSTRUCT record;
};

std::vector<Seen> g_keys;
std::vector<std::pair<WPARAM, MSLLHOOKSTRUCT>> g_buttons;
LRESULT g_keyResult = 1;
HHOOK g_first = nullptr;
HHOOK g_second = nullptr;
std::vector<int> g_order;

LRESULT KeyProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) g_keys.push_back({wParam, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)});
  return g_keyResult;
}

LRESULT MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) g_buttons.emplace_back(wParam, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam));
  return 0;
}

LRESULT FirstProc(int code, WPARAM wParam, LPARAM lParam) {
  g_order.push_back(1);
  return CallNextHookEx(g_first, code, wParam, lParam);
}

LRESULT SecondProc(int code, WPARAM wParam, LPARAM lParam) {
  g_order.push_back(2);
  return CallNextHookEx(g_second, code, wParam, lParam) + 10;
}

// A source that refuses to hold the keyboard, as when another program has grabbed it.
class CRefusingSource : public platform::IInputHookSource {
 public:
  bool Start(bool keyboard, bool) override {
    ++starts;
    if (keyboard) return false;
    return true;
  }
  void Stop() override {}
  bool HoldsKeyboard() const override { return false; }
  const char* Name() const override { return "refusing"; }
  int starts = 0;
};

class InputHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInputHookSource(platform::MakeWindowInputSource());
    g_keys.clear();
    g_buttons.clear();
    g_order.clear();
    g_keyResult = 1;
  }
  void TearDown() override { platform::SetInputHookSource(platform::MakeWindowInputSource()); }
};

TEST_F(InputHookTest, InjectedKeysCarryTheScanCodeAndExtendedFlagOfTheLowLevelHook) {
  struct KeyCase {
    const char* what;
    unsigned evdev;
    unsigned usage;
    DWORD vk;
    DWORD scan;
    bool extended;
  };
  const KeyCase cases[] = {
      {"right Ctrl", 97, 0xE4, 0xA3, 0x1D, true},     {"left Ctrl", 29, 0xE0, 0xA2, 0x1D, false},
      {"keypad Enter", 96, 0x58, 0x0D, 0x1C, true},   {"Enter", 28, 0x28, 0x0D, 0x1C, false},
      {"right Shift", 54, 0xE5, 0xA1, 0x36, false},   {"right Alt", 100, 0xE6, 0xA5, 0x38, true},
      {"Num Lock", 69, 0x53, 0x90, 0x45, true},       {"Pause", 119, 0x48, 0x13, 0x45, false},
      {"keypad /", 98, 0x54, 0x6F, 0x35, true},       {"Print Screen", 99, 0x46, 0x2C, 0x37, true},
      {"Delete", 111, 0x4C, 0x2E, 0x53, true},        {"keypad .", 83, 0x63, 0x6E, 0x53, false},
      {"left Win", 125, 0xE3, 0x5B, 0x5B, true},      {"A", 30, 0x04, 0x41, 0x1E, false},
      {"F12", 88, 0x45, 0x7B, 0x58, false},           {"International1", 89, 0x87, 0xC1, 0x73, false},
  };
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyProc, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  EXPECT_TRUE(platform::IsKeyboardHeld());
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    g_keys.clear();
    EXPECT_TRUE(platform::InjectKeyEvent(c.evdev, true)) << "the procedure took the key";
    EXPECT_TRUE(platform::OnWindowKeyEvent(c.usage, false)) << "the window source delivers it as well";
    ASSERT_EQ(g_keys.size(), 2u);
    for (const Seen& s : g_keys) {
      EXPECT_EQ(s.record.vkCode, c.vk);
      EXPECT_EQ(s.record.scanCode, c.scan);
      EXPECT_EQ((s.record.flags & LLKHF_EXTENDED) != 0, c.extended);
    }
    EXPECT_EQ(g_keys[0].record.flags & LLKHF_UP, 0u);
    EXPECT_EQ(g_keys[1].record.flags & LLKHF_UP, LLKHF_UP);
    platform::HookKey key;
    ASSERT_TRUE(platform::KeyFromUsage(c.usage, &key));
    EXPECT_EQ(platform::EvdevFromKey(key), c.evdev);
  }
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_FALSE(platform::IsKeyboardHeld());
  EXPECT_FALSE(UnhookWindowsHookEx(hook)) << "a hook is removed once";
  g_keys.clear();
  EXPECT_FALSE(platform::InjectKeyEvent(97, true));
  EXPECT_FALSE(platform::OnWindowKeyEvent(0xE4, true)) << "without a hook the window keeps its keys";
  EXPECT_TRUE(g_keys.empty());
}

TEST_F(InputHookTest, AltMakesSystemKeyMessages) {
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyProc, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  platform::InjectKeyEvent(30, true);    // A
  platform::InjectKeyEvent(30, false);
  platform::InjectKeyEvent(56, true);    // left Alt
  platform::InjectKeyEvent(62, true);    // F4
  platform::InjectKeyEvent(62, false);
  platform::InjectKeyEvent(56, false);
  platform::InjectKeyEvent(30, true);
  const std::vector<WPARAM> expected = {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP,
                                        WM_KEYDOWN};
  ASSERT_EQ(g_keys.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(g_keys[i].message, expected[i]) << i;
  EXPECT_NE(g_keys[3].record.flags & LLKHF_ALTDOWN, 0u);
  UnhookWindowsHookEx(hook);
}

TEST_F(InputHookTest, TheNewestHookRunsFirstAndPassesOn) {
  HHOOK base = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyProc, nullptr, 0);
  g_first = SetWindowsHookExW(WH_KEYBOARD_LL, &FirstProc, nullptr, 0);
  g_second = SetWindowsHookExW(WH_KEYBOARD_LL, &SecondProc, nullptr, 0);
  g_keyResult = 0;
  EXPECT_TRUE(platform::InjectKeyEvent(30, true)) << "the second adds 10 to what the chain gave";
  EXPECT_EQ(g_order, (std::vector<int>{2, 1}));
  EXPECT_EQ(g_keys.size(), 1u);
  UnhookWindowsHookEx(g_second);
  g_order.clear();
  EXPECT_FALSE(platform::InjectKeyEvent(30, false)) << "the base procedure gave 0";
  EXPECT_EQ(g_order, (std::vector<int>{1}));
  UnhookWindowsHookEx(g_first);
  UnhookWindowsHookEx(base);
  EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 0, 0), 0);
  EXPECT_EQ(SetWindowsHookExW(7, &KeyProc, nullptr, 0), nullptr) << "only the low-level hooks exist";
  EXPECT_EQ(SetWindowsHookExW(WH_KEYBOARD_LL, nullptr, nullptr, 0), nullptr);
}

TEST_F(InputHookTest, MouseButtonsReachTheMouseHookAndStayWithTheWindow) {
  HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  EXPECT_FALSE(platform::IsKeyboardHeld()) << "a mouse hook holds no keyboard";
  EXPECT_FALSE(platform::OnWindowKeyEvent(0x04, true));
  POINT pt;
  pt.x = 12;
  pt.y = 34;
  EXPECT_FALSE(platform::OnWindowMouseButton(WM_XBUTTONDOWN, pt, static_cast<DWORD>(XBUTTON2) << 16));
  EXPECT_FALSE(platform::InjectMouseEvent(WM_LBUTTONUP, pt, 0));
  ASSERT_EQ(g_buttons.size(), 2u);
  EXPECT_EQ(g_buttons[0].first, static_cast<WPARAM>(WM_XBUTTONDOWN));
  EXPECT_EQ(HIWORD(g_buttons[0].second.mouseData), XBUTTON2);
  EXPECT_EQ(g_buttons[0].second.pt.x, 12);
  EXPECT_EQ(g_buttons[1].first, static_cast<WPARAM>(WM_LBUTTONUP));
  UnhookWindowsHookEx(hook);
}

TEST_F(InputHookTest, AKeyboardThatCannotBeHeldFailsTheHookAndHoldsNothing) {
  auto refusing = std::make_unique<CRefusingSource>();
  CRefusingSource* source = refusing.get();
  platform::SetInputHookSource(std::move(refusing));
  HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, nullptr, 0);
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(SetWindowsHookExW(WH_KEYBOARD_LL, &KeyProc, nullptr, 0), nullptr);
  EXPECT_FALSE(platform::IsKeyboardHeld());
  EXPECT_FALSE(platform::InjectKeyEvent(30, true)) << "no keyboard hook runs";
  EXPECT_TRUE(g_keys.empty());
  POINT pt;
  EXPECT_FALSE(platform::InjectMouseEvent(WM_LBUTTONDOWN, pt, 0));
  EXPECT_EQ(g_buttons.size(), 1u) << "the mouse hook installed before still runs";
  EXPECT_GE(source->starts, 3);
  UnhookWindowsHookEx(mouse);
}

}  // namespace
