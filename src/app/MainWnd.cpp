// The main window's construction, start-up sequence, shut-down and its control factory.
#include "app/MainWnd.h"

#include <cwchar>
#include <filesystem>

#include "app/AudioFileStore.h"
#include "app/DeviceKindTable.h"
#include "app/DeviceTables.h"
#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "device/DeviceFolders.h"
#include "hid/HidBus.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/AudioRecordUI.h"
#include "panels/CircleProgressUI.h"
#include "panels/ComboEditContainerElementUI.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/HandImgButtonUI.h"
#include "panels/HandImgSelectButtonUI.h"
#include "panels/KeySetControlUI.h"
#include "panels/LightControlUI.h"
#include "panels/MagicControlUI.h"
#include "panels/RedioMacroButtonUI.h"
#include "panels/SelectPanelUI.h"
#include "panels/ShootControlUI.h"
#include "panels/Voice6533ControlUI.h"
#include "platform/Folders.h"
#include "platform/Ipc.h"
#include "platform/Trace.h"
#include "uikit/UICursor.h"
#include "uikit/UISkinCache.h"
#include "uikit/UIMenu.h"
#include "uikit/UIWindowScreen.h"

using namespace DuiLib;

HWND g_hMainWnd = nullptr;
int g_screenWidth = 0;
int g_screenHeight = 0;
bool g_systemAwake = true;

namespace {

const wchar_t* const kProductName = L"LOMAR TZ40 PRO";
constexpr UINT kIconResource = 107;

}  // namespace

DUI_BEGIN_MESSAGE_MAP(CMainPage, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_SELECTCHANGED, OnSelectChanged)
DUI_ON_MSGTYPE(L"itemclick", OnItemClick)
DUI_END_MESSAGE_MAP()

// The main page takes these notifications and does nothing with them: the window routes them.
void CMainPage::OnClick(TNotifyUI&) {}
void CMainPage::OnSelectChanged(TNotifyUI&) {}
void CMainPage::OnItemClick(TNotifyUI&) {}

DUI_BEGIN_MESSAGE_MAP(CMainWnd, WindowImplBase)
DUI_ON_MSGTYPE(L"itemactivate", OnItemActivate)
DUI_ON_MSGTYPE(L"setfocus", OnSetFocusNotify)
DUI_END_MESSAGE_MAP()

CMainWnd::CMainWnd(MainWndOptions options) : m_options(options) {
  m_mainPage.SetPaintMgr(&m_pm);
  AddVirtualWnd(L"mainpage", &m_mainPage);
}

CMainWnd::~CMainWnd() {
  CMenuWnd::DestroyMenu();
  RemoveVirtualWnd(L"mainpage");
  // Workers that were late at shut-down end here at the latest; none is killed.
  for (platform::WorkerSlot& slot : m_workers) slot.Join();
  // No worker starts again while the pages go.
  m_stopped = true;
  DestroyAllDevicePanels();
  for (std::vector<CMorvantaUSBDevice*>& pages : m_pages) pages.clear();
  m_powerWidgets.clear();
  if (g_hMainWnd == m_hWnd) g_hMainWnd = nullptr;
}

void CMainWnd::OnFinalMessage(HWND hWnd) { WindowImplBase::OnFinalMessage(hWnd); }

void CMainWnd::InitWindow() {
  Trace(L"InitWindow");
  CResourceManager::GetInstance()->SetTextQueryInterface(this);
  CResourceManager::GetInstance()->LoadLanguage(L"lan_cn.xml");
  m_closeBtn = m_pm.FindControl(L"closebtn");
  m_maxBtn = m_pm.FindControl(L"maxbtn");
  m_restoreBtn = m_pm.FindControl(L"restorebtn");
  m_minBtn = m_pm.FindControl(L"minbtn");
  m_skinBtn = m_pm.FindControl(L"skinbtn");
  m_gameModeBtn = m_pm.FindControl(L"gamemodebtn");
  m_cloudBtn = m_pm.FindControl(L"cloudbtn");
  m_smartEyesBtn = m_pm.FindControl(L"smarteyesbtn");
  m_setBtn = m_pm.FindControl(L"setbtn");
  m_keyboardPosition = 0;
  m_mousePosition = 0;
  g_hMainWnd = m_hWnd;
  // Other processes of ours find the window by class and title (activation, recorder).
  platform::PublishWindow(m_hWnd);
  // The tray shows the window's own picture: the icon file is decoded once.
  DuiLib::CUICursor icon;
  SetIcon(kIconResource, &icon);
  m_trayIcon.CreateTrayIcon(m_hWnd, kIconResource, icon, kProductName, 0);
}

LPCTSTR CMainWnd::QueryControlText(LPCTSTR, LPCTSTR) { return nullptr; }

CControlUI* CMainWnd::BuildTemplate(LPCTSTR file) {
  CDialogBuilder builder;
  return builder.Create(file, nullptr, nullptr, &m_pm, nullptr);
}

CControlUI* CMainWnd::CreateControl(LPCTSTR pstrClass) {
  if (pstrClass == nullptr) return nullptr;
  hid::CHidBus* bus = m_options.bus;
  struct Tag {
    const wchar_t* tag;
    CControlUI* (*create)(hid::CHidBus*);
  };
  // Tested in this order; the first tag that matches without regard to case wins.
  static const Tag kControls[] = {
      {L"CircleProgress", [](hid::CHidBus*) -> CControlUI* { return new CCircleProgressUI; }},
      {L"SelectPanel", [](hid::CHidBus*) -> CControlUI* { return new CSelectPanelUI; }},
      {L"DeviceKeyButton", [](hid::CHidBus*) -> CControlUI* { return new CDeviceKeyButtonUI; }},
      {L"HandImgButton", [](hid::CHidBus*) -> CControlUI* { return new CHandImgButtonUI; }},
      {L"AudioRecord", [](hid::CHidBus*) -> CControlUI* { return new CAudioRecordUI; }},
      {L"HandImgSelectButton", [](hid::CHidBus*) -> CControlUI* { return new CHandImgSelectButtonUI; }},
      {L"RedioMacroButton", [](hid::CHidBus*) -> CControlUI* { return new CRedioMacroButtonUI; }},
      {L"ComboEditContainerElement", [](hid::CHidBus*) -> CControlUI* { return new CComboEditContainerElementUI; }},
      {L"DeviceProfile", [](hid::CHidBus*) -> CControlUI* { return new CDeviceProfileUI; }},
      {L"LightControl", [](hid::CHidBus*) -> CControlUI* { return new CLightControlUI; }},
      {L"MagicControl", [](hid::CHidBus*) -> CControlUI* { return new CMagicControlUI; }},
      {L"Voice6533Control", [](hid::CHidBus*) -> CControlUI* { return new CVoice6533ControlUI; }},
      {L"KeySetControl", [](hid::CHidBus*) -> CControlUI* { return new CKeySetControlUI; }},
      {L"ShootControl", [](hid::CHidBus*) -> CControlUI* { return new CShootControlUI; }},
  };
  static const std::pair<const wchar_t*, const wchar_t*> kTemplates[] = {
      {L"DeviceProfileUI", L"XML\\CustomControlXML\\DeviceProfile.xml"},
      {L"LightSetControlUI", L"XML\\CustomControlXML\\LightControl.xml"},
      {L"Voice6533SetControlUI", L"XML\\CustomControlXML\\Voice6533Control.xml"},
      {L"MagicSetControlUI", L"XML\\CustomControlXML\\MagicControl.xml"},
      {L"KeySetControlUI", L"XML\\CustomControlXML\\KeySetControl.xml"},
      {L"MacroSetControlUI", L"XML\\CustomControlXML\\MacroControl.xml"},
      {L"ShootKeySetControlUI", L"XML\\CustomControlXML\\ShootControl.xml"},
      {L"VirtualSetControlUI", L"XML\\CustomControlXML\\VirtualSet.xml"},
  };
  for (const Tag& t : kControls) {
    if (EqualsNoCase(pstrClass, t.tag)) return t.create(bus);
  }
  for (const DeviceKindRow& kind : DeviceKindTable) {
    if (EqualsNoCase(pstrClass, kind.pageTag)) return kind.createPage(bus);
  }
  for (const auto& [tag, file] : kTemplates) {
    if (EqualsNoCase(pstrClass, tag)) return BuildTemplate(file);
  }
  return nullptr;
}

void CMainWnd::OnWindowInit() {
  BroadcastMessage(WM_LIGHT_CONTROL_STATE_MSG, 1, 1);
  m_hidRows.AssignTable();
  CreateAllDevicePanels();
  // The start-up's shared templates are built; later windows read their skin files as they open.
  DuiLib::CSkinCache::GetInstance().SetKeeping(false);
  RECT full{}, work{};
  int dpi = 96;
  if (GetUIScreen().GetMonitor(nullptr, full, work, dpi)) {
    g_screenWidth = full.right - full.left;
    g_screenHeight = full.bottom - full.top;
  }
  ShowWindow(false, false);
  StartWorkers();
  ::SetTimer(m_hWnd, TIMER_STARTUP_LAYOUT, 100);
  ::SetTimer(m_hWnd, TIMER_SHOW_FALLBACK, m_options.showFallbackMs);
  LoadAudioFile();
  InstallAudioLibraryNotices();
}

void CMainWnd::StartWorkers() {
  hid::CHidBus& bus = m_options.bus != nullptr ? *m_options.bus : hid::CHidBus::Default();
  m_interfaceSource = std::make_unique<CHidBusInterfaceSource>(bus);
  m_scan = std::make_unique<CDeviceScan>(m_hidRows, *m_interfaceSource);
  m_scan->SetActivateMessage(g_activateMsg);
  m_scan->SetIntervalMs(m_options.scanIntervalMs);
  m_workers[kScanSlot].Start("lomar-scan", &DeviceScanThreadProc, m_hWnd, m_scan.get());
}

void CMainWnd::UpdateLightSyncWorker() {
  platform::WorkerSlot& slot = m_workers[kLightSyncSlot];
  const bool wanted = !m_stopped && m_lightSync.HasSyncedDevice();
  const bool running = slot.Running();
  if (wanted && !running) {
    slot.Start("lomar-lightsync", &CLightSync::ThreadProc, m_hWnd, &m_lightSync);
    return;
  }
  if (wanted || !running) return;
  // A late worker is joined when it ends: by the next start, shut-down or the window's end.
  if (!slot.Stop(kWorkerStopTimeoutMs)) Trace(L"main window: the light-sync worker is late to stop\n");
}

bool CMainWnd::IsWorkerRunning(int slot) const {
  return slot >= 0 && slot < kWorkerSlotCount && m_workers[static_cast<size_t>(slot)].Running();
}

void CMainWnd::LoadAudioFile() {
  const CDuiString defaultFile = GetDefaultDataDir() + L"AudioFile" + L".json";
  const CDuiString userFile = GetUserDataDir() + L"AudioFile.json";
  m_audioFilePath = userFile;
  m_audioDevice = LoadAudioDevice(m_jsonHelper, userFile, defaultFile);
}

CDuiString CMainWnd::GetDefaultDataDir() const { return CDeviceFolders::GetDefaultDataDir(); }

CDuiString CMainWnd::GetUserDataDir() const {
  const std::wstring folder = platform::JoinPath({platform::LocalAppDataFolder(), kProductName});
  platform::CreateFolders(platform::NativePath(folder));
  return CDuiString(folder.c_str()) + L"/";
}

// The last option row, the headset's, gets its page when the headset comes.
void CMainWnd::CreateAllDevicePanels() {
  for (int i = 0; i + 1 < kDeviceOptionTableCount; ++i) {
    const DeviceOptionRow& o = DeviceOptionTable[static_cast<size_t>(i)];
    const int slot = KindSlotOfRow(o.deviceType);
    if (slot < 0) continue;
    CreatePanel(DeviceKindTable[static_cast<size_t>(slot)].kind, FindHidRow(o.vid, o.pid, o.deviceType, kRoleMain), o.sub);
  }
}

void CMainWnd::DestroyAllDevicePanels() {
  for (int i = 0; i < kDeviceOptionTableCount; ++i) {
    const DeviceOptionRow& o = DeviceOptionTable[static_cast<size_t>(i)];
    const int slot = KindSlotOfRow(o.deviceType);
    if (slot < 0) continue;
    DestroyPanel(DeviceKindTable[static_cast<size_t>(slot)].kind, FindHidRow(o.vid, o.pid, o.deviceType, kRoleMain));
  }
}

void CMainWnd::StopWorkerThreads() {
  if (m_stopped) return;
  m_stopped = true;
  ShowWindowCmd(SW_HIDE);
  for (platform::WorkerSlot& slot : m_workers) slot.StopEvent().Set();
  for (int i = 0; i < kWorkerSlotCount; ++i) {
    platform::WorkerSlot& slot = m_workers[static_cast<size_t>(i)];
    if (!slot.Running()) continue;
    if (slot.Stop(kWorkerStopTimeoutMs)) {
      Trace(L"所有对象处于激发状态\n");
      slot.Join();
    } else {
      // Late: it is joined when the window object goes, after the loop; it is never killed.
      Trace(L"所有对象处于非激发状态，超时\n");
      Trace(L"%d", i);
    }
  }
}

LRESULT CMainWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  m_forwarders.SubWindows().DetachFromSkinNotices();
  m_trayIcon.DeleteTrayIcon();
  platform::PostQuitMessage(0);
  bHandled = FALSE;
  return 0;
}

LRESULT CMainWnd::OnGetMinMaxInfo(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  return 0;
}

LRESULT CMainWnd::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT CMainWnd::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT CMainWnd::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

void CMainWnd::BringToFront() {
  // The notice and the pages' idea of the window follow it back from the tray.
  int first = -1;
  int count = 0;
  const bool anyShown = FindFirstConnectedOption(first, count);
  if (CControlUI* notice = m_pm.FindControl(L"No_device_Link")) notice->SetVisible(!anyShown);
  for (const int kind : {kDeviceKindMouse, kDeviceKindKeyboard})
    for (CMorvantaUSBDevice* page : PagesOf(kind)) page->SetWindowHidden(false);
  if (IsIconic()) ShowWindowCmd(SW_RESTORE);
  ShowWindow(true, true);
  GetUIScreen().RaiseWindow(m_hWnd);
}
