// CDeviceHook: takes the user's keys and mouse buttons while a key is being assigned or a macro
// recorded. It installs the program's low-level keyboard hook, whose procedure turns every key
// event into the mode's registered message sent to the target window and keeps the key from
// every other program (the lock keys go on working), and the mouse hook library, which sends
// the mode's mouse messages. The hook state is held once for the process, as the keyboard hook
// procedure is a plain function; everything runs on the UI thread.
#pragma once

#include "platform/InputHook.h"

class CDeviceHook {
 public:
  CDeviceHook() = default;
  virtual ~CDeviceHook();
  CDeviceHook(const CDeviceHook&) = delete;
  CDeviceHook& operator=(const CDeviceHook&) = delete;

  // Installs the hooks asked for in a mode (removing what was installed first). 1 on success;
  // 0 when the keyboard hook cannot be set, with both hooks removed and the former mode and
  // window kept.
  int Install(int mode, HWND target, bool keyboardHook, bool mouseHook);
  // Removes both hooks; the result of removing the keyboard hook, 0 when none was installed.
  int Uninstall();

  static bool IsKeyboardHookInstalled();
  static int Mode();
  static HWND Target();
  // The registered message the keyboard hook sends in a mode; 0 when the mode sends none.
  static UINT KeyMessageOfMode(int mode);

  static LRESULT LowLevelKeyboardProc(int code, WPARAM wParam, LPARAM lParam);
};
