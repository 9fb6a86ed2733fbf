// Process-wide low-level keyboard and mouse hooks.
//
// A hook procedure installed here sees every key or mouse-button event of the desktop, one at a
// time, on the thread that installed it (the UI thread), between the messages of its loop; the
// records it gets are valid only during the call. Procedures are called newest first; a keyboard
// procedure that returns nonzero without calling CallNextHookEx ends the chain.
//
// Where the events come from is an input source: under X11 the RECORD extension (every key and
// button of the display), where no X display offers that (Wayland) the program's own windows.
// While a keyboard hook is installed the source holds the keyboard: under X11 the keyboard is
// grabbed, so other programs get no keys (the lock keys still change their locks, which the X
// server keeps). The hold ends with the last keyboard hook, and when the source fails.
// Installing a keyboard hook fails (nullptr) when the keyboard cannot be held; nothing is then
// held.
#pragma once

#include <memory>

#include "platform/HookKeyMap.h"
#include "platform/HookRecords.h"

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

namespace platform {

// Delivers events to DispatchHookedKey and DispatchHookedMouse on the thread that started it.
class IInputHookSource {
 public:
  virtual ~IInputHookSource() = default;
  // Starts the events asked for; holding the keyboard when keyboard is true. False when that
  // cannot be done; the source is then stopped and holds nothing.
  virtual bool Start(bool keyboard, bool mouse) = 0;
  virtual void Stop() = 0;
  virtual bool HoldsKeyboard() const = 0;
  // "x11-record" or "window".
  virtual const char* Name() const = 0;
};

// The X11 RECORD source; nullptr when no X display with the RECORD extension is reachable.
std::unique_ptr<IInputHookSource> MakeX11InputSource();
// The program's own windows (OnWindowKeyEvent and OnWindowMouseButton feed it).
std::unique_ptr<IInputHookSource> MakeWindowInputSource();

// Replaces the source (for tests; nullptr goes back to the automatic choice: X11 unless the
// session is Wayland or no X display has RECORD, else the program's windows). Any installed
// hook keeps working on the new source once it is installed again.
void SetInputHookSource(std::unique_ptr<IInputHookSource> source);
IInputHookSource* CurrentInputHookSource();
// True while a keyboard hook is installed and its source holds the keyboard.
bool IsKeyboardHeld();

// Runs the keyboard hooks for one key event; true when a procedure took it (the event must then
// reach no window). WM_SYSKEYDOWN/UP is used while an Alt key is down, as Windows does.
bool DispatchHookedKey(const HookKey& key, bool down);
// Runs the mouse hooks for one button event (WM_LBUTTONDOWN ... WM_XBUTTONUP).
bool DispatchHookedMouse(UINT message, POINT screenPoint, DWORD mouseData);

// Test injection: the event as if the source had delivered it (on the calling thread).
bool InjectKeyEvent(unsigned evdevCode, bool down);
bool InjectMouseEvent(UINT message, POINT screenPoint, DWORD mouseData);

// Called by the screen backend for each key and button event of the program's windows. With the
// window source active they reach the hooks; true when a hook took the event.
bool OnWindowKeyEvent(unsigned usage, bool down);
bool OnWindowMouseButton(UINT message, POINT screenPoint, DWORD mouseData);

}  // namespace platform
