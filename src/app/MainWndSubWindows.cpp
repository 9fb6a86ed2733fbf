/*
 * Serves the main window's side jobs through its m_wnd reference: the modal settings window, the
 * skin popup, skin notices, the firmware list and two calls to the outside. The firmware list is
 * rebuilt from the device pages into m_updateRows just before the settings window opens, and its
 * connected rows are handed over. While that window runs, its handle stands in
 * m_wnd.m_settingsWnd, which both blocks a second one and tells ForwardUpdateProgress where to
 * post.
 */
#include "app/MainWndSubWindows.h"

#include <cstdlib>

#include "app/MainWnd.h"
#include "app/RegisteredMessages.h"
#include "app/SetWnd.h"
#include "app/SkinFrame.h"
#include "device/HidTransport.h"
#include "device/MorvantaUSBDevice.h"
#include "device/TextUtils.h"
#include "panels/DeviceOptionUI.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "uikit/UIControl.h"

using namespace DuiLib;

CMainWndSubWindows::~CMainWndSubWindows() { DetachFromSkinNotices(); }

void CMainWndSubWindows::AttachToSkinNotices() {
  // m_attached pairs the two calls: a repeated attach registers nothing twice, and the destructor
  // can detach even if no attach ever happened.
  if (m_attached) return;
  AttachSkinReceiver(this);
  m_attached = true;
}

void CMainWndSubWindows::DetachFromSkinNotices() {
  if (!m_attached) return;
  DetachSkinReceiver(this);
  m_attached = false;
}

int CMainWndSubWindows::OnBroadcast(SkinChangedParam param) {
  CControlUI* root = m_wnd.m_pm.FindControl(L"root");
  if (root == nullptr) return 1;
  // Both properties are set in either branch, so neither keeps its value from the previous notice.
  if (param.bColor) {
    root->SetBkColor(param.bkcolor);
    root->SetBkImage(L"");
  } else {
    root->SetBkColor(0);
    root->SetBkImage(param.bgimage);
  }
  return 1;
}

std::string CMainWndSubWindows::MainIniPath() const {
  // No separator is added here, so the user data folder has to end with one.
  return platform::NativePath((m_wnd.GetUserDataDir() + L"main.ini").str());
}

void CMainWndSubWindows::ShowSkinChooser() {
  // The popup deletes itself when it closes; a new one replaces one still open.
  new CSkinFrame(m_wnd.GetHWND(), m_wnd.m_skinBtn, MainIniPath());
}

std::vector<FirmwareEntry> CMainWndSubWindows::FirmwareEntries() {
  std::vector<FirmwareEntry> entries;
  const int count = m_wnd.EntryCount();
  for (int i = 0; i < count; ++i) {
    FirmwareEntry e;
    CDeviceOptionUI* entry = m_wnd.EntryAt(i);
    // The cast gives null for a missing device or another kind of page. Such an entry is still
    // pushed as constructed, so element i of the result stands for entry i of the main window.
    auto* page = entry != nullptr ? dynamic_cast<CMorvantaUSBDevice*>(entry->GetDevice()) : nullptr;
    if (page != nullptr) {
      const HidInterfaceRow row = page->GetHidRow();
      const CHidTransport& transport = page->CommandTransport();
      e.hasPage = true;
      e.shown = entry->IsShown();
      e.vid = row.vid;
      e.pid = row.pid;
      e.deviceType = row.deviceType;
      e.role = row.role;
      e.open = transport.IsOpen() != 0;
      e.receiver = transport.IsReceiverMode();
      e.wiredVersion = transport.Channel(TransportLink::Cable).attributes.VersionNumber;
      e.receiverVersion = transport.Channel(TransportLink::Receiver).attributes.VersionNumber;
    }
    entries.push_back(e);
  }
  return entries;
}

void CMainWndSubWindows::BuildFirmwareList() {
  ::BuildFirmwareList(m_updateRows, FirmwareEntries(), GetInstalledVersion());
}

void CMainWndSubWindows::ShowSettingsWindow(int centred) {
  if (m_wnd.m_settingsWnd != nullptr) return;  // open at most once
  // The window object lives on this stack frame, which holds because ShowModal returns only after
  // the window has closed.
  CSetWnd set;
  set.SetFolders(m_wnd.GetDefaultDataDir(), m_wnd.GetUserDataDir());
  if (set.Create(m_wnd.GetHWND(), L"SetWnd", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, CSetWnd::kWidth,
                 CSetWnd::kHeight) == nullptr) {
    return;
  }
  // The DPI is set before the size is read, as the placement below needs the scaled width and
  // height.
  set.SetDpi(m_wnd.m_dpi);
  int width = 0;
  int height = 0;
  set.GetWindowSize(width, height);
  const RECT main = m_wnd.GetWindowRect();
  // Offsets are given for 96 DPI and multiplied before the integer division. At 144 DPI, 30
  // becomes 45 and 60 becomes 90, so a right edge of 1500 and a width of 600 give x = 855.
  const int x = main.right - width - 30 * m_wnd.m_dpi / 96;
  const int y = main.top + 60 * m_wnd.m_dpi / 96;
  CMainWndLanguage* language = m_wnd.m_forwarders.Language();
  set.SetOwner(m_wnd.GetHWND(), language != nullptr ? language->AppliedIndex() : m_wnd.m_languageIndex);
  BuildFirmwareList();
  set.SetUpdateRows(ConnectedRows(m_updateRows));
  // The handle must be stored before the modal loop starts, since progress messages arrive during
  // that loop, and cleared after it, or the next call would return at once.
  m_wnd.m_settingsWnd = set.GetHWND();
  if (centred != 0) {
    set.CenterWindow();
  } else {
    set.SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  set.ShowModal();
  m_wnd.m_settingsWnd = nullptr;
}

void CMainWndSubWindows::ForwardUpdateProgress(WPARAM wParam, LPARAM lParam) {
  // Message number 0 is WM_NULL, which a receiver ignores, so nothing is posted under it.
  if (m_wnd.m_settingsWnd == nullptr || WM_UPDATE_PROGRESS_MSG == 0) return;
  ::PostMessage(m_wnd.m_settingsWnd, WM_UPDATE_PROGRESS_MSG, wParam, lParam);
}

void CMainWndSubWindows::ReportModelsToWorkTool() {
  const HWND tool = ::FindWindow(nullptr, L"WorkTool");
  if (tool == nullptr) return;
  auto report = BuildModelListReport();
  COPYDATASTRUCT record;
  // The record only points into report. SendMessage returns after the receiver has handled it, so
  // the local buffer lives long enough; a posted message would outlive it.
  record.dwData = kCopyDataModelList;
  record.cbData = static_cast<DWORD>(report.size());
  record.lpData = report.data();
  ::SendMessage(tool, WM_COPYDATA, reinterpret_cast<WPARAM>(m_wnd.GetHWND()), reinterpret_cast<LPARAM>(&record));
}

void CMainWndSubWindows::StartControlPanelThread(int link) {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  // getenv gives null for an unset variable, so that case is replaced before the call. A command
  // with no program means there is nothing to start.
  const SettingsCommand command = DesktopSettingsCommand(link, desktop != nullptr ? desktop : "");
  // A fixed program with fixed arguments, started without a shell; spawning does not wait.
  if (!command.program.empty()) platform::LaunchDetached(command.program, command.args);
}
