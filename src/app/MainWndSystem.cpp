// The system settings of the selected page: the page takes the control's state into its
// settings, then the profile is saved and, for the settings the device holds, its
// configuration block written. Also the mouse page's settings tab.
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
    {L"pointer_precision_check", SystemControl::PointerPrecision},
    {L"scrolls_page_check", SystemControl::PageScroll},
};

constexpr NamedSystemControl kSliders[] = {
    {L"repeat_rate_slider", SystemControl::RepeatRate},
    {L"pointer_speed_slider", SystemControl::PointerSpeed},
    {L"scroll_speed_slider", SystemControl::ScrollSpeed},
    {L"double_click_slider", SystemControl::DoubleClick},
};

template <size_t N>
bool FindIn(const NamedSystemControl (&rows)[N], const CDuiString& name, SystemControl& control) {
  for (const NamedSystemControl& row : rows) {
    if (std::wcscmp(name.GetData(), row.name) == 0) {
      control = row.control;
      return true;
    }
  }
  return false;
}

bool FindOption(const DuiLib::TNotifyUI& msg, SystemControl& control) {
  return msg.pSender != nullptr && FindIn(kOptions, msg.pSender->GetName(), control);
}

bool FindSlider(const DuiLib::TNotifyUI& msg, SystemControl& control) {
  return msg.pSender != nullptr && FindIn(kSliders, msg.pSender->GetName(), control);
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

// The keyboard's and the mouse's controls share these routes; the selected page takes the ones
// it has and answers Nothing for the others.
void CMainWndForwarders::OnSystemOptionChanged(DuiLib::TNotifyUI& msg) {
  SystemControl control{};
  if (FindOption(msg, control)) ApplySystemControl(static_cast<int>(control), 0);
}

void CMainWndForwarders::OnSystemSliderChanged(DuiLib::TNotifyUI& msg) {
  SystemControl control{};
  if (FindSlider(msg, control)) ApplySystemControl(static_cast<int>(control), 0);
}

void CMainWndForwarders::SelectMouseSettingsTab(int tab) {
  if (CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice()) device->SelectSettingsTab(tab);
}

void CMainWndForwarders::ClearRepeatInput() {
  if (CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice()) device->ClearRepeatInput();
}
