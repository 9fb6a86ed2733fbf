/*
 * Supplies the window handling the small dialogs share: messages arrive through the overrides, and
 * the derived dialog calls the helpers for DPI and caption buttons itself.
 */
#include "app/SubWindowBase.h"

#include "app/MsgWnd.h"
#include "platform/Trace.h"

using namespace DuiLib;

LRESULT CSubWindowBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  if (wParam == SC_CLOSE) {
    bHandled = TRUE;
    Close(0);
    return 0;
  }
  // The kit's default processing keeps "maxbtn" and "restorebtn" in step with the state.
  return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
}

LRESULT CSubWindowBase::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  return OnWindowMessage(uMsg, wParam, lParam, bHandled);
}

void CSubWindowBase::FollowDpiChange(WPARAM wParam, LPARAM lParam) {
  // The DPI comes first, so that the pictures are reset and the layout is redone for the new
  // value.
  m_pm.SetDPI(LOWORD(wParam));
  m_pm.ResetDPIAssets();
  if (const auto* r = reinterpret_cast<const RECT*>(lParam)) {
    SetWindowPos(nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (m_pm.GetRoot() != nullptr) m_pm.GetRoot()->NeedUpdate();
}

// Call it once the skin is loaded, since the lookup goes through m_pm; test a pointer before using
// it, as a skin may lack the button.
void CSubWindowBase::FindCaptionButtons() {
  m_closeBtn = m_pm.FindControl(L"closebtn");
  m_maxBtn = m_pm.FindControl(L"maxbtn");
  m_restoreBtn = m_pm.FindControl(L"restorebtn");
  m_minBtn = m_pm.FindControl(L"minbtn");
  m_menuBtn = m_pm.FindControl(L"menubtn");
  m_laterBtn = m_pm.FindControl(L"laterbtn");
}

int CSubWindowBase::SupportedDpiOr96(int dpi) {
  if (CMsgWnd::IsSupportedDpi(dpi)) return dpi;
  Trace(L"SET_WND DPI SET ERROR\n");
  return 96;
}
