// The notifications and window messages the main window handles so far: start-up, the device
// list's own controls, the scan's reports, the entries' online reports and activation.
#include "app/MainWnd.h"

#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "panels/DeviceOptionUI.h"
#include "platform/Trace.h"

using namespace DuiLib;

static_assert(CDeviceOptionUI::kDeviceOnlineMessage == UWM_DEVICE_ONLINE, "the entries report on the window's message");

void CMainWnd::Notify(TNotifyUI& msg) {
  const CDuiString name = msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
  if (msg.sType == DUI_MSGTYPE_WINDOWINIT) {
    OnWindowInit();
  } else if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && name == L"device_select") {
    OnDeviceOptionSelected();
  } else if (msg.sType == DUI_MSGTYPE_CLICK && name == L"device_select_prev") {
    SelectPrevDevice();
  } else if (msg.sType == DUI_MSGTYPE_CLICK && name == L"device_select_next") {
    SelectNextDevice();
  }
  WindowImplBase::Notify(msg);
}

void CMainWnd::OnItemActivate(TNotifyUI&) {}

void CMainWnd::OnSetFocusNotify(TNotifyUI&) {}

LRESULT CMainWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  return OnWindowMessage(uMsg, wParam, lParam, bHandled);
}

LRESULT CMainWnd::OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = TRUE;
  // Arrivals and removals are handled whatever the power state: the scan has already claimed or
  // freed the row, so dropping one would lose the device until it is plugged in again.
  if (uMsg == UWM_DEVICE_ARRIVED) {
    OnDeviceArrived(static_cast<unsigned>(wParam));
    return 0;
  }
  if (uMsg == UWM_DEVICE_REMOVED) {
    OnDeviceRemoved(static_cast<unsigned>(wParam));
    return 0;
  }
  if (uMsg == UWM_DEVICE_ONLINE) {
    OnDeviceOnline(wParam, lParam);
    return 0;
  }
  if (g_activateMsg != 0 && uMsg == g_activateMsg) {
    if (lParam == 0) m_firstPassSeen = true;
    ::KillTimer(m_hWnd, TIMER_SHOW_FALLBACK);
    // Settles the list's state ("No_device_Link", the layouts) without touching an entry.
    ShowDeviceOption(-1, false, false);
    BringToFront();
    return 0;
  }
  if (uMsg == WM_TIMER && (wParam == TIMER_SHOW_FALLBACK || wParam == TIMER_STARTUP_LAYOUT)) {
    OnTimer(wParam);
    return 0;
  }
  if (uMsg == WM_DESTROY) {
    Trace(L"退出测试");
    StopWorkerThreads();
    platform::PostQuitMessage(0);
    return 0;
  }
  bHandled = FALSE;
  return 0;
}

void CMainWnd::OnTimer(UINT_PTR id) {
  ::KillTimer(m_hWnd, id);
  if (id == TIMER_SHOW_FALLBACK) {
    // The scan's first pass is late (a slow or failing listing): the user still gets the window.
    Trace(L"main window: first scan pass late, window shown\n");
    BringToFront();
  }
}
