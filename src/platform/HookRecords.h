// The records and constants of the low-level keyboard and mouse hooks, in the shape the
// program's hook procedures expect.
#pragma once

#include "platform/Types.h"

using ULONG_PTR = std::uintptr_t;

// The low-level keyboard hook's record of one key event.
struct KBDLLHOOKSTRUCT {
  DWORD vkCode = 0;
  DWORD scanCode = 0;
  DWORD flags = 0;  // LLKHF_* bits
  DWORD time = 0;
  ULONG_PTR dwExtraInfo = 0;
};

// The low-level mouse hook's record of one mouse event.
struct MSLLHOOKSTRUCT {
  POINT pt;                // screen point
  DWORD mouseData = 0;     // for X buttons: the button (1 or 2) in the high word
  DWORD flags = 0;
  DWORD time = 0;
  ULONG_PTR dwExtraInfo = 0;
};

inline constexpr DWORD LLKHF_EXTENDED = 0x01;
inline constexpr DWORD LLKHF_INJECTED = 0x10;
inline constexpr DWORD LLKHF_ALTDOWN = 0x20;
inline constexpr DWORD LLKHF_UP = 0x80;

inline constexpr int WH_KEYBOARD_LL = 13;
inline constexpr int WH_MOUSE_LL = 14;
inline constexpr int HC_ACTION = 0;

inline constexpr WORD XBUTTON1 = 1;
inline constexpr WORD XBUTTON2 = 2;

inline constexpr DWORD VK_CAPITAL_KEY = 0x14;
inline constexpr DWORD VK_NUMLOCK_KEY = 0x90;
inline constexpr DWORD VK_SCROLL_KEY = 0x91;

struct HookHandle;
using HHOOK = HookHandle*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
using HINSTANCE = void*;
