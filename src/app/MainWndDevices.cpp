// Device arrival and removal: the device pages, their command and sync channels, the moves of a
// keyboard or mouse between its cable and its receiver, and the pages' entries in the list.
#include "app/MainWnd.h"

#include "app/DeviceKindTable.h"
#include "app/DeviceTables.h"
#include "app/PrivateMessages.h"
#include "device/MorvantaUSBDevice.h"
#include "device/TextUtils.h"
#include "panels/DeviceOptionUI.h"
#include "panels/MpDevicePowerUI.h"
#include "platform/Tick.h"
#include "platform/Trace.h"
#include "uikit/UITabLayout.h"

using namespace DuiLib;

namespace {

const wchar_t* const kPowerWidgetXml = L"XML\\CustomControlXML\\MpDevicePower.xml";
const wchar_t* const kDeviceList = L"device_select_layout";
const wchar_t* const kPageSwitch = L"device_switch";
const wchar_t* const kPowerSwitch = L"device_power_switch";
// Receiver polls while moving a device onto its receiver.
constexpr int kLinkPolls = 26;
constexpr DWORD kLinkPollPauseMs = 50;

bool SameModel(const HidInterfaceRow& a, const HidInterfaceRow& b) {
  return a.pid == b.pid && a.vid == b.vid && a.deviceType == b.deviceType;
}

// The row the device's identity is kept under: a receiver row with a partner stands for its
// wired partner, which carries the page's identity.
HidInterfaceRow KeyRow(const std::vector<HidInterfaceRow>& rows, const HidInterfaceRow& r) {
  if (IsReceiverKind(r.deviceType) && r.hasPartner != 0 && r.partnerRow < rows.size()) return rows[r.partnerRow];
  return r;
}

}  // namespace

bool CMainWnd::RowAt(unsigned index, HidInterfaceRow& row) const { return m_hidRows.GetRow(index, row); }

CContainerUI* CMainWnd::FindContainer(LPCTSTR name) {
  CControlUI* control = m_pm.FindControl(name);
  return control != nullptr ? static_cast<CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
}

CDeviceOptionUI* CMainWnd::EntryAt(int position) {
  CContainerUI* list = FindContainer(kDeviceList);
  if (list == nullptr || position < 0 || position >= list->GetCount()) return nullptr;
  CControlUI* item = list->GetItemAt(position);
  return item != nullptr ? static_cast<CDeviceOptionUI*>(item->GetInterface(L"DeviceOption")) : nullptr;
}

int CMainWnd::EntryCount() {
  CContainerUI* list = FindContainer(kDeviceList);
  return list != nullptr ? list->GetCount() : 0;
}

int CMainWnd::EntryOfDevice(CMorvantaUSBDevice* device) {
  const int count = EntryCount();
  for (int i = 0; i < count; ++i) {
    CDeviceOptionUI* entry = EntryAt(i);
    if (entry != nullptr && device != nullptr && entry->GetDevice() == static_cast<IDeviceEntryTarget*>(device)) return i;
  }
  return -1;
}

CMorvantaUSBDevice* CMainWnd::FindPage(const std::vector<CMorvantaUSBDevice*>& pages, const HidInterfaceRow& key) {
  for (CMorvantaUSBDevice* page : pages) {
    if (DeviceIdEquals(page->GetHidRow(), key)) return page;
  }
  return nullptr;
}

void CMainWnd::OnDeviceArrived(unsigned index) {
  HidInterfaceRow row;
  if (!RowAt(index, row)) return;
  const int slot = KindSlotOfRow(row.deviceType);
  if (slot >= 0) {
    const DeviceKindRow& kind = DeviceKindTable[static_cast<size_t>(slot)];
    if (kind.arrivedTrace != nullptr) Trace(kind.arrivedTrace);
    const int mainRow = FindHidRow(row.vid, row.pid, row.deviceType, kRoleMain);
    if (!HasDevicePanel(index)) CreatePanel(kind.kind, mainRow, 0);
    AttachMain(index, kind);
    // A page that comes, or whose channel opens, may use the recorder's frames.
    m_forwarders.RecorderLink().ReconsiderCapture();
    // A page that still follows the synchronised lighting may be open again.
    UpdateLightSyncWorker();
  }
  BringToFront();
}

void CMainWnd::OnDeviceRemoved(unsigned index) {
  HidInterfaceRow row;
  if (!RowAt(index, row)) return;
  const int slot = KindSlotOfRow(row.deviceType);
  if (slot < 0) return;
  const DeviceKindRow& kind = DeviceKindTable[static_cast<size_t>(slot)];
  if (kind.removedTrace != nullptr) Trace(kind.removedTrace);
  DetachMain(index, kind);
  m_forwarders.RecorderLink().ReconsiderCapture();
  UpdateLightSyncWorker();
}

bool CMainWnd::HasDevicePanel(unsigned index) {
  const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
  if (index >= rows.size()) return false;
  HidInterfaceRow r = rows[index];
  if (r.role == kRoleSecondary) {
    for (const HidInterfaceRow& candidate : rows) {
      if (SameModel(candidate, r) && candidate.role == kRoleMain) {
        r = candidate;
        if (IsReceiverKind(r.deviceType) && r.hasPartner != 0 && r.partnerRow < rows.size()) r = rows[r.partnerRow];
        break;
      }
    }
  } else if (r.role == kRoleMain && IsReceiverKind(r.deviceType) && r.hasPartner != 0 && r.partnerRow < rows.size() &&
             rows[r.partnerRow].partnerRow == index) {
    r = rows[r.partnerRow];
  }
  const int count = EntryCount();
  for (int i = 0; i < count; ++i) {
    CDeviceOptionUI* entry = EntryAt(i);
    auto* page = entry != nullptr ? dynamic_cast<CMorvantaUSBDevice*>(entry->GetDevice()) : nullptr;
    if (page != nullptr && DeviceIdEquals(page->GetHidRow(), r)) return true;
  }
  return false;
}

std::vector<CMorvantaUSBDevice*>& CMainWnd::PagesOfSlot(int slot) { return m_pages[static_cast<size_t>(slot)]; }

const std::vector<CMorvantaUSBDevice*>& CMainWnd::PagesOf(int kind) const {
  static const std::vector<CMorvantaUSBDevice*> kNone;
  for (int i = 0; i < kDeviceKindCount; ++i) {
    if (DeviceKindTable[static_cast<size_t>(i)].kind == kind) return m_pages[static_cast<size_t>(i)];
  }
  return kNone;
}

// A page of the given kind for a main row: a row of another kind creates nothing, so that no
// page of one kind lands in another kind's list. A receiver row maps to its wired partner, so
// that the page is found under the device's own identity.
bool CMainWnd::CreatePanel(int pageKind, int mainRow, int sub) {
  const int slot = KindSlotOfRow(pageKind);
  if (slot < 0 || DeviceKindTable[static_cast<size_t>(slot)].kind != pageKind) return false;
  const DeviceKindRow& kindRow = DeviceKindTable[static_cast<size_t>(slot)];
  const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
  if (mainRow < 0 || static_cast<size_t>(mainRow) >= rows.size()) return false;
  const HidInterfaceRow main = rows[static_cast<size_t>(mainRow)];
  int kind = main.deviceType;
  HidInterfaceRow identity = main;
  if (kindRow.HasReceiver() && kind == kindRow.receiverKind) {
    kind = kindRow.kind;
    identity = KeyRow(rows, main);
  }
  if (kind != pageKind) return false;
  const int o = FindOptionRow(identity.vid, identity.pid, kind, sub);
  if (o < 0) return false;
  const DeviceOptionRow& option = DeviceOptionTable[static_cast<size_t>(o)];
  const DevicePageRow& pageRow = DevicePageTable[static_cast<size_t>(o)];
  CContainerUI* powerSwitch = FindContainer(kPowerSwitch);
  CContainerUI* pageSwitch = FindContainer(kPageSwitch);
  CContainerUI* list = FindContainer(kDeviceList);
  if (powerSwitch == nullptr || pageSwitch == nullptr || list == nullptr) return false;

  CDialogBuilder powerBuilder, entryBuilder, pageBuilder;
  CControlUI* powerControl = powerBuilder.Create(kPowerWidgetXml, nullptr, this, &m_pm);
  CControlUI* entryControl = entryBuilder.Create(option.optionXml, nullptr, this, &m_pm);
  CControlUI* pageControl = pageBuilder.Create(pageRow.pageXml, nullptr, this, &m_pm);
  auto* power = powerControl != nullptr ? static_cast<CMpDevicePowerUI*>(powerControl->GetInterface(L"MpDevicePower")) : nullptr;
  auto* entry = entryControl != nullptr ? static_cast<CDeviceOptionUI*>(entryControl->GetInterface(L"DeviceOption")) : nullptr;
  auto* page = dynamic_cast<CMorvantaUSBDevice*>(pageControl);
  if (power == nullptr || entry == nullptr || page == nullptr) {
    // Nothing half built stays behind.
    delete powerControl;
    delete entryControl;
    delete pageControl;
    Trace(L"main window: the page of option row %d could not be built\n", o);
    return false;
  }

  powerSwitch->Add(power);
  power->SetDeviceKind(kind, 0);
  m_powerWidgets.push_back(power);

  page->SetManager(&m_pm, nullptr, false);
  page->SetPageXml(pageRow.pageXml);
  page->SetOwnerWindow(m_hWnd);
  // The page may leave the synchronised lighting on its own (reading its block from the
  // device); the window then decides about the light-sync worker from its loop.
  page->SetLightSyncListener([hwnd = m_hWnd] { ::PostMessage(hwnd, UWM_LIGHT_SYNC_CHANGED, 0, 0); });
  page->SetKeyCount(pageRow.keyCount);
  page->SetLightCount(pageRow.lightCount);
  if (kindRow.keepsPageRow) page->SetPageRow(o);
  page->SetHasStatusQuery(pageRow.hasStatusQuery);
  if (kindRow.hasLogoLed) page->SetLogoLedIndex(pageRow.logoLed);
  page->SetProfileId(L"");
  page->SetKindName(option.kindName);
  page->SetPowerWidget(power);
  page->SetHidRow(main);
  page->SetLightFileIndex(option.lightFileIndex);
  page->SetLightDocumentName(pageRow.lightName);
  page->InitDevice();
  pageSwitch->Add(page);
  PagesOfSlot(slot).push_back(page);

  list->Add(entry);
  entry->ShowSyncOption(false);
  entry->SetGroup(option.optionGroup);
  entry->BindTab(kPageSwitch, pageSwitch->GetCount() - 1);
  entry->SetPowerSwitch(option.powerSwitch, powerSwitch->GetCount() - 1);
  entry->SetKind(option.deviceType, option.sub);
  entry->SetVisible(false);
  entry->SetDeviceName(option.kindName);
  entry->AttachDevice(page);
  entry->SetSelectPanel(page->GetSelectPanel());
  return true;
}

void CMainWnd::AttachMain(unsigned index, const DeviceKindRow& kind) {
  const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
  if (index >= rows.size()) return;
  const HidInterfaceRow r = rows[index];
  const int t = r.deviceType;
  if (r.role == kRoleSecondary) {
    AttachAuxInterface(index, t);
    return;
  }
  if (r.role != kRoleMain) return;
  const bool twoLinks = kind.HasReceiver();
  const int receiverType = kind.receiverKind;
  if (twoLinks && IsPartnerOpen(index)) {
    if (t == kind.kind) SwitchDeviceChannel(index);
    return;
  }
  const HidInterfaceRow key = twoLinks ? KeyRow(rows, r) : r;
  CMorvantaUSBDevice* page = FindPage(PagesOfSlot(KindSlotOfRow(kind.kind)), key);
  if (page == nullptr) return;
  if (page->IsCommandOpen()) return;
  const CommandLink link = !twoLinks ? CommandLink::Only : t == receiverType ? CommandLink::Receiver : CommandLink::Cable;
  if (page->OpenCommandChannel(r.devicePath, link)) {
    page->SetHidRow(key);
  } else {
    Trace(L"main window: %ls could not be opened\n", r.devicePath.GetData());
  }
  const int position = EntryOfDevice(page);
  CDeviceOptionUI* entry = EntryAt(position);
  if (entry == nullptr) return;
  int first = 0, shown = 0;
  const bool anyShown = FindFirstConnectedOption(first, shown);
  if (!(twoLinks && t == receiverType)) ShowDeviceOption(position, true, !anyShown);
  entry->StartConnectTimer();
}

bool CMainWnd::IsPartnerOpen(unsigned index) {
  const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
  if (index >= rows.size()) return false;
  const HidInterfaceRow& r = rows[index];
  if (r.hasPartner == 0 || r.partnerRow >= rows.size()) return false;
  const HidInterfaceRow& p = rows[r.partnerRow];
  return p.partnerRow == index && p.attached != 0 && !p.devicePath.IsEmpty();
}

void CMainWnd::CloseSettingsWindow() {
  if (m_settingsWnd != nullptr) ::PostMessage(m_settingsWnd, WM_CLOSE, 0, 0);
}

void CMainWnd::SwitchDeviceChannel(unsigned index) {
  const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
  if (index >= rows.size()) return;
  const HidInterfaceRow& r = rows[index];
  if (r.hasPartner == 0 || r.partnerRow >= rows.size()) return;
  const HidInterfaceRow& p = rows[r.partnerRow];
  CMorvantaUSBDevice* device = nullptr;
  const int count = EntryCount();
  for (int i = 0; i < count && device == nullptr; ++i) {
    CDeviceOptionUI* entry = EntryAt(i);
    auto* page = entry != nullptr ? dynamic_cast<CMorvantaUSBDevice*>(entry->GetDevice()) : nullptr;
    if (page != nullptr && (DeviceIdEquals(page->GetHidRow(), r) || DeviceIdEquals(page->GetHidRow(), p))) device = page;
  }
  if (device == nullptr) return;
  const bool wasReceiver = device->IsCommandReceiverMode();
  const CDuiString path = wasReceiver ? r.devicePath : p.devicePath;
  if (!device->MoveCommandChannel(path, wasReceiver ? TransportLink::Cable : TransportLink::Receiver)) return;
  CDeviceOptionUI* entry = EntryAt(EntryOfDevice(device));
  if (wasReceiver) {
    // Now on the cable.
    if (entry != nullptr) {
      entry->StartConnectTimer();
      ::SendMessage(m_hWnd, UWM_DEVICE_ONLINE, static_cast<WPARAM>(device->GetPageRow()), 1);
      CloseSettingsWindow();
    }
    if (device->HasStatusQuery()) device->ReadPowerStatus();
    return;
  }
  // Now on the receiver.
  bool linkUp = true;
  if (device->HasStatusQuery()) {
    linkUp = false;
    for (int attempt = 0; attempt < kLinkPolls && !linkUp; ++attempt) {
      linkUp = device->CheckReceiverLink();
      if (linkUp || attempt == kLinkPolls - 1) break;
      Trace(L"获取2.4G模式失败");
      Sleep(kLinkPollPauseMs);
    }
    // A link that never comes up is left to the connect timer and the watchdog: nothing is read
    // or begun as if the device answered.
    if (!linkUp) {
      if (entry != nullptr) entry->StartConnectTimer();
      CloseSettingsWindow();
      return;
    }
    Trace(L"获取2");
    device->ReadPowerStatus();
  }
  if (entry != nullptr) {
    device->BeginTransfer();
    entry->ArmWirelessWatchdog(2000);
    device->OnDeviceOpened();
    CloseSettingsWindow();
  }
}

// A sync row has come: the pages of its model open their sync interface. A receiver's row opens
// the receiver link of the page of its wired partner; a cable's row opens the cable link, or
// moves it to this path when it is open already on the partner of a two-connection device.
void CMainWnd::AttachAuxInterface(unsigned index, int deviceType) {
  const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
  if (index >= rows.size()) return;
  const int slot = KindSlotOfRow(deviceType);
  if (slot < 0) return;
  const HidInterfaceRow& r = rows[index];
  const CDuiString path = r.devicePath;
  auto partnerOrSelf = [&](const HidInterfaceRow& row) { return row.hasPartner != 0 && row.partnerRow < rows.size() ? rows[row.partnerRow] : row; };
  for (CMorvantaUSBDevice* page : PagesOfSlot(slot)) {
    const HidInterfaceRow stored = page->GetHidRow();
    if (IsReceiverKind(deviceType)) {
      if (page->IsSyncOpen(TransportLink::Receiver) || !SameModel(partnerOrSelf(r), stored)) continue;
      page->OpenSyncInterface(path, deviceType);
      continue;
    }
    const bool open = page->IsSyncOpen(TransportLink::Cable);
    if (!open && SameModel(r, stored)) {
      page->OpenSyncInterface(path, deviceType);
    } else if (open && stored.hasPartner != 0 && SameModel(r, partnerOrSelf(stored))) {
      page->ReopenSyncInterface(path, deviceType);
    }
  }
}

void CMainWnd::DetachAuxInterface(unsigned index, int deviceType) {
  const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
  if (index >= rows.size()) return;
  const int slot = KindSlotOfRow(deviceType);
  if (slot < 0) return;
  const HidInterfaceRow& r = rows[index];
  const HidInterfaceRow partner = r.hasPartner != 0 && r.partnerRow < rows.size() ? rows[r.partnerRow] : r;
  const bool receiver = IsReceiverKind(deviceType);
  const TransportLink link = receiver ? TransportLink::Receiver : TransportLink::Cable;
  for (CMorvantaUSBDevice* page : PagesOfSlot(slot)) {
    if (!page->IsSyncOpen(link) || !SameModel(receiver ? partner : r, page->GetHidRow())) continue;
    page->CloseSyncInterface(deviceType);
  }
}

void CMainWnd::DetachMain(unsigned index, const DeviceKindRow& kind) {
  const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
  if (index >= rows.size()) return;
  const HidInterfaceRow r = rows[index];
  if (r.role == kRoleSecondary) {
    DetachAuxInterface(index, r.deviceType);
    return;
  }
  if (r.role != kRoleMain) return;
  const bool twoLinks = kind.HasReceiver();
  std::vector<CMorvantaUSBDevice*>& pages = PagesOfSlot(KindSlotOfRow(kind.kind));
  if (twoLinks) {
    if (kind.lostTrace != nullptr) Trace(kind.lostTrace);
    if (IsPartnerOpen(index)) {
      if (r.deviceType == kind.kind) {
        SwitchDeviceChannel(index);
      } else {
        if (CMorvantaUSBDevice* page = FindPage(pages, KeyRow(rows, r))) page->CloseUnusedReceiverChannel();
      }
      return;
    }
  }
  const HidInterfaceRow key = twoLinks ? KeyRow(rows, r) : r;
  CMorvantaUSBDevice* page = FindPage(pages, key);
  if (page == nullptr) return;
  page->CloseCommandChannels();
  CDeviceOptionUI* entry = EntryAt(EntryOfDevice(page));
  if (entry != nullptr) HideDeviceOption(entry->GetBoundTabIndex());
}

void CMainWnd::DestroyPanel(int pageKind, int mainRow) {
  const int slot = KindSlotOfRow(pageKind);
  if (slot < 0) return;
  std::vector<CMorvantaUSBDevice*>& pages = PagesOfSlot(slot);
  if (mainRow < 0 || mainRow >= kHidInterfaceTableCount) return;
  const HidInterfaceRow key = HidInterfaceTable[static_cast<size_t>(mainRow)];
  CMorvantaUSBDevice* page = FindPage(pages, key);
  if (page == nullptr) {
    // A page bound through its receiver keeps its wired partner's identity.
    const std::vector<HidInterfaceRow> rows = m_hidRows.Snapshot();
    page = FindPage(pages, KeyRow(rows, key));
  }
  if (page == nullptr) return;
  // Both channels are closed, so that no handle outlives the page.
  page->CloseCommandChannels();
  CDeviceOptionUI* entry = EntryAt(EntryOfDevice(page));
  if (entry != nullptr) RemovePowerSwitchPage(entry->GetPowerSwitchIndex(), entry->GetBoundTabIndex());
  m_lightSync.Forget(page);
  std::erase(pages, page);
  UpdateLightSyncWorker();
}

void CMainWnd::RemovePowerSwitchPage(int powerIndex, int entryIndex) {
  CContainerUI* list = FindContainer(kDeviceList);
  CContainerUI* powerSwitch = FindContainer(kPowerSwitch);
  CContainerUI* pageSwitch = FindContainer(kPageSwitch);
  const int entries = EntryCount();
  const int widgets = powerSwitch != nullptr ? powerSwitch->GetCount() : 0;
  const bool validEntry = list != nullptr && entryIndex >= 0 && entryIndex < entries;
  if (validEntry) {
    HideDeviceOption(entryIndex);
    for (int i = 0; i < entries; ++i) {
      CDeviceOptionUI* entry = EntryAt(i);
      if (entry == nullptr) continue;
      const int c = entry->GetPowerSwitchIndex();
      if (powerIndex < c && c < widgets) entry->SetPowerSwitch(CDuiString(entry->GetPowerSwitchName()), c - 1);
      const int d = entry->GetBoundTabIndex();
      if (entryIndex < d && d < entries) entry->BindTab(CDuiString(entry->GetBoundTabName()), d - 1);
    }
  }
  if (powerSwitch != nullptr && powerIndex >= 0 && powerIndex < widgets) {
    CControlUI* widget = powerSwitch->GetItemAt(powerIndex);
    std::erase(m_powerWidgets, static_cast<CMpDevicePowerUI*>(widget != nullptr ? widget->GetInterface(L"MpDevicePower") : nullptr));
    powerSwitch->RemoveAt(powerIndex);
  }
  if (validEntry) {
    if (pageSwitch != nullptr && entryIndex < pageSwitch->GetCount()) pageSwitch->RemoveAt(entryIndex);
    list->RemoveAt(entryIndex);
  }
}
