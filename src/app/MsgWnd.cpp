/*
 * Shows one modal question or notice and turns the button pressed into a number. ShowMessageBox
 * creates the box on the heap, fills it through the setters and runs the modal loop; OnClick ends
 * that loop with Close(1) or Close(0), which becomes the return value. The setters look up
 * controls in the loaded skin, so they have an effect only after Create. The box deletes itself in
 * OnFinalMessage and must not be touched once ShowModal has returned.
 */
#include "app/MsgWnd.h"

#include "platform/Trace.h"
#include "uikit/UIControl.h"

using namespace DuiLib;

DUI_BEGIN_MESSAGE_MAP(CMsgWnd, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

bool CMsgWnd::IsSupportedDpi(int dpi) {
  // These are the scales from 50% to 200% in steps of 25%, with 96 as 100%; 120, for example, is
  // 125%.
  switch (dpi) {
    case 48: case 72: case 96: case 120: case 144: case 168: case 192:
      return true;
    default:
      return false;
  }
}

void CMsgWnd::InitWindow() { m_closeBtn = m_pm.FindControl(L"closebtn"); }

// The base class finishes first because delete this ends the object's life; no member may be used
// after it. This also means the box must be created with new.
void CMsgWnd::OnFinalMessage(HWND hWnd) {
  WindowImplBase::OnFinalMessage(hWnd);
  delete this;
}

void CMsgWnd::SetTitle(const CDuiString& title) {
  if (title.IsEmpty()) return;
  CControlUI* label = m_pm.FindControl(L"MessageTitle");
  if (label == nullptr) return;
  label->SetText(title);
}

void CMsgWnd::SetMessageText(const CDuiString& text, bool isKey) {
  // Empty text returns before the key flag is touched, so the label keeps both its wording and its
  // way of reading it.
  if (text.IsEmpty()) return;
  CControlUI* label = m_pm.FindControl(L"MessageText");
  if (label == nullptr) return;
  label->SetResourceText(isKey);
  label->SetText(text);
}

void CMsgWnd::SetButtons(int mode) {
  if (mode != 0 && mode != 1) return;
  CControlUI* confirm = m_pm.FindControl(L"confirm_btn");
  CControlUI* cancel = m_pm.FindControl(L"cancel_btn");
  // The buttons are handled separately, so a skin without one of them still gets the other set.
  if (confirm != nullptr) confirm->SetVisible(true);
  if (cancel != nullptr) cancel->SetVisible(mode == 1);
}

void CMsgWnd::SetDpi(int dpi) {
  // A box at 144 asked for 100 drops to 96 and is rescaled; a box already at 96 only writes the
  // trace line.
  if (dpi == m_dpi) return;
  if (IsSupportedDpi(dpi)) {
    m_dpi = dpi;
  } else {
    Trace(L"MSG_WND DPI SET ERROR\n");
    if (m_dpi == 96) return;  // already at the fallback: nothing to apply
    m_dpi = 96;
  }
  m_pm.SetDPI(m_dpi);
}

void CMsgWnd::OnClick(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  // The close button is matched by the pointer found in InitWindow. If the skin has none, that
  // pointer is null and cannot match, because a null sender has already returned.
  if (msg.pSender == m_closeBtn) {
    Close(0);
    return;
  }
  const CDuiString name = msg.pSender->GetName();
  if (name.CompareNoCase(L"confirm_btn") == 0) {
    Close(1);
    return;
  }
  if (name.CompareNoCase(L"cancel_btn") == 0) Close(0);
}

LRESULT CMsgWnd::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  // Every system command has its default processing: SC_CLOSE closes the box with 0.
  return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
}

LRESULT CMsgWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  return OnWindowMessage(uMsg, wParam, lParam, bHandled);
}

LRESULT CMsgWnd::OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  // The message stays marked as unhandled even after the work below, so further processing still
  // takes place.
  bHandled = FALSE;
  if (uMsg != WM_DPICHANGED) return 0;
  m_pm.SetDPI(LOWORD(wParam));
  m_pm.ResetDPIAssets();
  // With WM_DPICHANGED, lParam points to the window rectangle Windows suggests for the new DPI.
  // The scale is switched first, so the new size is laid out with it.
  const auto* rect = reinterpret_cast<const RECT*>(lParam);
  if (rect != nullptr) {
    SetWindowPos(nullptr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (m_pm.GetRoot() != nullptr) m_pm.GetRoot()->NeedUpdate();
  return 0;
}

int ShowMessageBox(HWND parent, LPCTSTR title, LPCTSTR text, int dpi, bool isKey, int buttons) {
  auto* box = new CMsgWnd;
  // A failed Create answers 0, the same as cancel, so a caller never takes it for a confirmation.
  if (box->Create(parent, L"msgwnd", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW) == nullptr) {
    delete box;
    return 0;
  }
  box->SetTitle(CDuiString(title != nullptr ? title : L""));
  box->SetMessageText(CDuiString(text != nullptr ? text : L""), isKey);
  box->SetDpi(dpi);
  box->SetButtons(buttons);
  // Centring comes after SetDpi, so that it works with the box at its final scale.
  box->CenterWindow();
  // The box deletes itself at its final message; it is not touched after the loop.
  return static_cast<int>(box->ShowModal());
}
