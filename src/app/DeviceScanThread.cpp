// The scan's worker thread. It never touches a control: every change goes to the owner window
// as a synchronous message, so the window handles the row while the scan waits.
#include <algorithm>

#include "app/DeviceScan.h"
#include "app/PrivateMessages.h"
#include "platform/Trace.h"
#include "platform/Window.h"

namespace {

// Sends one message per row; false once the worker is being stopped (its sends are cancelled).
bool SendRows(HWND owner, UINT msg, const std::vector<int>& rows) {
  for (int index : rows) {
    ::SendMessage(owner, msg, static_cast<WPARAM>(index), 0);
    if (platform::CurrentWorkerStopping()) {
      return false;
    }
  }
  return true;
}

}  // namespace

unsigned DeviceScanThreadProc(platform::ThreadParam* param) {
  if (param == nullptr || param->stopEvent == nullptr || param->user == nullptr) {
    return 1;
  }
  auto* scan = static_cast<CDeviceScan*>(param->user);
  bool firstPass = true;
  DWORD retryMs = 1;  // a timed wait before the first pass and after a failed listing
  for (;;) {
    // A failed listing is tried again after the plain interval: no notice would come for it.
    const bool due = retryMs != 0 ? platform::WaitForSingleObject(*param->stopEvent, retryMs) == WAIT_TIMEOUT
                                  : scan->WaitForNextPass(*param->stopEvent);
    if (!due) {
      Trace(L"抓取设备线程设定退出");
      return 0;
    }
    // Each arrival is handled by the window before the next interface is bound.
    const ScanPassResult pass = scan->RunPass([param](int row) {
      return SendRows(param->owner, UWM_DEVICE_ARRIVED, std::vector<int>{row});
    });
    if (pass.stopped) {
      return 0;
    }
    retryMs = 0;
    if (!pass.enumerated) {
      // Discovery goes on: the next pass lists again.
      Trace(L"枚举HID设备失败，下次重试\n");
      retryMs = std::max<DWORD>(1, scan->IntervalMs());
    }
    if (firstPass) {
      // Shown even when the first listing failed, so the window always appears.
      firstPass = false;
      ::PostMessage(param->owner, scan->ActivateMessage(), 0, 0);
    }
    if (!SendRows(param->owner, UWM_DEVICE_REMOVED, pass.removed)) {
      return 0;
    }
  }
}
