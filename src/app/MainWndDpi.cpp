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

// The colour picker for a stage's colour option, on a page with DPI stages only; a confirmed
// colour goes into the option and the stage, then the profile and the configuration block.
void CMainWndForwarders::PickDpiStageColour(int stage) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  std::uint32_t start = 0;
  if (device == nullptr || !device->GetDpiStageOptionColour(stage, start)) return;
  DWORD chosen = 0;
  if (!RunColourPicker(start, chosen)) return;
  if (!device->ApplyDpiStageColour(stage, chosen)) return;
  device->SaveDeviceProfile();
  device->WriteConfigBlock(0, 0, 1, g_screenWidth, g_screenHeight);
}
