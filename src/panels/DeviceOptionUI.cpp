/*
 * Runs one device's entry in the list: its icons and selection on one side, its timers on the
 * other. Timers work as single shots: OnDeviceTimer kills the one that fired, and its handler arms
 * it again if the work goes on. StartConnectTimer begins the chain; OnConnectTimer then starts the
 * poll, the status query and the receiver watchdog. The poll may fall asleep, and two atomic flags
 * let other threads wake it without losing a wake or arming it twice. The child options are looked
 * up by name on first use, and methods cope with their absence.
 */
#include "panels/DeviceOptionUI.h"

#include <cwchar>

#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceKind.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"

using namespace DuiLib;

namespace {

// FindControl visitor: a key button whose light changed since it was painted asks to be painted.
CControlUI* RepaintChangedLight(CControlUI* control, void*) {
  // Returning null for each control keeps FindControl going; a non-null result would end the walk
  // at the first key.
  if (auto* key = static_cast<CDeviceKeyButtonUI*>(control->GetInterface(L"DeviceKeyButton"))) key->RepaintIfLightChanged();
  return nullptr;
}

const wchar_t* const kIconFolder = L"common/device_ico/";

struct KindIcons {
  const wchar_t* prefix;   // file prefix in the icon folder; null keeps the icons
  const wchar_t* tooltip;  // language key
};

// The icons and tooltip of an entry by device kind; a mouse pad's differ by its sub-kind.
KindIcons IconsOfKind(int kind, int subKind) {
  switch (kind) {
    case kDeviceKindKeyboard: return {L"kb", L"kb_device_name_text"};
    case kDeviceKindMouse: return {L"ms", L"ms_device_name_text"};
    case kDeviceKindMousePad:
      if (subKind == 0) return {L"hard_mp", L"hard_mp_device_name_text"};
      if (subKind == 1) return {L"soft_mp", L"soft_mp_device_name_text"};
      return {nullptr, nullptr};
    case kDeviceKindHeadsetOther:
    case kDeviceKindHeadset: return {L"hd", L"hd_device_name_text"};
    case kDeviceKindHub: return {L"hub", L"hub_device_name_text"};
    default: return {L"unknow", L"unknow_device_name_text"};
  }
}

CDuiString IconPath(const wchar_t* prefix, const wchar_t* suffix) {
  return CDuiString(kIconFolder) + prefix + suffix;
}

// Depth first below parent, which must not be null and is not itself compared.
CControlUI* FindChild(CControlUI* parent, const wchar_t* name) {
  auto* container = static_cast<CContainerUI*>(parent->GetInterface(L"Container"));
  if (container == nullptr) return nullptr;
  for (int i = 0; i < container->GetCount(); ++i) {
    CControlUI* item = container->GetItemAt(i);
    if (item == nullptr) continue;
    if (item->GetName() == name) return item;
    if (CControlUI* inner = FindChild(item, name)) return inner;
  }
  return nullptr;
}

}  // namespace

CDeviceOptionUI::CDeviceOptionUI()
    : m_iconSyncSelected(IconPath(L"unknow", L"_device_synchro_selected.png")),
      m_iconSyncNormal(IconPath(L"unknow", L"_device_synchro_normal.png")),
      m_iconSelected(IconPath(L"unknow", L"_device_selected.png")),
      m_iconNormal(IconPath(L"unknow", L"_device_normal.png")) {}

CControlUI* CDeviceOptionUI::CreateDeviceOption() { return new CDeviceOptionUI; }

LPCTSTR CDeviceOptionUI::GetClass() const { return L"DeviceOption"; }

void* CDeviceOptionUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"DeviceOption") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

// Caches a successful lookup only, so a call made before the children exist does no harm: the next
// one searches again. The cached pointer relies on the child staying in place. A control of that
// name that is no option counts as missing.
COptionUI* CDeviceOptionUI::Option() {
  if (m_option == nullptr) {
    CControlUI* found = FindChild(this, L"device_select");
    m_option = found != nullptr ? static_cast<COptionUI*>(found->GetInterface(L"Option")) : nullptr;
  }
  return m_option;
}

COptionUI* CDeviceOptionUI::SyncOption() {
  if (m_syncOption == nullptr) {
    CControlUI* found = FindChild(this, L"synchro_device_select");
    m_syncOption = found != nullptr ? static_cast<COptionUI*>(found->GetInterface(L"Option")) : nullptr;
  }
  return m_syncOption;
}

CControlUI* CDeviceOptionUI::NameLabel() {
  if (m_nameLabel == nullptr) m_nameLabel = FindChild(this, L"device_select_name");
  return m_nameLabel;
}

// Links both ways: the device learns its entry through SetEntry. Passing null detaches this side
// only, and timers that fire afterwards are killed and ignored.
void CDeviceOptionUI::AttachDevice(IDeviceEntryTarget* device) {
  m_device = device;
  if (m_device != nullptr) m_device->SetEntry(this);
}

void CDeviceOptionUI::SetKind(int kind, int subKind) {
  m_kind = kind;
  m_subKind = subKind;
  const KindIcons icons = IconsOfKind(kind, subKind);
  // The kind and sub-kind are already stored at this point, even when the icons stay as they were.
  if (icons.prefix == nullptr) return;
  m_iconNormal = IconPath(icons.prefix, L"_device_normal.png");
  m_iconSelected = IconPath(icons.prefix, L"_device_selected.png");
  m_iconSyncNormal = IconPath(icons.prefix, L"_device_synchro_normal.png");
  m_iconSyncSelected = IconPath(icons.prefix, L"_device_synchro_selected.png");
  COptionUI* option = Option();
  if (option == nullptr) return;
  option->SetNormalImage(m_iconNormal);
  // The disabled state shows the normal icon.
  option->SetDisabledImage(m_iconNormal);
  option->SetSelectedImage(m_iconSelected);
  option->SetToolTip(icons.tooltip);
}

void CDeviceOptionUI::SetDeviceName(LPCTSTR name) {
  if (CControlUI* label = NameLabel()) label->SetText(name);
}

void CDeviceOptionUI::SetGroup(LPCTSTR group) {
  if (COptionUI* option = Option()) option->SetGroup(group);
}

void CDeviceOptionUI::BindTab(LPCTSTR layoutName, int index) {
  COptionUI* option = Option();
  if (option == nullptr) return;
  option->BindTabLayoutName(layoutName);
  option->BindTabIndex(index);
}

int CDeviceOptionUI::GetBoundTabIndex() {
  COptionUI* option = Option();
  return option != nullptr ? option->GetBindTabLayoutIndex() : -1;
}

LPCTSTR CDeviceOptionUI::GetBoundTabName() {
  COptionUI* option = Option();
  return option != nullptr ? option->GetBindTabLayoutName() : nullptr;
}

// A null name changes nothing at all; a negative index updates the name and keeps the previous
// index.
void CDeviceOptionUI::SetPowerSwitch(LPCTSTR layoutName, int index) {
  if (layoutName == nullptr) return;
  m_powerSwitchName = layoutName;
  if (index >= 0) m_powerSwitchIndex = index;
}

void CDeviceOptionUI::SetSelected(bool selected) {
  if (COptionUI* option = Option()) option->Selected(selected, true);
  // Selection is one of the conditions for painting the key picture, so a sleeping poll must run
  // again to bring it up to date.
  if (selected) WakePoll();
}

bool CDeviceOptionUI::IsSelected() {
  COptionUI* option = Option();
  return option != nullptr && option->IsSelected();
}

void CDeviceOptionUI::SetSyncSelected(bool selected) {
  if (COptionUI* sync = SyncOption()) sync->Selected(selected, true);
  // Follows the requested value and not the option's state, so the icons change even when the sync
  // option is missing.
  ApplyIconPair(selected);
}

bool CDeviceOptionUI::IsSyncSelected() {
  COptionUI* sync = SyncOption();
  return sync != nullptr && sync->IsSelected();
}

void CDeviceOptionUI::ShowSyncOption(bool show) {
  if (COptionUI* sync = SyncOption()) sync->SetVisible(show);
  ApplyIconPair(IsSyncSelected());
}

// The sync pair replaces the plain pair on the icon option; the disabled image is left as SetKind
// set it.
void CDeviceOptionUI::ApplyIconPair(bool sync) {
  COptionUI* option = Option();
  if (option == nullptr) return;
  option->SetNormalImage(sync ? m_iconSyncNormal : m_iconNormal);
  option->SetSelectedImage(sync ? m_iconSyncSelected : m_iconSelected);
}

// Without a manager the request is dropped, not kept for later.
void CDeviceOptionUI::Arm(UINT id, UINT ms) {
  if (m_pManager != nullptr) m_pManager->SetTimer(this, id, ms);
}

void CDeviceOptionUI::StartConnectTimer() { Arm(TIMER_DEVICE_CONNECT, 500); }

// Milliseconds: 50 through the receiver, 10 otherwise. The caller must have checked that m_device
// is set.
UINT CDeviceOptionUI::PollPeriod() const { return m_device->IsCommandReceiverMode() ? 50 : 10; }

void CDeviceOptionUI::WakePoll() {
  // Set before the sleep flag is read: if the poll is awake and about to sleep, OnPollTimer finds
  // this mark in its last check. The exchange lets just one of several simultaneous callers arm
  // the timer.
  m_pictureStale = true;
  if (m_device == nullptr || !m_pollAsleep.exchange(false)) return;
  if (!m_device->IsCommandOpen()) return;
  Arm(TIMER_DEVICE_POLL, PollPeriod());
}

void CDeviceOptionUI::ArmSyncTimer(UINT ms) { Arm(TIMER_DEVICE_SYNC, ms); }

void CDeviceOptionUI::ArmRefreshTimer() { Arm(TIMER_DEVICE_REFRESH, 10); }

// Does nothing when the command transport is closed, so the watchdog chain ends there until it is
// armed again.
void CDeviceOptionUI::ArmWirelessWatchdog(int ms) {
  if (m_device == nullptr || !m_device->IsCommandOpen() || ms < 0) return;
  Arm(TIMER_WIRELESS_WATCHDOG, static_cast<UINT>(ms));
}

void CDeviceOptionUI::SetVisible(bool visible) {
  // Remembers the last requested visibility, which the connect and watchdog timers compare with
  // the link state to decide whether a report is due.
  m_shown = visible;
  CHorizontalLayoutUI::SetVisible(visible);
}

bool CDeviceOptionUI::Activate() {
  if (!CHorizontalLayoutUI::Activate()) return false;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED);
  return true;
}

void CDeviceOptionUI::DoEvent(TEventUI& event) {
  // The event goes on to the base class as well, as no branch below returns for a timer.
  if (event.Type == UIEVENT_TIMER) OnDeviceTimer(static_cast<UINT>(event.wParam));
  // A press and release on the entry outside its options (its name, the space between) selects
  // it as a click on its icon does: the icon option handles its own clicks, the sync option too.
  if (event.Type == UIEVENT_BUTTONDOWN || event.Type == UIEVENT_DBLCLICK) {
    m_pressed = IsEnabled() && PtInRect(m_rcItem, event.ptMouse);
    return;
  }
  if (event.Type == UIEVENT_BUTTONUP) {
    // Both ends must lie on the entry: a press on the name released outside it selects nothing,
    // and the press is forgotten either way.
    const bool click = m_pressed && PtInRect(m_rcItem, event.ptMouse);
    m_pressed = false;
    if (click && Option() != nullptr && Option()->IsEnabled()) Option()->Activate();
    return;
  }
  CHorizontalLayoutUI::DoEvent(event);
}

void CDeviceOptionUI::ReportOnline(bool online) {
  HWND owner = m_device->GetEntryOwnerWindow();
  if (owner == nullptr) return;
  // SendMessage returns after the owner has handled the report, so the entry's visibility may
  // already have changed when the caller continues.
  SendMessage(owner, kDeviceOnlineMessage, static_cast<WPARAM>(m_device->GetEntryPageRow()), online ? 1 : 0);
}

void CDeviceOptionUI::OnDeviceTimer(UINT id) {
  // Must come before the handler: killing afterwards would remove the timer the handler has just
  // armed under the same id.
  if (m_pManager != nullptr) m_pManager->KillTimer(this, id);
  if (m_device == nullptr) return;
  switch (id) {
    case TIMER_DEVICE_POLL: OnPollTimer(); break;
    case TIMER_DEVICE_CONNECT: OnConnectTimer(); break;
    case TIMER_DEVICE_SYNC: m_device->OnDeviceSync(); break;
    case TIMER_DEVICE_REFRESH: m_device->OnEntryRefresh(); break;
    case TIMER_DEVICE_1003: m_device->OnEntryTimer1003(); break;
    case TIMER_DEVICE_1004: m_device->OnEntryTimer1004(); break;
    case TIMER_DEVICE_STATUS: OnStatusTimer(); break;
    case TIMER_WIRELESS_WATCHDOG: OnWatchdogTimer(); break;
    default: break;
  }
}

void CDeviceOptionUI::OnPollTimer() {
  m_device->SendLiveColours();
  const bool live = m_device->EntryHasLiveColours();
  m_selectPanel = m_device->GetEntrySelectPanel();
  // The picture is painted only for the selected entry in an active window. Otherwise
  // m_pictureStale stays set, and the first tick that finds it shown repaints everything.
  const bool shown = m_selectPanel != nullptr && IsSelected() && m_device->IsEntryWindowActive();
  // The whole picture is painted again once something changed since it was last painted; live
  // colours repaint only the keys whose light changed, each in its own rectangle.
  if (shown && m_pictureStale.exchange(false)) {
    m_selectPanel->Invalidate();
  } else if (shown && live) {
    m_selectPanel->FindControl(RepaintChangedLight, nullptr, UIFIND_VISIBLE | UIFIND_ME_FIRST);
  }
  // Ends the poll with m_pollAsleep still false, so WakePoll will not restart it; OnConnectTimer
  // does.
  if (!m_device->IsCommandOpen()) return;
  if (live) {
    Arm(TIMER_DEVICE_POLL, PollPeriod());
    return;
  }
  // Nothing to do until woken. A wake that came while this tick ran found the poll awake and
  // armed nothing, so it is looked for once more after falling asleep.
  m_pollAsleep = true;
  // The stale mark counts only while shown. A hidden picture keeps it set, and testing it alone
  // would wake the poll on every tick.
  if (m_device->EntryHasLiveColours() || (shown && m_pictureStale)) WakePoll();
}

void CDeviceOptionUI::OnConnectTimer() {
  const bool receiver = m_device->IsCommandReceiverMode();
  if (receiver && m_device->IsCommandOpen()) {
    if (!m_device->IsReceiverLinkUp()) {
      // Reports the loss once: SetVisible clears m_shown, so the retries every 3000 ms stay silent
      // while the link is down.
      if (m_shown) {
        SetVisible(false);
        ReportOnline(false);
      }
      Arm(TIMER_DEVICE_CONNECT, 3000);
      return;
    }
    ReportOnline(true);
  }
  m_device->OnDeviceOpened();
  // The poll is armed directly here, so the flag must say awake; otherwise a WakePoll would arm it
  // a second time.
  m_pollAsleep = false;
  Arm(TIMER_DEVICE_POLL, 5);
  if (m_device->EntryHasStatusQuery() && m_device->IsCommandOpen()) Arm(TIMER_DEVICE_STATUS, 50);
  if (m_device->IsCommandReceiverMode()) ArmWirelessWatchdog(2000);
}

void CDeviceOptionUI::OnStatusTimer() {
  m_device->ReadPowerStatus();
  // The first query comes 50 ms after connecting, the following ones every 5000 ms for as long as
  // the device has a status query.
  if (m_device->EntryHasStatusQuery()) Arm(TIMER_DEVICE_STATUS, 5000);
}

void CDeviceOptionUI::OnWatchdogTimer() {
  const bool receiver = m_device->IsCommandReceiverMode();
  if (receiver) {
    const bool up = m_device->IsReceiverLinkUp();
    // Reports only when link and visibility disagree. m_shown is not changed here, so the report
    // repeats on each tick until SetVisible is called on the entry.
    if (up && !m_shown) {
      ReportOnline(true);
      if (m_device->EntryHasStatusQuery()) m_device->ReadPowerStatus();
      Trace(L"2.4gcesvdfherhue  12312423 123342341");
    } else if (!up && m_shown) {
      ReportOnline(false);
      Trace(L"2.4gcesvdfherhue");
    }
  } else if (m_device->IsCommandOpen()) {
    Trace(L"2.4gcesvdfherhue  12312423");
  }
  // Uses the mode read at the start of the tick. A device not in receiver mode ends the chain.
  if (receiver) ArmWirelessWatchdog(3000);
}
