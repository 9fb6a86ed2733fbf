#include "app/AboutWnd.h"

#include "app/PrivateMessages.h"
#include "uikit/UIControl.h"

using namespace DuiLib;

DUI_BEGIN_MESSAGE_MAP(CAboutWnd, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_SELECTCHANGED, OnSelectChanged)
DUI_ON_MSGTYPE(DUI_MSGTYPE_ITEMSELECT, OnItemSelect)
DUI_END_MESSAGE_MAP()

void CAboutWnd::InitWindow() {
  FindCaptionButtons();
}

void CAboutWnd::OnFinalMessage(HWND hWnd) {
  // The opener owns the object.
  WindowImplBase::OnFinalMessage(hWnd);
}

void CAboutWnd::SetVersionText(const CDuiString& version) {
  CControlUI* probe = m_pm.FindControl(L"text_test");
  CControlUI* label = m_pm.FindControl(L"software_ver_label");
  if (probe == nullptr || label == nullptr) return;
  probe->SetResourceText(true);
  probe->SetText(L"software_rev_text");
  CDuiString text = probe->GetText();
  text += version;
  label->SetResourceText(false);
  label->SetText(text);
}

void CAboutWnd::OnClick(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  if (msg.pSender == m_closeBtn) {
    Close(0);
    return;
  }
  if (msg.pSender == m_minBtn) {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return;
  }
  if (msg.pSender == m_maxBtn) {
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    return;
  }
  if (msg.pSender == m_restoreBtn) SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  // "menubtn" and "homepage_btn" do nothing.
}

void CAboutWnd::OnSelectChanged(TNotifyUI&) {}

void CAboutWnd::OnItemSelect(TNotifyUI&) {}

LRESULT CAboutWnd::OnWindowMessage(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  if (uMsg != UWM_LANGUAGE_CHANGED) return 0;
  m_pm.Invalidate();
  if (m_pm.GetRoot() != nullptr) m_pm.GetRoot()->NeedUpdate();
  m_pm.NeedUpdate();
  return 0;
}
