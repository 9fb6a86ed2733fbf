#include "app/MainWndForwarders.h"

#include <optional>

#include "app/AboutWnd.h"
#include "app/DeviceKindTable.h"
#include "app/DeviceTables.h"
#include "app/MainWnd.h"
#include "app/MainWndMessages.h"
#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceProfileUI.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "uikit/UIMenu.h"

using namespace DuiLib;

namespace {

const platform::FileFilter kMacroFilter{L"Macro Files(*.mac)", L"*.mac;"};

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The device's profile files except the current one, whose keys the page itself holds.
std::vector<CDuiString> OtherProfileFiles(CMorvantaUSBDevice& device) {
  std::vector<CDuiString> files;
  CDeviceProfileUI* panel = device.GetProfilePanel();
  if (panel == nullptr) return files;
  const std::wstring current = panel->GetCurrentProfileId().str();
  const int count = panel->GetProfileCount();
  for (int i = 0; i < count; ++i) {
    const CDuiString path = panel->GetProfileFilePath(i);
    if (path.IsEmpty()) continue;
    if (!current.empty() && EndsWith(path.str(), current + L".Json")) continue;
    files.push_back(path);
  }
  return files;
}

}  // namespace

CMainWndForwarders::CMainWndForwarders(CMainWnd& wnd)
    : CMainWndLightCommands([&wnd] { return wnd.GetSelectedDevice(); }), m_wnd(wnd) {
  m_macroCommands.SetPathChooser([this](bool save, CDuiString& path) {
    return save ? m_profileCommands.BrowseSaveFile(kMacroFilter, m_wnd.GetHWND(), path)
                : m_profileCommands.BrowseOpenFile(kMacroFilter, m_wnd.GetHWND(), path);
  });
  m_macroCommands.SetOtherProfiles(&OtherProfileFiles);
}

CMainWndForwarders::~CMainWndForwarders() { DeleteMenus(); }

void CMainWndForwarders::DeleteMenus() {
  delete m_trayMenu;
  m_trayMenu = nullptr;
  delete m_actionMenu;
  m_actionMenu = nullptr;
}

void CMainWndForwarders::OnWindowInit() {
  m_wnd.m_routing.SetTitleButtons(
      {m_wnd.m_minBtn, m_wnd.m_maxBtn, m_wnd.m_restoreBtn, m_wnd.m_skinBtn, m_wnd.m_setBtn});
  m_wnd.m_messages.SetWindow(m_wnd.GetHWND());
  m_language = std::make_unique<CMainWndLanguage>(platform::CSettingsStore::User(),
                                                  platform::WideToUtf8(m_wnd.GetDefaultDataDir().str()));
  m_language->ApplyLanguage(m_language->ReadLanguageIndex(), m_wnd.GetPaintManager(), {});
  m_wnd.OnWindowInit();
  m_subWindows.AttachToSkinNotices();
  StartAudioRecorder();
  mainwnd::WatchPowerNotices(m_power, m_wnd.GetHWND());
}

void CMainWndForwarders::OnDeviceOptionSelected() { m_wnd.OnDeviceOptionSelected(); }
void CMainWndForwarders::SelectPrevDevice() { m_wnd.SelectPrevDevice(); }
void CMainWndForwarders::SelectNextDevice() { m_wnd.SelectNextDevice(); }
void CMainWndForwarders::OnDeviceArrived(WPARAM row, LPARAM) { m_wnd.OnDeviceArrived(static_cast<unsigned>(row)); }
void CMainWndForwarders::OnDeviceRemoved(WPARAM row, LPARAM) { m_wnd.OnDeviceRemoved(static_cast<unsigned>(row)); }
void CMainWndForwarders::OnDeviceOnline(WPARAM id, LPARAM online) { m_wnd.OnDeviceOnline(id, online); }
void CMainWndForwarders::BringToFront() { m_wnd.BringToFront(); }
void CMainWndForwarders::StopWorkerThreads() {
  // The watchdog first, so that it does not start the recorder again; then the recorder, so
  // that its frames stop coming while the other workers are stopped.
  m_recorder.StopWatchdog();
  StopAudioRecorder();
  m_wnd.StopWorkerThreads();
}

void CMainWndForwarders::SetPagesHidden(bool hidden) {
  for (const DeviceKindRow& kind : DeviceKindTable) {
    if (!kind.followsWindowHidden) continue;
    for (CMorvantaUSBDevice* page : m_wnd.PagesOf(kind.kind)) page->SetWindowHidden(hidden);
  }
}

void CMainWndForwarders::SettleNoDeviceNotice() {
  int first = -1;
  int count = 0;
  const bool any = m_wnd.FindFirstConnectedOption(first, count);
  if (CControlUI* notice = m_wnd.m_pm.FindControl(L"No_device_Link")) notice->SetVisible(!any);
}

void CMainWndForwarders::CloseToTray() {
  CloseSubWindows();
  // Without a tray host there would be no way back to a hidden window: minimise instead.
  if (!m_wnd.m_trayIcon.HasTray()) {
    m_wnd.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return;
  }
  m_wnd.ShowWindow(false, false);
  SetPagesHidden(true);
}

void CMainWndForwarders::HideWindow() { m_wnd.ShowWindow(false, false); }

void CMainWndForwarders::ShowLightControlState(int on) {
  if (CControlUI* status = m_wnd.m_pm.FindControl(L"control_light_status")) {
    status->SetText(on != 0 ? L"控制灯光" : L"不控制灯光");
  }
}

void CMainWndForwarders::SetLightControl(int on) {
  m_wnd.m_lightControl = on;
  for (const DeviceKindRow& kind : DeviceKindTable) {
    for (CMorvantaUSBDevice* page : m_wnd.PagesOf(kind.kind)) page->SetLightControl(on != 0);
  }
}

void CMainWndForwarders::SetSystemAwake(bool awake) { g_systemAwake = awake; }

// The pages that light on their own while the window is in use (the headset does not).
void CMainWndForwarders::SetWindowActive(bool active) {
  for (const DeviceKindRow& kind : DeviceKindTable) {
    if (!kind.followsWindowActive) continue;
    for (CMorvantaUSBDevice* page : m_wnd.PagesOf(kind.kind)) page->SetWindowActive(active);
  }
}

void CMainWndForwarders::ToggleLightControl() {
  const int on = m_wnd.m_messages.GetLightControl() == 0 ? 1 : 0;
  m_wnd.m_messages.SetLightControlState(on);
  BroadcastMessage(WM_LIGHT_CONTROL_STATE_MSG, 1, on);
  ShowLightControlState(on);
  SetLightControl(on);
}

void CMainWndForwarders::SendSysCommand(WPARAM command) { m_wnd.SendMessage(WM_SYSCOMMAND, command, 0); }

void CMainWndForwarders::ShowAboutWindow() {
  if (m_wnd.m_aboutWnd != nullptr) return;  // open at most once
  CAboutWnd about;
  if (about.Create(m_wnd.GetHWND(), L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572) == nullptr) return;
  about.SetVersionText(CDuiString(UpdateTargetTable.back().versionText));
  m_wnd.m_aboutWnd = about.GetHWND();
  about.CenterWindow();
  about.ShowModal();
  m_wnd.m_aboutWnd = nullptr;
}

void CMainWndForwarders::ShowTrayMenu() { mainwnd::ShowTrayMenu(m_trayMenu, m_wnd.m_pm, RECT{}); }

void CMainWndForwarders::ShowMacroActionMenu(TNotifyUI& msg) {
  mainwnd::ShowMacroActionMenu(m_actionMenu, m_wnd.m_pm, msg);
}

void CMainWndForwarders::ExitProgram() {
  CMenuWnd::DestroyMenu();
  CloseSubWindows();
  m_wnd.Close(0);
}

void CMainWndForwarders::ApplyLayout() {
  m_wnd.m_dpi = mainwnd::ApplyDpiLayout(m_wnd);
  PlaceChildWindows();
  m_wnd.m_pm.Invalidate();
}

void CMainWndForwarders::OnTrayLeftClick() {
  SettleNoDeviceNotice();
  const bool visible = m_wnd.IsWindowVisible() && !m_wnd.IsIconic();
  CloseSubWindows();
  if (visible) {
    m_wnd.ShowWindow(false, false);
    SetPagesHidden(true);
    return;
  }
  m_wnd.ShowWindow(true, true);
  ApplyLayout();
  m_wnd.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  m_wnd.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  m_wnd.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetPagesHidden(false);
  if (m_wnd.m_pm.GetRoot() != nullptr) m_wnd.m_pm.GetRoot()->NeedUpdate();
  m_wnd.m_pm.NeedUpdate();
}

void CMainWndForwarders::OnStartupLayout() {
  ApplyLayout();
  m_recorder.Connect();
}

void CMainWndForwarders::OnDisplayChange() { ApplyLayout(); }

void CMainWndForwarders::OnRootWindowSize() {
  if (m_wnd.m_messages.IsDisplayChanged() == 0) return;
  m_wnd.m_messages.ClearDisplayChanged();
  ApplyLayout();
}

void CMainWndForwarders::OnDpiChanged(int dpi, const RECT* suggested) {
  m_wnd.m_pm.SetDPI(dpi);
  m_wnd.m_pm.ResetDPIAssets();
  if (suggested != nullptr) {
    m_wnd.SetWindowPos(nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_wnd.CenterWindow();
  if (m_wnd.m_pm.GetRoot() != nullptr) m_wnd.m_pm.GetRoot()->NeedUpdate();
}

void CMainWndForwarders::OnLanguageChanged(int index) {
  if (!m_language) return;
  const HWND dialogs[] = {m_wnd.m_settingsWnd, m_wnd.m_aboutWnd, m_wnd.m_musicWnd, m_wnd.m_colourWnd};
  m_language->ApplyLanguage(index, m_wnd.m_pm, dialogs);
  // The key buttons' labels and the mouse's key-settings list are texts of the language too.
  for (CMorvantaUSBDevice* page : m_wnd.PagesOf(kDeviceKindMouse)) {
    if (page != nullptr) page->RefreshKeySettingsList();
  }
  for (CMorvantaUSBDevice* page : m_wnd.PagesOf(kDeviceKindKeyboard)) {
    if (page != nullptr) page->RefreshKeyLabels();
  }
}

void CMainWndForwarders::ShowSettingProgress() {
  if (CControlUI* progress = m_wnd.m_pm.FindControl(L"setting_progress")) progress->SetVisible(true);
}

void CMainWndForwarders::ClearUpdateBadge() {
  if (CControlUI* set = m_wnd.m_pm.FindControl(L"setbtn")) set->SetAttribute(L"foreimage", L"");
}
