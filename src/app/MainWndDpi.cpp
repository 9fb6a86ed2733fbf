// The DPI stage controls of the selected page: the page takes the control's value into its
// stages, then the profile is saved and the device's configuration block written.
#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "device/MorvantaUSBDevice.h"

using DpiStageControl = CMorvantaUSBDevice::DpiStageControl;

void CMainWndForwarders::ApplyDpiStageControl(int control, int stage) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  if (!device->OnDpiStageControl(static_cast<DpiStageControl>(control), stage)) return;
  device->SaveDeviceProfile();
  device->WriteConfigBlock(0, 0, 1, g_screenWidth, g_screenHeight);
}

void CMainWndForwarders::OnDpiStageEnabled(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Enabled), stage); }
void CMainWndForwarders::OnDpiStageSelected(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Selected), stage); }
void CMainWndForwarders::OnDpiSliderChanged(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Slider), stage); }
void CMainWndForwarders::OnDpiSliderMoved(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Slider), stage); }
void CMainWndForwarders::OnDpiEditDone(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Edit), stage); }
