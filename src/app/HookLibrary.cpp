#include "app/HookLibrary.h"

#include "app/RegisteredMessages.h"
#include "platform/InputHook.h"
#include "platform/Window.h"

namespace {

struct LibraryState {
  HHOOK hook = nullptr;
  HWND window = nullptr;
  int mode = 0;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

bool IsButtonMessage(WPARAM message) {
  return message >= WM_LBUTTONDOWN && message <= WM_XBUTTONUP && message != WM_MOUSEWHEEL;
}

LRESULT MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  LibraryState& s = State();
  if (code == HC_ACTION && IsButtonMessage(wParam)) {
    const UINT message = MouseHookMessageOfMode(s.mode);
    if (message != 0 && s.window != nullptr) ::SendMessage(s.window, message, wParam, lParam);
  }
  return CallNextHookEx(s.hook, code, wParam, lParam);
}

}  // namespace

UINT MouseHookMessageOfMode(int mode) {
  switch (mode) {
    case 4: return WM_HOOK_KEY_MSMACRO_MSG;
    case 8: return WM_HOOK_KEY_MSMACROPREVIOUS_MSG;
    case 0x10: return WM_HOOK_KEY_MSMACROLATER_MSG;
    case 0x20: return WM_HOOK_KEY_MSMACROSINGLE_MSG;
    default: return 0;
  }
}

int InstallHook(HWND window, int mode) {
  LibraryState& s = State();
  s.window = window;
  s.mode = mode;
  if (s.hook == nullptr) s.hook = SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, nullptr, 0);
  return s.hook != nullptr ? 1 : 0;
}

int UnInstallHook(HWND) {
  LibraryState& s = State();
  if (s.hook == nullptr) return 0;
  UnhookWindowsHookEx(s.hook);
  s.hook = nullptr;
  return 1;
}
