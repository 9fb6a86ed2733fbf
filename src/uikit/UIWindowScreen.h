// The screen the kit's windows live on.
//
// The kit keeps each window's state (position, visibility, minimised, maximised) itself and tells
// the screen what to show; the screen makes the native side of a window, the backend its paint
// manager draws through, and owns the keyboard focus between windows, because on a real desktop
// the focus is the system's: a press in another window, or the window manager, moves it, and the
// window that loses it gets WM_KILLFOCUS (which closes menus and drop lists).
//
// The headless screen (the default) keeps everything in memory for tests; the SDL screen puts
// windows on a real display.
#pragma once

#include <memory>
#include <string>

#include "platform/Types.h"
#include "uikit/UIBackend.h"

namespace DuiLib {

class CUICursor;

struct UIWindowCreateInfo {
  HWND parent = nullptr;  // a child window's parent (WS_CHILD), else the owner
  std::wstring title;
  RECT rect{};            // screen pixels; a child's in its parent's client pixels
  DWORD style = 0;
  DWORD exStyle = 0;
};

class IUIScreen {
 public:
  virtual ~IUIScreen() = default;
  virtual std::unique_ptr<IWindowBackend> CreateWindowBackend(HWND hwnd, const UIWindowCreateInfo& info) = 0;
  // The window is going: forget it (its backend is deleted by its owner afterwards).
  virtual void ForgetWindow(HWND hwnd) = 0;
  virtual void ShowWindow(HWND hwnd, bool show, bool activate) = 0;
  virtual void MoveWindow(HWND hwnd, const RECT& rect) = 0;
  virtual void SetMinimized(HWND hwnd, bool minimized) = 0;
  virtual void SetMaximized(HWND hwnd, bool maximized) = 0;
  virtual void SetTopmost(HWND hwnd, bool topmost) = 0;
  virtual void RaiseWindow(HWND hwnd) = 0;
  virtual void EnableInput(HWND hwnd, bool enable) = 0;
  virtual bool IsInputEnabled(HWND hwnd) const = 0;
  // Moves the keyboard focus (WM_KILLFOCUS to the window that had it, WM_SETFOCUS to hwnd).
  virtual void SetFocus(HWND hwnd) = 0;
  virtual HWND GetFocus() const = 0;
  virtual void SetIcon(HWND hwnd, const CUICursor& picture) = 0;
  virtual void SetCursor(HWND hwnd, const CUICursor* cursor) = 0;
  virtual void SetCaptionArea(HWND hwnd, const RECT& caption) = 0;
  virtual void StartTextInput(HWND hwnd, const RECT& caret) = 0;
  virtual void StopTextInput(HWND hwnd) = 0;
  // The monitor nearest the window (null: the primary one).
  virtual bool GetMonitor(HWND hwnd, RECT& full, RECT& work, int& dpi) const = 0;
  virtual POINT GetCursorPos() const = 0;
  // Whether VK_SHIFT, VK_CONTROL or VK_MENU is held now.
  virtual bool IsKeyDown(UINT vk) const = 0;
  virtual void SetClipboardText(const std::wstring& text) = 0;
  virtual std::wstring GetClipboardText() const = 0;
};

// The screen in use; the headless screen until another is installed.
IUIScreen& GetUIScreen();
// Installs a screen (nullptr goes back to the headless one). Windows made before keep theirs.
void SetUIScreen(IUIScreen* screen);

}  // namespace DuiLib
