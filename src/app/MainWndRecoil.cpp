// The main window's side of the recoil editor: each control reaches the selected mouse's recoil
// editor, and does nothing (no file dialog either) when the selected device is not a mouse.
#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "device/MorvantaUSBDevice.h"
#include "mouse/MorvantaMouseDevice.h"
#include "panels/DeviceKind.h"
#include "panels/ShootControlUI.h"
#include "platform/FileDialog.h"

namespace {

// Import and export share this filter, so an exported file is listed again by the open dialog.
const platform::FileFilter kShootFilter{L"Shoot Files(*.shoot)", L"*.shoot;"};

// The static_cast checks nothing at run time, so the kind test and the interface name must both
// stand for CMorvantaMouseDevice. Null means no device or another kind, or comes from GetInterface
// itself.
CMorvantaMouseDevice* SelectedMouse(CMainWnd& wnd) {
  CMorvantaUSBDevice* device = wnd.GetSelectedDevice();
  if (device == nullptr || device->GetDeviceKind() != kDeviceKindMouse) return nullptr;
  return static_cast<CMorvantaMouseDevice*>(device->GetInterface(L"MorvantaMouseDevice"));
}

// Looked up anew for each notification and not kept, so the next event after a device change
// reaches the new mouse's panel.
CShootControlUI* SelectedShootPanel(CMainWnd& wnd) {
  CMorvantaMouseDevice* mouse = SelectedMouse(wnd);
  return mouse != nullptr ? mouse->GetShootPanel() : nullptr;
}

}  // namespace

// SelectGun comes first because LoadCurrentBullet takes no argument and works on the panel's
// current selection. The routing passes 0 to 3, from shoot_gun_op_0 to shoot_gun_op_3.
void CMainWndForwarders::OnGunSelected(int gun) {
  CShootControlUI* panel = SelectedShootPanel(m_wnd);
  if (panel == nullptr) return;
  panel->SelectGun(gun);
  panel->LoadCurrentBullet();
}

void CMainWndForwarders::OnBulletSelected(int bullet) {
  if (CShootControlUI* panel = SelectedShootPanel(m_wnd)) panel->SelectBullet(bullet);
}

// No limit is checked here; what happens at the first and last bullet is up to the panel.
void CMainWndForwarders::StepBullet(bool next) {
  CShootControlUI* panel = SelectedShootPanel(m_wnd);
  if (panel == nullptr) return;
  if (next) {
    panel->SelectNextBullet();
  } else {
    panel->SelectPreviousBullet();
  }
}

// Reached when one of the x, y or delay edits loses the focus, so a typed value is saved without a
// button.
void CMainWndForwarders::SaveBulletEdit() {
  if (CShootControlUI* panel = SelectedShootPanel(m_wnd)) panel->SaveCurrentBullet();
}

void CMainWndForwarders::OnBulletXDirectionChanged() {
  if (CShootControlUI* panel = SelectedShootPanel(m_wnd)) panel->UpdateXDirectionText();
}

void CMainWndForwarders::OnBulletYDirectionChanged() {
  if (CShootControlUI* panel = SelectedShootPanel(m_wnd)) panel->UpdateYDirectionText();
}

// Asks the mouse itself, not its panel, so the upload does not depend on GetShootPanel.
void CMainWndForwarders::UploadRecoilData() {
  if (CMorvantaMouseDevice* mouse = SelectedMouse(m_wnd)) mouse->UploadShootData();
}

void CMainWndForwarders::ResetRecoilGun() {
  if (CShootControlUI* panel = SelectedShootPanel(m_wnd)) panel->ResetCurrentGun();
}

void CMainWndForwarders::PickAndImportShootData() {
  CShootControlUI* panel = SelectedShootPanel(m_wnd);
  if (panel == nullptr) return;
  CDuiString path;
  if (!m_profileCommands.BrowseOpenFile(kShootFilter, m_wnd.GetHWND(), path)) return;
  // The editor reads the file first and keeps the user's file when it is not recoil data.
  panel->ImportShootData(path);
}

void CMainWndForwarders::PickAndExportShootData() {
  CShootControlUI* panel = SelectedShootPanel(m_wnd);
  if (panel == nullptr) return;
  CDuiString path;
  if (!m_profileCommands.BrowseSaveFile(kShootFilter, m_wnd.GetHWND(), path)) return;
  panel->ExportShootData(path);
}
