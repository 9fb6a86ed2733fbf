/*
 * Joins a window handle, its paint manager and its skin. OnCreate gives the manager the window's
 * backend, registers this object as filter and notifier and attaches the control tree;
 * OnFinalMessage takes those connections apart. In between, HandleMessage offers each message to
 * one handler after another until one claims it. Minimise, maximise and restore clicks are sent
 * back as WM_SYSCOMMAND, so they pass through OnSysCommand like the system's own commands. A
 * handler may destroy the object, so its members are used afterwards only once the handle is shown
 * to still lead to it.
 */
#include "uikit/WindowImplBase.h"

#include "platform/Trace.h"
#include "uikit/UIButton.h"
#include "uikit/UIControl.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIWindowScreen.h"

namespace DuiLib {

DUI_BEGIN_MESSAGE_MAP(WindowImplBase, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

WindowImplBase::WindowImplBase() { RegisterWindowControls(); }

WindowImplBase::~WindowImplBase() = default;

// Without CS_DBLCLKS a window class gets a second plain press instead of WM_LBUTTONDBLCLK.
UINT WindowImplBase::GetClassStyle() const { return CS_DBLCLKS; }

// Null means no control for this tag; a subclass with its own tags overrides this.
CControlUI* WindowImplBase::CreateControl(LPCTSTR) { return nullptr; }

// The skin draws the caption and frame, so the system's are masked out. WS_CAPTION contains
// WS_BORDER, so the thin border goes too.
LONG WindowImplBase::GetStyle() { return static_cast<LONG>(CWindowWnd::GetStyle() & ~(WS_CAPTION | WS_THICKFRAME)); }

void WindowImplBase::OnFinalMessage(HWND) {
  m_pm.RemoveMessageFilter(this);
  m_pm.RemoveNotifier(this);
  // The root can be null here, for example when OnCreate failed before AttachDialog.
  if (m_pm.GetRoot() != nullptr) m_pm.ReapObjects(m_pm.GetRoot());
  // The window's backend goes with the window; a manager that outlives it (an object its opener
  // keeps) must not draw through it when every manager is told a new DPI.
  const CDuiString name = m_pm.GetName();
  m_pm.Init(nullptr, nullptr, name);
}

void WindowImplBase::Notify(TNotifyUI& msg) { NotifyPump(msg); }

void WindowImplBase::OnClick(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  // A copy of the name, because the action below may destroy the sender along with its window.
  const CDuiString name = msg.pSender->GetName();
  if (name.CompareNoCase(L"closebtn") == 0) {
    Close(0);
    return;
  }
  if (name.CompareNoCase(L"minbtn") == 0) {
    // Sent as a system command rather than done directly, so that OnSysCommand sees any change of
    // the maximised state and can swap the buttons.
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return;
  }
  if (name.CompareNoCase(L"maxbtn") == 0) {
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    return;
  }
  if (name.CompareNoCase(L"restorebtn") == 0) SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM wParam) {
  if (wParam == VK_RETURN) return FALSE;
  if (wParam == VK_ESCAPE) {
    Close(0);
    return TRUE;
  }
  return FALSE;
}

// The filter entry point, reached through AddMessageFilter; its flag is a bool, unlike the BOOL of
// the On... handlers. The flag is only ever set, not cleared, so a Return that
// ResponseDefaultKeyEvent leaves unused travels on.
LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
  if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    if (ResponseDefaultKeyEvent(wParam)) bHandled = true;
  }
  return 0;
}

LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  // Handlers are entered with bHandled TRUE, so passing a message on takes an explicit FALSE. The
  // other handlers below that do only this are plain hooks for subclasses, and an override that
  // leaves the flag alone swallows the message.
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  // A minimised window leaves the message to the later steps, and the value returned below is then
  // discarded. Otherwise the message ends here, which keeps the default handling from painting a
  // system caption over the skin.
  if (IsIconic()) bHandled = FALSE;
  // On deactivation (wParam 0) TRUE lets the change proceed; on activation the system ignores the
  // result.
  return wParam == 0 ? TRUE : FALSE;
}

// bHandled stays TRUE, so the default calculation is skipped and the client area covers the whole
// window, leaving no room for a system frame.
LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (info == nullptr) {
    bHandled = FALSE;
    return 0;
  }
  const SIZE minSize = m_pm.GetMinInfo();
  const SIZE maxSize = m_pm.GetMaxInfo();
  // Zero means no limit, and each axis stands alone: a minimum of 400 by 0 sets only the width and
  // keeps the height the system proposed.
  if (minSize.cx > 0) info->ptMinTrackSize.x = minSize.cx;
  if (minSize.cy > 0) info->ptMinTrackSize.y = minSize.cy;
  if (maxSize.cx > 0) info->ptMaxTrackSize.x = maxSize.cx;
  if (maxSize.cy > 0) info->ptMaxTrackSize.y = maxSize.cy;
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  // Copied while the object is certainly alive; after DefaultMessage, GetHWND could be a call on a
  // deleted object.
  const HWND hWnd = GetHWND();
  const bool wasZoomed = IsZoomed();
  bHandled = TRUE;
  const LRESULT result = DefaultMessage(uMsg, wParam, lParam);
  // The close command may have destroyed the window and its object with it.
  if (CWindowWnd::FromHandle(hWnd) != this || wasZoomed == IsZoomed()) return result;
  // The caption buttons follow the maximised state.
  CControlUI* maxBtn = m_pm.FindControl(L"maxbtn");
  // Maximising from the normal state turns wasZoomed false into IsZoomed true, so "maxbtn" hides
  // and "restorebtn" shows; restoring does the reverse. A skin may lack either button.
  CControlUI* restoreBtn = m_pm.FindControl(L"restorebtn");
  if (maxBtn != nullptr) maxBtn->SetVisible(!IsZoomed());
  if (restoreBtn != nullptr) restoreBtn->SetVisible(IsZoomed());
  return result;
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  // Has to precede the builder, which receives this manager while it creates the controls.
  m_pm.Init(GetHWND(), GetBackend(), GetManagerName());
  if (IWindowBackend* backend = GetBackend()) {
    const HWND hWnd = GetHWND();
    // Captures the handle and not this, so input arriving late is addressed by handle instead of
    // through a pointer to an object that may be gone.
    backend->SetInputSink([hWnd](UINT m, WPARAM w, LPARAM l) { return ::SendMessage(hWnd, m, w, l); });
  }
  m_pm.AddMessageFilter(this);
  CDialogBuilder builder;
  CDuiString skin = GetSkinFolder();
  skin.Append(GetSkinFile().GetData());
  CControlUI* root = builder.Create(skin.GetData(), nullptr, this, &m_pm);
  if (root == nullptr) {
    Trace(L"window: skin %ls not built: %ls\n", skin.GetData(), builder.GetLastErrorMessage().GetData());
    // -1 from WM_CREATE makes the window's creation fail. The filter is already registered at this
    // point; OnFinalMessage removes it.
    return -1;
  }
  m_pm.AttachDialog(root);
  m_pm.AddNotifier(this);
  m_bSkinBuilt = true;
  // The skin's size is the window's size unless the creator gave one.
  const SIZE init = m_pm.GetInitSize();
  if (init.cx > 0 && init.cy > 0) {
    const RECT rc = GetWindowRect();
    MoveWindow(RECT{rc.left, rc.top, rc.left + init.cx, rc.top + init.cy});
  }
  // The caption rectangle comes from the skin, so it can be passed on only after the build.
  ScreenOf(GetHWND()).SetCaptionArea(GetHWND(), m_pm.GetCaptionRect());
  // Last, so that a subclass finds its controls attached and notifications connected.
  InitWindow();
  return 0;
}

LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

// Sees each message that the first handler did not claim; an override sets bHandled to TRUE to
// stop it here.
LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const HWND hWnd = GetHWND();
  LRESULT lRes = 0;
  // TRUE by default, so a case whose handler does not touch the flag counts as handled; the
  // default branch clears it for messages without a handler.
  BOOL bHandled = TRUE;
  switch (uMsg) {
    case WM_CREATE:
      lRes = OnCreate(uMsg, wParam, lParam, bHandled);
      break;
    case WM_CLOSE:
      lRes = OnClose(uMsg, wParam, lParam, bHandled);
      break;
    case WM_DESTROY:
      lRes = OnDestroy(uMsg, wParam, lParam, bHandled);
      break;
    case WM_NCACTIVATE:
      lRes = OnNcActivate(uMsg, wParam, lParam, bHandled);
      break;
    case WM_NCCALCSIZE:
      lRes = OnNcCalcSize(uMsg, wParam, lParam, bHandled);
      break;
    case WM_NCPAINT:
      lRes = OnNcPaint(uMsg, wParam, lParam, bHandled);
      break;
    case WM_NCHITTEST:
      lRes = OnNcHitTest(uMsg, wParam, lParam, bHandled);
      break;
    case WM_GETMINMAXINFO:
      lRes = OnGetMinMaxInfo(uMsg, wParam, lParam, bHandled);
      break;
    case WM_MOUSEWHEEL:
      lRes = OnMouseWheel(uMsg, wParam, lParam, bHandled);
      break;
    case WM_SIZE:
      lRes = OnSize(uMsg, wParam, lParam, bHandled);
      break;
    case WM_CHAR:
      lRes = OnChar(uMsg, wParam, lParam, bHandled);
      break;
    case WM_SYSCOMMAND:
      lRes = OnSysCommand(uMsg, wParam, lParam, bHandled);
      break;
    case WM_KEYDOWN:
      lRes = OnKeyDown(uMsg, wParam, lParam, bHandled);
      break;
    case WM_KILLFOCUS:
      lRes = OnKillFocus(uMsg, wParam, lParam, bHandled);
      break;
    case WM_SETFOCUS:
      lRes = OnSetFocus(uMsg, wParam, lParam, bHandled);
      break;
    case WM_LBUTTONUP:
      lRes = OnLButtonUp(uMsg, wParam, lParam, bHandled);
      break;
    case WM_LBUTTONDOWN:
      lRes = OnLButtonDown(uMsg, wParam, lParam, bHandled);
      break;
    case WM_MOUSEMOVE:
      lRes = OnMouseMove(uMsg, wParam, lParam, bHandled);
      break;
    case WM_MOUSEHOVER:
      lRes = OnMouseHover(uMsg, wParam, lParam, bHandled);
      break;
    default:
      bHandled = FALSE;
      break;
  }
  // Any step may destroy the window, and a window may delete itself then: the object is only
  // touched while its handle still leads to it.
  if (bHandled) return lRes;
  if (CWindowWnd::FromHandle(hWnd) != this) return 0;

  // bHandled is FALSE on entry, and the first handler's result is overwritten. An unclaimed
  // WM_MOUSEWHEEL, for instance, passes OnMouseWheel, this hook and the paint manager, and ends in
  // DefaultMessage.
  lRes = HandleCustomMessage(uMsg, wParam, lParam, bHandled);
  if (bHandled) return lRes;
  if (CWindowWnd::FromHandle(hWnd) != this) return 0;

  if (m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  if (CWindowWnd::FromHandle(hWnd) != this) return 0;
  return DefaultMessage(uMsg, wParam, lParam);
}

}  // namespace DuiLib
