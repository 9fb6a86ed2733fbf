#include "uikit/UIWindow.h"

#include <algorithm>

#include "platform/Text.h"
#include "platform/Trace.h"
#include "uikit/UICursor.h"
#include "uikit/UIWindowScreen.h"

namespace DuiLib {
namespace {

std::map<HWND, CWindowWnd*>& Windows() {
  static std::map<HWND, CWindowWnd*> windows;
  return windows;
}

std::map<UINT, CDuiString>& IconResources() {
  static std::map<UINT, CDuiString> icons;
  return icons;
}

constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 300;

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

}  // namespace

CWindowWnd::CWindowWnd() = default;

CWindowWnd::~CWindowWnd() {
  if (m_hWnd != nullptr) {
    // The object goes before its window: the window must not call into it any more.
    const HWND hWnd = m_hWnd;
    m_bDestroying = true;
    Windows().erase(hWnd);
    m_hWnd = nullptr;
    Screen().ForgetWindow(hWnd);
    platform::DestroyPlatformWindow(hWnd);
  }
}

IUIScreen& CWindowWnd::Screen() const { return m_pScreen != nullptr ? *m_pScreen : GetUIScreen(); }

IUIScreen& CWindowWnd::ScreenOf(HWND hWnd) {
  const CWindowWnd* wnd = FromHandle(hWnd);
  return wnd != nullptr ? wnd->Screen() : GetUIScreen();
}

CWindowWnd* CWindowWnd::FromHandle(HWND hWnd) {
  const auto it = Windows().find(hWnd);
  return it == Windows().end() ? nullptr : it->second;
}

LPCTSTR CWindowWnd::GetSuperClassName() const { return nullptr; }

UINT CWindowWnd::GetClassStyle() const { return 0; }

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT& rc,
                        HMENU hMenu) {
  return Create(hwndParent, pstrName, dwStyle, dwExStyle, rc.left, rc.top, Width(rc), Height(rc), hMenu);
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx,
                        int cy, HMENU) {
  if (m_hWnd != nullptr) return m_hWnd;
  m_dwStyle = dwStyle;
  m_dwExStyle = dwExStyle;
  m_bTopmost = (dwExStyle & WS_EX_TOPMOST) != 0;
  m_hWndOwner = (dwStyle & WS_CHILD) ? nullptr : hwndParent;
  m_hWndParent = (dwStyle & WS_CHILD) ? hwndParent : nullptr;
  if (cx == CW_USEDEFAULT || cx <= 0) cx = kDefaultWidth;
  if (cy == CW_USEDEFAULT || cy <= 0) cy = kDefaultHeight;
  if (x == CW_USEDEFAULT) x = 0;
  if (y == CW_USEDEFAULT) y = 0;
  m_rcWindow = RECT{x, y, x + cx, y + cy};
  m_rcRestore = m_rcWindow;

  const std::wstring className = GetWindowClassName() != nullptr ? GetWindowClassName() : L"";
  const std::wstring title = pstrName != nullptr ? pstrName : L"";
  const HWND hWnd = platform::CreatePlatformWindow(
      [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Dispatch(h, m, w, l); }, className, title);
  if (hWnd == nullptr) return nullptr;
  m_hWnd = hWnd;
  Windows()[hWnd] = this;

  UIWindowCreateInfo info;
  info.parent = hwndParent;
  info.title = title;
  info.rect = m_rcWindow;
  info.style = dwStyle;
  info.exStyle = dwExStyle;
  m_pScreen = &GetUIScreen();
  m_backend = m_pScreen->CreateWindowBackend(hWnd, info);
  if (!m_backend) {
    Trace(L"window: no backend for %ls\n", className.c_str());
  } else {
    m_backend->SetTitle(title);
  }

  // WM_CREATE builds the window's content; a window that fails it is gone again.
  if (::SendMessage(hWnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow();
    return nullptr;
  }
  if (m_hWnd == nullptr) return nullptr;
  ::SendMessage(hWnd, WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(Width(m_rcWindow)),
                                                       static_cast<WORD>(Height(m_rcWindow))));
  if (m_hWnd != nullptr && (dwStyle & WS_VISIBLE)) ShowWindow(true, !(dwExStyle & WS_EX_NOACTIVATE));
  return m_hWnd;
}

void CWindowWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return;
  platform::DestroyPlatformWindow(m_hWnd);
}

LRESULT CWindowWnd::Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The object is being destroyed: its subclass is gone, only the system's handling is left.
  if (m_bDestroying) return platform::DefWindowProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE && m_pModalResult != nullptr) *m_pModalResult = static_cast<UINT>(wParam);
  if (uMsg == WM_MOVE || uMsg == WM_SIZE) TrackScreenChange(uMsg, wParam, lParam);
  if (uMsg == WM_DESTROY && m_hWndOwner != nullptr && m_pModalDone != nullptr) {
    // The owner takes input again before the modal window goes, so the focus can return to it.
    Screen().EnableInput(m_hWndOwner, true);
  }
  const LRESULT result = HandleMessage(uMsg, wParam, lParam);
  if (uMsg != WM_NCDESTROY) return result;
  // The last message: forget the window, then the object may delete itself.
  if (m_pModalDone != nullptr) *m_pModalDone = true;
  m_pModalDone = nullptr;
  m_pModalResult = nullptr;
  Windows().erase(hWnd);
  Screen().ForgetWindow(hWnd);
  // The backend outlives the final message, which may delete the object and its paint manager.
  const std::unique_ptr<IWindowBackend> backend = std::move(m_backend);
  m_hWnd = nullptr;
  OnFinalMessage(hWnd);
  return result;
}

void CWindowWnd::TrackScreenChange(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The screen moves and sizes windows too (the user drags the caption, the window manager
  // minimises): the window's own state follows, so that its popups open at the right place.
  if (uMsg == WM_MOVE) {
    const int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    const int y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    m_rcWindow = RECT{x, y, x + Width(m_rcWindow), y + Height(m_rcWindow)};
    if (!m_bMaximized) m_rcRestore = m_rcWindow;
    return;
  }
  if (wParam == SIZE_MINIMIZED) {
    m_bMinimized = true;
    return;
  }
  m_bMinimized = false;
  const int cx = LOWORD(static_cast<std::uintptr_t>(lParam));
  const int cy = HIWORD(static_cast<std::uintptr_t>(lParam));
  if (cx <= 0 || cy <= 0) return;
  m_rcWindow.right = m_rcWindow.left + cx;
  m_rcWindow.bottom = m_rcWindow.top + cy;
  if (!m_bMaximized) m_rcRestore = m_rcWindow;
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return DefaultMessage(uMsg, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND) {}

LRESULT CWindowWnd::DefaultMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          return SendMessage(WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
          Minimize();
          return 0;
        case SC_MAXIMIZE:
          Maximize();
          return 0;
        case SC_RESTORE:
          Restore();
          return 0;
        default:
          return 0;
      }
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    default:
      return m_hWnd != nullptr ? platform::DefWindowProc(m_hWnd, uMsg, wParam, lParam) : 0;
  }
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus) {
  if (m_hWnd == nullptr) return;
  const bool changed = m_bVisible != bShow;
  m_bVisible = bShow;
  if (bShow) m_bMinimized = false;
  if (m_backend) m_backend->SetVisible(bShow);
  Screen().ShowWindow(m_hWnd, bShow, bTakeFocus && !(m_dwExStyle & WS_EX_NOACTIVATE));
  // As the system does, the window hears that it is shown or hidden (a hidden window gives up
  // what it holds, such as a keyboard hook).
  if (changed && platform::IsWindow(m_hWnd)) ::SendMessage(m_hWnd, WM_SHOWWINDOW, bShow ? 1 : 0, 0);
}

void CWindowWnd::ShowWindowCmd(int nCmdShow) {
  switch (nCmdShow) {
    case SW_HIDE:
      ShowWindow(false, false);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      Minimize();
      break;
    case SW_SHOWMAXIMIZED:
      Maximize();
      break;
    case SW_RESTORE:
      Restore();
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      ShowWindow(true, false);
      break;
    default:
      ShowWindow(true, true);
      break;
  }
}

void CWindowWnd::Minimize() {
  if (m_hWnd == nullptr || m_bMinimized) return;
  m_bMinimized = true;
  Screen().SetMinimized(m_hWnd, true);
  SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
}

void CWindowWnd::Maximize() {
  if (m_hWnd == nullptr) return;
  RECT full{};
  RECT work{};
  int dpi = 96;
  if (!Screen().GetMonitor(m_hWnd, full, work, dpi)) return;
  if (!m_bMaximized) m_rcRestore = m_rcWindow;
  m_bMaximized = true;
  m_bMinimized = false;
  if (!m_bVisible) ShowWindow(true, true);
  Screen().SetMaximized(m_hWnd, true);
  m_rcWindow = work;
  Screen().MoveWindow(m_hWnd, work);
  SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELONG(static_cast<WORD>(Width(work)), static_cast<WORD>(Height(work))));
}

void CWindowWnd::Restore() {
  if (m_hWnd == nullptr) return;
  const bool wasMaximized = m_bMaximized;
  m_bMinimized = false;
  if (!m_bVisible) ShowWindow(true, true);
  Screen().SetMinimized(m_hWnd, false);
  if (wasMaximized) {
    m_bMaximized = false;
    Screen().SetMaximized(m_hWnd, false);
    m_rcWindow = m_rcRestore;
    Screen().MoveWindow(m_hWnd, m_rcWindow);
  }
  SendMessage(WM_SIZE, SIZE_RESTORED,
              MAKELONG(static_cast<WORD>(Width(m_rcWindow)), static_cast<WORD>(Height(m_rcWindow))));
}

UINT CWindowWnd::ShowModal() {
  if (m_hWnd == nullptr) return 0;
  UINT result = 0;
  bool done = false;
  m_pModalResult = &result;
  m_pModalDone = &done;
  const HWND owner = m_hWndOwner;
  const HWND self = m_hWnd;
  IUIScreen& screen = Screen();
  ShowWindow(true, true);
  if (owner != nullptr) screen.EnableInput(owner, false);
  platform::RunModalLoop([&done, self] { return done || !platform::IsWindow(self); });
  // The window may have deleted itself: only locals from here on.
  if (owner != nullptr && platform::IsWindow(owner)) {
    screen.EnableInput(owner, true);
    screen.SetFocus(owner);
  }
  if (!done && platform::IsWindow(self)) {
    // The loop ended on a quit: the window stays, but is no longer modal.
    if (CWindowWnd* wnd = FromHandle(self)) {
      wnd->m_pModalResult = nullptr;
      wnd->m_pModalDone = nullptr;
    }
  }
  return result;
}

void CWindowWnd::Close(UINT nRet) {
  if (m_hWnd == nullptr) return;
  PostMessage(WM_CLOSE, nRet, 0);
}

void CWindowWnd::CenterWindow() {
  if (m_hWnd == nullptr) return;
  RECT area{};
  RECT full{};
  int dpi = 96;
  if (!Screen().GetMonitor(m_hWnd, full, area, dpi)) return;
  if (m_dwStyle & WS_CHILD) return;
  if (m_hWndOwner != nullptr) {
    if (CWindowWnd* owner = FromHandle(m_hWndOwner); owner != nullptr && owner->IsWindowVisible() && !owner->IsIconic()) {
      area = owner->GetWindowRect();
    }
  }
  const int w = Width(m_rcWindow);
  const int h = Height(m_rcWindow);
  int x = (area.left + area.right) / 2 - w / 2;
  int y = (area.top + area.bottom) / 2 - h / 2;
  RECT work{};
  Screen().GetMonitor(m_hWnd, full, work, dpi);
  x = std::max<int>(work.left, std::min<int>(x, work.right - w));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - h));
  MoveWindow(RECT{x, y, x + w, y + h});
}

void CWindowWnd::RegisterIconResource(UINT nRes, const CDuiString& path) { IconResources()[nRes] = path; }

CDuiString CWindowWnd::GetIconResourcePath(UINT nRes) {
  const auto it = IconResources().find(nRes);
  return it == IconResources().end() ? CDuiString() : it->second;
}

void CWindowWnd::SetIcon(UINT nRes, CUICursor* shown) {
  if (shown != nullptr) *shown = CUICursor{};
  if (m_hWnd == nullptr) return;
  const auto it = IconResources().find(nRes);
  if (it == IconResources().end()) return;
  CUICursor picture;
  if (!picture.LoadFromFile(platform::WideToUtf8(it->second.str()), 64)) {
    Trace(L"window: icon %u not readable\n", nRes);
    return;
  }
  Screen().SetIcon(m_hWnd, picture);
  if (shown != nullptr) *shown = std::move(picture);
}

void CWindowWnd::SetWindowCursor(const CUICursor* pCursor) {
  if (m_hWnd != nullptr) Screen().SetCursor(m_hWnd, pCursor);
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return m_hWnd != nullptr ? ::SendMessage(m_hWnd, uMsg, wParam, lParam) : 0;
}

LRESULT CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return m_hWnd != nullptr ? ::PostMessage(m_hWnd, uMsg, wParam, lParam) : 0;
}

void CWindowWnd::ApplyRect(const RECT& rc, bool sizeChanged) {
  m_rcWindow = rc;
  if (!m_bMaximized) m_rcRestore = rc;
  Screen().MoveWindow(m_hWnd, rc);
  if (sizeChanged) {
    SendMessage(WM_SIZE, m_bMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                MAKELONG(static_cast<WORD>(Width(rc)), static_cast<WORD>(Height(rc))));
  }
}

void CWindowWnd::MoveWindow(const RECT& rc) {
  if (m_hWnd == nullptr) return;
  const bool sizeChanged = Width(rc) != Width(m_rcWindow) || Height(rc) != Height(m_rcWindow);
  ApplyRect(rc, sizeChanged);
}

void CWindowWnd::ResizeClient(int cx, int cy) {
  if (m_hWnd == nullptr) return;
  RECT rc = m_rcWindow;
  if (cx > 0) rc.right = rc.left + cx;
  if (cy > 0) rc.bottom = rc.top + cy;
  MoveWindow(rc);
}

void CWindowWnd::SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
  if (m_hWnd == nullptr) return;
  if (!(uFlags & SWP_NOZORDER)) {
    if (hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST) {
      m_bTopmost = hWndInsertAfter == HWND_TOPMOST;
      Screen().SetTopmost(m_hWnd, m_bTopmost);
    }
    if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST) Screen().RaiseWindow(m_hWnd);
  }
  RECT rc = m_rcWindow;
  if (!(uFlags & SWP_NOMOVE)) {
    rc = RECT{x, y, x + Width(rc), y + Height(rc)};
  }
  if (!(uFlags & SWP_NOSIZE)) {
    rc.right = rc.left + std::max(0, cx);
    rc.bottom = rc.top + std::max(0, cy);
  }
  if (!(uFlags & (SWP_NOMOVE)) || !(uFlags & SWP_NOSIZE)) MoveWindow(rc);
  if (uFlags & SWP_SHOWWINDOW) ShowWindow(true, !(uFlags & SWP_NOACTIVATE));
  if (uFlags & SWP_HIDEWINDOW) ShowWindow(false, false);
}

RECT CWindowWnd::GetClientRect() const { return RECT{0, 0, Width(m_rcWindow), Height(m_rcWindow)}; }

void CWindowWnd::EnableWindow(bool bEnable) {
  if (m_hWnd != nullptr) Screen().EnableInput(m_hWnd, bEnable);
}

bool CWindowWnd::IsWindowEnabled() const { return m_hWnd != nullptr && Screen().IsInputEnabled(m_hWnd); }

void CWindowWnd::SetText(LPCTSTR pstrText) {
  if (m_hWnd == nullptr) return;
  const std::wstring text = pstrText != nullptr ? pstrText : L"";
  platform::SetWindowTitle(m_hWnd, text);
  if (m_backend) m_backend->SetTitle(text);
}

CDuiString CWindowWnd::GetText() const {
  return m_hWnd != nullptr ? CDuiString(platform::GetWindowTitle(m_hWnd)) : CDuiString();
}

POINT CWindowWnd::ClientToScreen(POINT pt) const {
  const POINT out{pt.x + m_rcWindow.left, pt.y + m_rcWindow.top};
  // A child's rectangle is in its parent's client pixels.
  if (CWindowWnd* parent = FromHandle(m_hWndParent)) return parent->ClientToScreen(out);
  return out;
}

POINT CWindowWnd::ScreenToClient(POINT pt) const {
  const POINT origin = ClientToScreen(POINT{0, 0});
  return POINT{pt.x - origin.x, pt.y - origin.y};
}

}  // namespace DuiLib
