// The mouse hook library the key capture and the macro recorder install beside their keyboard
// hook. In the recording modes it sends the window, synchronously, one registered message per
// mouse-button event (the mouse message as wParam, the low-level mouse record as lParam, valid
// during the call) and lets the click go on to its window.
#pragma once

#include "platform/Types.h"

int InstallHook(HWND window, int mode);
int UnInstallHook(HWND window);

// The registered message the library sends in a mode; 0 when the mode sends none.
UINT MouseHookMessageOfMode(int mode);
