// CDeviceOptionUI: one entry of the main window's device list. It shows a device (the icon option
// that selects the device's page, the option that marks it for synchronised lighting, its name)
// and drives it through its timers: connect once the command channel is open, poll live colours,
// query the power status, run the on-board sync a sync reader asks for, and watch the receiver
// link. It does not own the device.
#pragma once

#include <atomic>

#include "panels/DeviceEntryTarget.h"
#include "uikit/UIHorizontalLayout.h"

namespace DuiLib {
class COptionUI;
}

// The entry's UI-kit timers.
enum : UINT {
  TIMER_DEVICE_POLL = 1000,
  TIMER_DEVICE_CONNECT = 1001,
  TIMER_DEVICE_SYNC = 1002,
  TIMER_DEVICE_1003 = 1003,
  TIMER_DEVICE_1004 = 1004,
  TIMER_DEVICE_STATUS = 1005,
  TIMER_DEVICE_REFRESH = 1006,
  TIMER_WIRELESS_WATCHDOG = 1007,
};

class CDeviceOptionUI : public DuiLib::CHorizontalLayoutUI {
 public:
  // Sent (not posted) to the device's owner window: wParam the page row, lParam 1 when the
  // device can be reached, 0 when it cannot.
  static constexpr UINT kDeviceOnlineMessage = 0xD03;

  CDeviceOptionUI();

  static DuiLib::CControlUI* CreateDeviceOption();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  void AttachDevice(IDeviceEntryTarget* device);
  IDeviceEntryTarget* GetDevice() const { return m_device; }

  void SetKind(int kind, int subKind);
  int GetKind() const { return m_kind; }
  int GetSubKind() const { return m_subKind; }
  // The text of "device_select_name". (SetName stays the control's own name in the kit.)
  void SetDeviceName(LPCTSTR name);
  void SetGroup(LPCTSTR group);
  void BindTab(LPCTSTR layoutName, int index);
  int GetBoundTabIndex();
  // Null when "device_select" is missing.
  LPCTSTR GetBoundTabName();
  void SetPowerSwitch(LPCTSTR layoutName, int index);
  int GetPowerSwitchIndex() const { return m_powerSwitchIndex; }
  LPCTSTR GetPowerSwitchName() const { return m_powerSwitchName; }
  void SetSelected(bool selected);
  bool IsSelected();
  void SetSyncSelected(bool selected);
  bool IsSyncSelected();
  void ShowSyncOption(bool show);
  void SetSelectPanel(DuiLib::CControlUI* panel) { m_selectPanel = panel; }
  void StartConnectTimer();
  void ArmWirelessWatchdog(int ms);
  // Asked for by a device's sync reader: the on-board sync (OnDeviceSync) after ms, or the
  // page's panels shown again (OnEntryRefresh) at the next turn of the UI thread. Any thread
  // may call them; the device runs on the UI thread when the timer fires.
  void ArmSyncTimer(UINT ms);
  void ArmRefreshTimer();
  // The poll runs its steps while the device has live colours; otherwise it sleeps after a tick
  // until something changes what it would show: host light control, a light mode, the
  // selection or the window's activation. Any thread may call it.
  void WakePoll();
  bool IsPollAsleep() const { return m_pollAsleep.load(); }
  bool IsShown() const { return m_shown; }
  void SetVisible(bool visible = true) override;
  bool Activate() override;
  void DoEvent(DuiLib::TEventUI& event) override;

  // The icon paths the entry uses now (for the sync and plain pairs).
  const CDuiString& GetIconNormal() const { return m_iconNormal; }
  const CDuiString& GetIconSelected() const { return m_iconSelected; }
  const CDuiString& GetIconSyncNormal() const { return m_iconSyncNormal; }
  const CDuiString& GetIconSyncSelected() const { return m_iconSyncSelected; }

 private:
  void OnDeviceTimer(UINT id);
  void OnPollTimer();
  void OnConnectTimer();
  void OnStatusTimer();
  void OnWatchdogTimer();
  void ReportOnline(bool online);
  void ApplyIconPair(bool sync);
  void Arm(UINT id, UINT ms);
  UINT PollPeriod() const;

  DuiLib::COptionUI* Option();
  DuiLib::COptionUI* SyncOption();
  DuiLib::CControlUI* NameLabel();

  DuiLib::CControlUI* m_selectPanel = nullptr;
  IDeviceEntryTarget* m_device = nullptr;
  DuiLib::COptionUI* m_syncOption = nullptr;
  DuiLib::COptionUI* m_option = nullptr;
  DuiLib::CControlUI* m_nameLabel = nullptr;
  int m_kind = 0;
  int m_subKind = 0;
  CDuiString m_iconSyncSelected;
  CDuiString m_iconSyncNormal;
  CDuiString m_iconSelected;
  CDuiString m_iconNormal;
  CDuiString m_powerSwitchName;
  bool m_shown = true;
  int m_powerSwitchIndex = -1;
  bool m_pressed = false;  // a press on the entry outside its options, not yet released
  std::atomic<bool> m_pollAsleep{false};    // the poll ran and waits for WakePoll
  std::atomic<bool> m_pictureStale{true};   // the key picture may show old colours
};
