// CMainWnd: the program's one main window. It builds the main skin, creates the program's own
// controls and the device pages from skin tags, owns the worker slots (slot 0 runs the device
// scan), the working copy of the supported-interface table, the device pages and their entries
// in the device list, and receives every notification and window message of the application.
//
// Its code is split by concern: MainWnd.cpp (construction, start-up, shut-down, controls),
// MainWndDevices.cpp (device arrival, removal and the device pages), MainWndDeviceList.cpp (the
// device list), MainWndEvents.cpp (the notifications and messages handled so far).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/DeviceKindTable.h"
#include "app/DeviceScan.h"
#include "app/HidInterfaceSource.h"
#include "app/HidRowList.h"
#include "app/LightSync.h"
#include "device/DeviceInterfaceRow.h"
#include "device/JsonFileHelper.h"
#include "platform/Sync.h"
#include "uikit/UIContainer.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UITrayIcon.h"
#include "uikit/WindowImplBase.h"

#include <json/value.h>

// ---- language, routing and window messages: begin ----
#include "app/MainWndForwarders.h"
#include "app/MainWndMessages.h"
#include "app/MainWndRouting.h"
// ---- language, routing and window messages: end ----

namespace hid {
class CHidBus;
}
class CMorvantaUSBDevice;
class CMpDevicePowerUI;
class CDeviceOptionUI;
class CMainWnd;

// The notification target registered as the main window's virtual window "mainpage".
class CMainPage : public DuiLib::CNotifyPump {
 public:
  void SetPaintMgr(DuiLib::CPaintManagerUI* manager) { m_manager = manager; }
  void OnClick(DuiLib::TNotifyUI& msg);
  void OnSelectChanged(DuiLib::TNotifyUI& msg);
  void OnItemClick(DuiLib::TNotifyUI& msg);

  DUI_DECLARE_MESSAGE_MAP()

 private:
  DuiLib::CPaintManagerUI* m_manager = nullptr;
};

// How the window is started: the HID bus its scan and pages use (null: the program's bus) and
// the pace of the scan where the bus cannot tell of its changes.
struct MainWndOptions {
  hid::CHidBus* bus = nullptr;
  DWORD scanIntervalMs = 100;
  // Shown anyway when the scan's first pass has not come after this long.
  DWORD showFallbackMs = 2000;
};

// The window's handle, for the workers and child windows that send to it.
extern HWND g_hMainWnd;
extern int g_screenWidth;
extern int g_screenHeight;
extern bool g_systemAwake;

class CMainWnd : public DuiLib::WindowImplBase, public DuiLib::IQueryControlText {
 public:
  static constexpr int kWorkerSlotCount = 20;
  static constexpr int kScanSlot = 0;
  // The recorder watchdog's slot: the watchdog runs on the window's timers, the slot keeps no thread.
  static constexpr int kRecorderSlot = 1;
  static constexpr int kLightSyncSlot = 8;
  // Shuts down a worker that has not ended by then is reported late (it is joined, never killed).
  static constexpr DWORD kWorkerStopTimeoutMs = 1000;
  // Shows the window when the scan's first pass is late.
  static constexpr UINT_PTR TIMER_SHOW_FALLBACK = 1090;

  explicit CMainWnd(MainWndOptions options = {});
  ~CMainWnd() override;

  // Kit operations.
  LPCTSTR GetWindowClassName() const override { return L"MainWnd"; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
  void OnFinalMessage(HWND hWnd) override;
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;
  LPCTSTR QueryControlText(LPCTSTR lpstrId, LPCTSTR lpstrType) override;
  LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnGetMinMaxInfo(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  // Return and Escape do nothing here: the dialogs' default (Escape closes) would end the
  // program, since closing the main window is its exit.
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override { return wParam == VK_ESCAPE ? TRUE : FALSE; }

  // Start-up and shut-down.
  void OnWindowInit();
  void StopWorkerThreads();
  CDuiString GetDefaultDataDir() const;
  CDuiString GetUserDataDir() const;
  void CreateAllDevicePanels();
  void DestroyAllDevicePanels();
  void BringToFront();

  // Device arrival and removal (MainWndDevices.cpp).
  void OnDeviceArrived(unsigned index);
  void OnDeviceRemoved(unsigned index);
  bool HasDevicePanel(unsigned index);
  // The page of a kind (a DeviceKindTable kind) for a main row of m_hidRows; a row of another
  // kind makes none. Destroying finds the page under the row's identity or its partner's.
  bool CreatePanel(int pageKind, int mainRow, int sub);
  void DestroyPanel(int pageKind, int mainRow);
  bool IsPartnerOpen(unsigned index);
  void SwitchDeviceChannel(unsigned index);
  void AttachAuxInterface(unsigned index, int deviceType);
  void DetachAuxInterface(unsigned index, int deviceType);
  void RemovePowerSwitchPage(int powerIndex, int entryIndex);

  // The device list (MainWndDeviceList.cpp).
  void ShowDeviceOption(int position, bool show, bool select);
  void HideDeviceOption(int position);
  void OnDeviceOptionSelected();
  void SelectPrevDevice();
  void SelectNextDevice();
  bool FindFirstConnectedOption(int& first, int& count);
  CMorvantaUSBDevice* GetSelectedDevice();
  void OnDeviceOnline(WPARAM position, LPARAM state);
  // Every light panel shows (or hides) the multi-device choices; leaving the mode ends the
  // synchronised lighting of every device.
  void SetMultiDeviceMode(bool multi);
  CLightSync& LightSync() { return m_lightSync; }
  // The light-sync worker runs while some device follows the synchronised lighting and is
  // stopped (and joined) when none does or the window shuts down. Every change of which devices
  // follow it comes here.
  void UpdateLightSyncWorker();
  bool IsMultiDeviceMode() const { return m_multiDeviceMode; }

  // For the program entry and its tests.
  CHidRowList& HidRows() { return m_hidRows; }
  // The pages of a kind, in the order they were made.
  const std::vector<CMorvantaUSBDevice*>& PagesOf(int kind) const;
  bool IsWorkerRunning(int slot) const;
  int GetSelectedEntry() const { return m_selectedEntry; }
  bool FirstPassSeen() const { return m_firstPassSeen; }

  DUI_DECLARE_MESSAGE_MAP()

 protected:
  CDuiString GetSkinFile() override { return L"XML_MAIN"; }
  // The bus the pages open their channels on (null: the program's).
  hid::CHidBus* Bus() const { return m_options.bus; }
  // Notify map handlers.
  virtual void OnItemActivate(DuiLib::TNotifyUI& msg);
  virtual void OnSetFocusNotify(DuiLib::TNotifyUI& msg);

 private:
  LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  void OnTimer(UINT_PTR id);
  void StartWorkers();
  // Routes the audio chip library's failure notices to message boxes.
  void InstallAudioLibraryNotices();
  void LoadAudioFile();
  DuiLib::CControlUI* BuildTemplate(LPCTSTR file);
  DuiLib::CContainerUI* FindContainer(LPCTSTR name);
  CDeviceOptionUI* EntryAt(int position);
  int EntryCount();
  int EntryOfDevice(CMorvantaUSBDevice* device);
  std::vector<CMorvantaUSBDevice*>& PagesOfSlot(int slot);
  void AttachMain(unsigned index, const DeviceKindRow& kind);
  void DetachMain(unsigned index, const DeviceKindRow& kind);
  CMorvantaUSBDevice* FindPage(const std::vector<CMorvantaUSBDevice*>& pages, const HidInterfaceRow& key);
  bool RowAt(unsigned index, HidInterfaceRow& row) const;
  void CloseSettingsWindow();

  MainWndOptions m_options;
  int m_languageIndex = -1;
  // Made before the workers, so that the light-sync worker has ended before it goes.
  CLightSync m_lightSync;
  std::array<platform::WorkerSlot, kWorkerSlotCount> m_workers;
  CJsonFileHelper m_jsonHelper;
  int m_lightControl = 1;
  DuiLib::CControlUI* m_closeBtn = nullptr;
  DuiLib::CControlUI* m_maxBtn = nullptr;
  DuiLib::CControlUI* m_restoreBtn = nullptr;
  DuiLib::CControlUI* m_minBtn = nullptr;
  DuiLib::CControlUI* m_skinBtn = nullptr;
  DuiLib::CControlUI* m_gameModeBtn = nullptr;
  DuiLib::CControlUI* m_cloudBtn = nullptr;
  DuiLib::CControlUI* m_smartEyesBtn = nullptr;
  DuiLib::CControlUI* m_setBtn = nullptr;
  DuiLib::CTrayIcon m_trayIcon;
  CMainPage m_mainPage;
  // The pages of each kind, by the kind's position in DeviceKindTable.
  std::array<std::vector<CMorvantaUSBDevice*>, kDeviceKindCount> m_pages;
  std::vector<CMpDevicePowerUI*> m_powerWidgets;
  int m_selectedEntry = 0;
  int m_selectedKind = 0;
  int m_selectedSubKind = 0;
  int m_keyboardPosition = 0;
  int m_mousePosition = 0;
  bool m_multiDeviceMode = false;
  // Shared with the scan thread under the list's own lock; the UI thread takes copies of rows.
  CHidRowList m_hidRows;
  std::unique_ptr<CHidBusInterfaceSource> m_interfaceSource;
  std::unique_ptr<CDeviceScan> m_scan;
  HWND m_settingsWnd = nullptr;
  HWND m_aboutWnd = nullptr;
  HWND m_colourWnd = nullptr;
  HWND m_musicWnd = nullptr;
  std::vector<HWND> m_childWindows;
  Json::Value m_audioDevice;
  int m_dpi = 96;
  int m_displayChanged = 0;
  int m_windowActivated = 0;
  int m_windowActive = 0;
  CDuiString m_audioFilePath;
  bool m_firstPassSeen = false;
  bool m_stopped = false;

  // ---- language, routing and window messages: begin ----
  // The operations the routing, the menus and the messages reach, bound to this window; the
  // notification tables; the window's messages and one-shot timers. Declared last so that they
  // are made after, and destroyed before, everything they reach.
  friend class CMainWndForwarders;
  friend class CMainWndProfileCommands;
  friend class CMainWndSubWindows;

 public:
  CMainWndForwarders& Forwarders() { return m_forwarders; }
  CMainWndRouting& Routing() { return m_routing; }
  CMainWndMessages& Messages() { return m_messages; }
  int GetDpi() const { return m_dpi; }
  // The child windows the window keeps (the open screen editor).
  const std::vector<HWND>& ChildWindows() const { return m_childWindows; }
  HWND GetAboutWindow() const { return m_aboutWnd; }
  HWND GetSettingsWindow() const { return m_settingsWnd; }
  // The caption buttons are the routing's (the close button hides to the tray); the kit's own
  // click handling would close the window behind its back.
  void OnClick(DuiLib::TNotifyUI&) override {}

 private:
  CMainWndForwarders m_forwarders{*this};
  CMainWndRouting m_routing{m_forwarders};
  CMainWndMessages m_messages{m_forwarders};
  // ---- language, routing and window messages: end ----
};
