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
  // The routing tables choose the operation; the kit's pump runs unless the routing ends there.
  if (!m_routing.Route(msg)) return;
  WindowImplBase::Notify(msg);
}

void CMainWnd::OnItemActivate(TNotifyUI& msg) { m_routing.OnItemActivate(msg); }

void CMainWnd::OnSetFocusNotify(TNotifyUI& msg) { m_routing.OnSetFocusNotify(msg); }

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
  if (uMsg == UWM_LIGHT_SYNC_CHANGED) {
    UpdateLightSyncWorker();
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
  if (uMsg == WM_TIMER && wParam == TIMER_SHOW_FALLBACK) {
    OnTimer(wParam);
    return 0;
  }
  if (uMsg == WM_DESTROY) {
    m_forwarders.SetKeyHook(false);  // the key capture never outlives the window
    Trace(L"退出测试");
    m_forwarders.StopWorkerThreads();  // the workers, then the recorder
    platform::PostQuitMessage(0);
    return 0;
  }
  // Everything else: activation, power, hook and game messages, the private messages, copy-data,
  // the window's own timers.
  return m_messages.OnWindowMessage(uMsg, wParam, lParam, bHandled);
}

void CMainWnd::OnTimer(UINT_PTR id) {
  ::KillTimer(m_hWnd, id);
  if (id == TIMER_SHOW_FALLBACK) {
    // The scan's first pass is late (a slow or failing listing): the user still gets the window.
    Trace(L"main window: first scan pass late, window shown\n");
    BringToFront();
  }
}
