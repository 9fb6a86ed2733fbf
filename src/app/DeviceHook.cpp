#include "app/DeviceHook.h"

#include "app/HookLibrary.h"
#include "app/RegisteredMessages.h"
#include "platform/Window.h"

namespace {

struct HookState {
  HHOOK keyboardHook = nullptr;
  bool libraryHooked = false;
  int mode = 0;
  HWND target = nullptr;
};

HookState& State() {
  static HookState state;
  return state;
}

bool IsLockKey(DWORD vk) { return vk == VK_CAPITAL_KEY || vk == VK_NUMLOCK_KEY || vk == VK_SCROLL_KEY; }

}  // namespace

CDeviceHook::~CDeviceHook() { Uninstall(); }

UINT CDeviceHook::KeyMessageOfMode(int mode) {
  switch (mode) {
    case 1: return WM_HOOK_KEY_SINGLEKEY_MSG;
    case 2: return WM_HOOK_KEY_HITKEY_MSG;
    case 4: return WM_HOOK_KEY_KBMACRO_MSG;
    case 8: return WM_HOOK_KEY_KBMACROPREVIOUS_MSG;
    case 0x10: return WM_HOOK_KEY_KBMACROLATER_MSG;
    case 0x20: return WM_HOOK_KEY_KBMACROSINGLE_MSG;
    case 0x100: return WM_HOOK_MOU_SINGLEKEY_MSG;
    case 0x200: return WM_HOOK_MOU_HITKEY_MSG;
    case 0x400: return WM_HOOK_MOU_KBMACRO_MSG;
    default: return 0;
  }
}

int CDeviceHook::Install(int mode, HWND target, bool keyboardHook, bool mouseHook) {
  HookState& s = State();
  if (s.keyboardHook != nullptr) {
    UnhookWindowsHookEx(s.keyboardHook);
    s.keyboardHook = nullptr;
  }
  if (s.libraryHooked) {
    UnInstallHook(target);
    s.libraryHooked = false;
  }
  if (keyboardHook) {
    s.keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, &CDeviceHook::LowLevelKeyboardProc, nullptr, 0);
    if (s.keyboardHook == nullptr) return 0;
  }
  if (mouseHook) {
    InstallHook(target, mode);
    s.libraryHooked = true;
  }
  s.mode = mode;
  s.target = target;
  return 1;
}

int CDeviceHook::Uninstall() {
  HookState& s = State();
  int result = 0;
  if (s.keyboardHook != nullptr) {
    result = UnhookWindowsHookEx(s.keyboardHook);
    s.keyboardHook = nullptr;
  }
  UnInstallHook(s.target);
  s.libraryHooked = false;
  return result;
}

bool CDeviceHook::IsKeyboardHookInstalled() { return State().keyboardHook != nullptr; }
int CDeviceHook::Mode() { return State().mode; }
HWND CDeviceHook::Target() { return State().target; }

LRESULT CDeviceHook::LowLevelKeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  HookState& s = State();
  if (code != HC_ACTION) return CallNextHookEx(s.keyboardHook, code, wParam, lParam);
  const UINT message = KeyMessageOfMode(s.mode);
  if (message != 0 && s.target != nullptr) ::SendMessage(s.target, message, wParam, lParam);
  const auto* record = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  if (record != nullptr && IsLockKey(record->vkCode)) return CallNextHookEx(s.keyboardHook, code, wParam, lParam);
  return 1;
}
