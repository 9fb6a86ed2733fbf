// CHeadlessScreen: the screen of tests. Windows are painted into memory (CHeadlessBackend); the
// screen keeps what the kit told it (shown, minimised, topmost, icon, cursor, focus) and plays the
// user: a press moves the focus to the pressed window, as on a desktop, then the press and the
// release go to the window as mouse messages; typed text arrives as WM_CHAR at the focused one.
#pragma once

#include <map>
#include <string>

#include "uikit/UIHeadlessBackend.h"
#include "uikit/UIWindowScreen.h"

namespace DuiLib {

class CHeadlessScreen : public IUIScreen {
 public:
  struct WindowState {
    CHeadlessBackend* backend = nullptr;
    HWND parent = nullptr;
    RECT rect{};
    DWORD style = 0;
    DWORD exStyle = 0;
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool topmost = false;
    bool enabled = true;
    bool textInput = false;
    int iconWidth = 0;
    int cursorWidth = 0;  // 0: the arrow
    int systemCursor = 0;  // the system cursor's id, 0 for none
    RECT caption{};
  };

  std::unique_ptr<IWindowBackend> CreateWindowBackend(HWND hwnd, const UIWindowCreateInfo& info) override;
  void ForgetWindow(HWND hwnd) override;
  void ShowWindow(HWND hwnd, bool show, bool activate) override;
  void MoveWindow(HWND hwnd, const RECT& rect) override;
  void SetMinimized(HWND hwnd, bool minimized) override;
  void SetMaximized(HWND hwnd, bool maximized) override;
  void SetTopmost(HWND hwnd, bool topmost) override;
  void RaiseWindow(HWND hwnd) override;
  void EnableInput(HWND hwnd, bool enable) override;
  bool IsInputEnabled(HWND hwnd) const override;
  void SetFocus(HWND hwnd) override;
  HWND GetFocus() const override { return m_focus; }
  void SetIcon(HWND hwnd, const CUICursor& picture) override;
  void SetCursor(HWND hwnd, const CUICursor* cursor) override;
  void SetCaptionArea(HWND hwnd, const RECT& caption) override;
  void StartTextInput(HWND hwnd, const RECT& caret) override;
  void StopTextInput(HWND hwnd) override;
  bool GetMonitor(HWND hwnd, RECT& full, RECT& work, int& dpi) const override;
  POINT GetCursorPos() const override { return m_cursor; }
  bool IsKeyDown(UINT vk) const override;
  void SetClipboardText(const std::wstring& text) override { m_clipboard = text; }
  std::wstring GetClipboardText() const override { return m_clipboard; }

  // What the kit made of a window; nullptr for an unknown one.
  const WindowState* State(HWND hwnd) const;
  CHeadlessBackend* Backend(HWND hwnd) const;

  // The user. Points are client pixels of the window. A disabled window (the owner of a modal
  // one) takes nothing.
  void MouseDown(HWND hwnd, int x, int y);
  void MouseMove(HWND hwnd, int x, int y, bool leftDown);
  void MouseUp(HWND hwnd, int x, int y);
  void Click(HWND hwnd, int x, int y);
  // As the system reports one: press, release, double-click press, release.
  void DoubleClick(HWND hwnd, int x, int y);
  // The pointer rests over the window (WM_MOUSEHOVER), or leaves it (WM_MOUSELEAVE).
  void MouseHover(HWND hwnd, int x, int y);
  void MouseLeave(HWND hwnd);
  void RightClick(HWND hwnd, int x, int y);
  void Wheel(HWND hwnd, int x, int y, int notches);
  void Type(const std::wstring& text);
  void KeyDown(UINT vk, bool ctrl = false);
  void SetMonitor(const RECT& full, const RECT& work, int dpi);
  void SetCursorPos(POINT pt) { m_cursor = pt; }

 private:
  WindowState* Find(HWND hwnd);
  HWND TopOf(HWND hwnd) const;
  bool Accepts(HWND hwnd) const;
  void Activate(HWND hwnd);

  std::map<HWND, WindowState> m_windows;
  HWND m_focus = nullptr;
  bool m_ctrlDown = false;
  std::wstring m_clipboard;
  POINT m_cursor{};
  RECT m_monitor{0, 0, 1920, 1080};
  RECT m_work{0, 0, 1920, 1040};
  int m_dpi = 96;
};

// The headless screen that is in use when no other is installed.
CHeadlessScreen& GetHeadlessScreen();

}  // namespace DuiLib
