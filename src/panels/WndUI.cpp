/*
 * Routes each change of position, visibility or hosted window into FollowControl, which recomputes
 * everything from the control's current state. The overrides call the base class first, because
 * FollowControl reads the rectangle and visibility that the base has just stored.
 */
#include "panels/WndUI.h"

#include <cwchar>

#include "platform/Window.h"
#include "uikit/UIManager.h"
#include "uikit/UIWindow.h"

DuiLib::CControlUI* CWndUI::CreateWndUI() { return new CWndUI; }

LPCTSTR CWndUI::GetClass() const { return L"Wnd"; }

void* CWndUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"Wnd") == 0) return this;
  return DuiLib::CControlUI::GetInterface(pstrName);
}

void CWndUI::Attach(HWND hWnd) {
  m_hWnd = hWnd;
  FollowControl();
}

void CWndUI::SetPos(RECT rc, bool bNeedInvalidate) {
  DuiLib::CControlUI::SetPos(rc, bNeedInvalidate);
  FollowControl();
}

void CWndUI::SetVisible(bool bVisible) {
  DuiLib::CControlUI::SetVisible(bVisible);
  FollowControl();
}

void CWndUI::SetInternVisible(bool bVisible) {
  DuiLib::CControlUI::SetInternVisible(bVisible);
  FollowControl();
}

void CWndUI::FollowControl() {
  // The handle is kept after its window is gone, so it is tested on every use.
  if (m_hWnd == nullptr || !platform::IsWindow(m_hWnd)) return;
  DuiLib::CWindowWnd* hosted = DuiLib::CWindowWnd::FromHandle(m_hWnd);
  if (hosted == nullptr) return;
  if (m_pManager != nullptr) {
    RECT rc = m_rcItem;
    const HWND paintWnd = m_pManager->GetPaintWindow();
    // A window with another parent needs screen coordinates: with the host at left 200, a control
    // at left 10 puts it at 210. Width and height are unaffected.
    if (hosted->GetParent() != paintWnd) {
      if (const DuiLib::CWindowWnd* host = DuiLib::CWindowWnd::FromHandle(paintWnd); host != nullptr) {
        const RECT at = host->GetWindowRect();
        rc.left += at.left;
        rc.right += at.left;
        rc.top += at.top;
        rc.bottom += at.top;
      }
    }
    hosted->SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                         SWP_NOACTIVATE | SWP_NOZORDER);
  }
  hosted->ShowWindow(IsVisible(), false);
}
