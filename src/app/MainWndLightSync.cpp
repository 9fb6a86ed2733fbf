// The synchronised lighting driven from the main window: the selected device's lighting is
// copied to every connected device, which then follow one effect rendered by the light-sync
// worker; leaving the multi-device mode ends it for every device.
#include <vector>

#include "app/LightSync.h"
#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKind.h"
#include "panels/LightControlUI.h"

namespace {

// The kinds in the order the copy visits them, and in the order the worker paints them.
constexpr int kCopyOrder[] = {kDeviceKindKeyboard, kDeviceKindMouse, kDeviceKindMousePad, kDeviceKindHeadset};
constexpr int kPaintOrder[] = {kDeviceKindMouse, kDeviceKindMousePad, kDeviceKindHeadset, kDeviceKindKeyboard};

}  // namespace

void CMainWndForwarders::CopyLightModeToAll() {
  CMorvantaUSBDevice* source = m_wnd.GetSelectedDevice();
  if (source == nullptr) return;
  LightInfoRecord rec = source->LightInfoSnapshot();
  const int type = SyncTypeOfMode(source->GetDeviceKind(), rec.Mode());
  if (type < 0) return;
  LightSyncState state;
  state.effectType = static_cast<std::uint8_t>(type);
  state.brightness = rec.Brightness();
  state.speed = rec.Speed();
  state.direction = rec.Direction();
  state.multiColour = rec.MultiColour();
  state.red = rec.Red();
  state.green = rec.Green();
  state.blue = rec.Blue();
  m_wnd.m_lightSync.SetState(state);

  for (int kind : kCopyOrder) {
    const int mode = SyncModeOfType(kind, type);
    if (mode < 0) continue;
    rec.bytes[0] = static_cast<std::uint8_t>(mode);
    for (CMorvantaUSBDevice* page : m_wnd.PagesOf(kind)) {
      if (page->CommandTransport().IsOpen() == 0) continue;
      page->SetLightSynced(true);
      if (CLightControlUI* panel = page->GetLightPanel()) panel->ShowLightInfo(rec.Word(0), rec.Word(1), rec.Word(2), rec.Word3());
      page->SetLightSettings(rec.Word(0), rec.Word(1), rec.Word(2), rec.Word3());
      page->SaveDeviceProfile();
      page->ApplyProfileLighting();
      page->WriteConfigBlock(0, 0, 1, g_screenWidth, g_screenHeight);
    }
  }
  std::vector<CMorvantaUSBDevice*> devices;
  for (int kind : kPaintOrder) {
    const std::vector<CMorvantaUSBDevice*>& pages = m_wnd.PagesOf(kind);
    devices.insert(devices.end(), pages.begin(), pages.end());
  }
  m_wnd.m_lightSync.SetDevices(std::move(devices));
  m_wnd.UpdateLightSyncWorker();
}

void CMainWnd::SetMultiDeviceMode(bool multi) {
  m_multiDeviceMode = multi;
  for (int kind : kCopyOrder) {
    for (CMorvantaUSBDevice* page : PagesOf(kind)) {
      if (CLightControlUI* panel = page->GetLightPanel()) panel->SetMultiDeviceMode(multi);
      if (!multi) page->SetLightSynced(false);
    }
  }
  UpdateLightSyncWorker();
}
