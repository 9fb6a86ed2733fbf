// CWindowWnd: one window of the kit over a platform window.
//
// The window keeps its own state (rectangle, shown, minimised, maximised) and tells the screen
// (UIWindowScreen.h) what to show. Messages come through HandleMessage; what a subclass leaves
// goes to DefaultMessage, which does what the system's default handling would: the system
// commands minimise, maximise, restore and close, WM_CLOSE destroys the window.
//
// ShowModal runs a nested loop until the window is gone and returns the value given to Close
// (0 for the system close command); meanwhile the owner takes no input. After the last message
// (WM_NCDESTROY) OnFinalMessage runs, where a window may delete itself: nothing touches the
// object after it.
#pragma once

#include <map>
#include <memory>

#include "platform/Window.h"
#include "uikit/UIBackend.h"
#include "uikit/UIString.h"
#include "uikit/UIWindowDefs.h"

using HMENU = void*;
using LPCTSTR = const wchar_t*;

namespace DuiLib {

class CUICursor;

class CWindowWnd {
 public:
  CWindowWnd();
  virtual ~CWindowWnd();
  CWindowWnd(const CWindowWnd&) = delete;
  CWindowWnd& operator=(const CWindowWnd&) = delete;

  HWND GetHWND() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  // The kit window of a handle, or nullptr.
  static CWindowWnd* FromHandle(HWND hWnd);
  // The screen a window lives on (the one in use when it was made); the current screen for a
  // handle that is not a kit window.
  static class IUIScreen& ScreenOf(HWND hWnd);

  // Makes the window: WS_CHILD makes a child drawn inside hwndParent, otherwise hwndParent is the
  // owner. CW_USEDEFAULT position or size: the screen's default place or the skin's size.
  HWND Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT& rc,
              HMENU hMenu = nullptr);
  HWND Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x = CW_USEDEFAULT,
              int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT, HMENU hMenu = nullptr);
  void DestroyWindow();

  void ShowWindow(bool bShow = true, bool bTakeFocus = true);
  // The ShowWindow commands (SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_RESTORE, ...).
  void ShowWindowCmd(int nCmdShow);
  UINT ShowModal();
  void Close(UINT nRet = IDOK);
  void CenterWindow();
  // Icons by resource number: the program registers the picture file of each number. With shown
  // set, the picture shown is handed back there (a tray icon of the same picture then need not
  // read the file again); it stays empty when the number has no readable picture.
  void SetIcon(UINT nRes, CUICursor* shown = nullptr);
  static void RegisterIconResource(UINT nRes, const CDuiString& path);
  static CDuiString GetIconResourcePath(UINT nRes);

  LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  void ResizeClient(int cx = -1, int cy = -1);
  // SetWindowPos: HWND_TOPMOST / HWND_NOTOPMOST change the topmost state; the SWP_ flags as
  // the system has them.
  void SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
  void MoveWindow(const RECT& rc);
  RECT GetWindowRect() const { return m_rcWindow; }
  RECT GetClientRect() const;
  bool IsWindowVisible() const { return m_bVisible; }
  bool IsIconic() const { return m_bMinimized; }
  bool IsZoomed() const { return m_bMaximized; }
  bool IsTopmost() const { return m_bTopmost; }
  void EnableWindow(bool bEnable);
  bool IsWindowEnabled() const;
  HWND GetOwner() const { return m_hWndOwner; }
  // The parent of a child window (WS_CHILD), else null.
  HWND GetParent() const { return m_hWndParent; }
  DWORD GetStyle() const { return m_dwStyle; }
  DWORD GetExStyle() const { return m_dwExStyle; }
  void SetText(LPCTSTR pstrText);
  CDuiString GetText() const;
  // Converts between client pixels of this window and screen pixels.
  POINT ClientToScreen(POINT pt) const;
  POINT ScreenToClient(POINT pt) const;

  // The cursor over the window: a picture (the screen editor's pen and eraser), or nullptr for
  // the arrow. The picture is copied.
  void SetWindowCursor(const CUICursor* pCursor);

  // The backend the window's paint manager draws through (made with the window).
  IWindowBackend* GetBackend() const { return m_backend.get(); }

 protected:
  virtual LPCTSTR GetWindowClassName() const = 0;
  virtual LPCTSTR GetSuperClassName() const;
  virtual UINT GetClassStyle() const;
  virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  virtual void OnFinalMessage(HWND hWnd);
  // The system's default handling of a message.
  LRESULT DefaultMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;

 private:
  LRESULT Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  void ApplyRect(const RECT& rc, bool sizeChanged);
  void TrackScreenChange(UINT uMsg, WPARAM wParam, LPARAM lParam);
  void Minimize();
  void Maximize();
  void Restore();

  HWND m_hWndOwner = nullptr;
  HWND m_hWndParent = nullptr;
  bool m_bDestroying = false;
  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  RECT m_rcWindow{};
  RECT m_rcRestore{};
  bool m_bVisible = false;
  bool m_bMinimized = false;
  bool m_bMaximized = false;
  bool m_bTopmost = false;
  std::unique_ptr<IWindowBackend> m_backend;
  IUIScreen* m_pScreen = nullptr;
  IUIScreen& Screen() const;
  // Set while ShowModal runs: where the result goes, and whether the window is gone.
  UINT* m_pModalResult = nullptr;
  bool* m_pModalDone = nullptr;
};

}  // namespace DuiLib
