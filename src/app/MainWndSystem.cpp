// The system settings of the selected page: the page takes the control's state into its
// settings, then the profile is saved and, for the settings the device holds, its
// configuration block written.
#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "device/MorvantaUSBDevice.h"

#include <cwchar>

using SystemControl = CMorvantaUSBDevice::SystemControl;
using SystemApply = CMorvantaUSBDevice::SystemApply;

namespace {

struct NamedSystemControl {
  const wchar_t* name;
  SystemControl control;
};

constexpr NamedSystemControl kOptions[] = {
    {L"winlockflag_option", SystemControl::WinLock},
    {L"wflag_option", SystemControl::WFlag},
    {L"6flag_option", SystemControl::SixKey},
};

bool FindControl(const DuiLib::TNotifyUI& msg, SystemControl& control) {
  if (msg.pSender == nullptr) return false;
  const CDuiString name = msg.pSender->GetName();
  for (const NamedSystemControl& row : kOptions) {
    if (std::wcscmp(name.GetData(), row.name) == 0) {
      control = row.control;
      return true;
    }
  }
  if (std::wcscmp(name.GetData(), L"repeat_rate_slider") == 0) {
    control = SystemControl::RepeatRate;
    return true;
  }
  return false;
}

}  // namespace

void CMainWndForwarders::ApplySystemControl(int control, int index) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  const SystemApply apply = device->OnSystemControl(static_cast<SystemControl>(control), index);
  if (apply == SystemApply::Nothing) return;
  device->SaveDeviceProfile();
  if (apply == SystemApply::SaveAndWrite) device->WriteConfigBlock(0, 0, 1, g_screenWidth, g_screenHeight);
}

void CMainWndForwarders::OnPollingRateSelected(int rate) { ApplySystemControl(static_cast<int>(SystemControl::PollingRate), rate); }

void CMainWndForwarders::OnRepeatDelaySelected(int delay) { ApplySystemControl(static_cast<int>(SystemControl::RepeatDelay), delay); }

// The mouse's pointer and scroll controls share these routes; only the keyboard's controls are
// applied here.
void CMainWndForwarders::OnSystemOptionChanged(DuiLib::TNotifyUI& msg) {
  SystemControl control{};
  if (FindControl(msg, control)) ApplySystemControl(static_cast<int>(control), 0);
}

void CMainWndForwarders::OnSystemSliderChanged(DuiLib::TNotifyUI& msg) {
  SystemControl control{};
  if (FindControl(msg, control)) ApplySystemControl(static_cast<int>(control), 0);
}

void CMainWndForwarders::ClearRepeatInput() {
  if (CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice()) device->ClearRepeatInput();
}
