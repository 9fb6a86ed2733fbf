/*
 * Holds the behaviour device pages have in common: binding the buttons of the device picture,
 * painting LED colours on them, switching setting tabs, and passing settings on to the profile
 * data, the transports and the device-list entry. SetKeyCount and SetLightCount size the button
 * lists and InitDevice fills them from the page's controls, so the counts come first. Changes that
 * affect lighting are stored and then announced through WakeEntryPoll, which wakes both the light
 * passes and the entry's poll. Many virtual operations are empty here and act only where a device
 * kind overrides them.
 */
#include "device/MorvantaUSBDevice.h"

#include "device/BasicProfiledata.h"
#include "device/DeviceFolders.h"
#include "device/JsonProfileFileStore.h"
#include "device/PageControls.h"
#include "device/TextUtils.h"
#include "panels/AudioLightPanel.h"
#include "panels/ControlSearch.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceOptionUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "panels/MpDevicePowerUI.h"
#include "platform/Tick.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "uikit/UIContainer.h"
#include "uikit/UITabLayout.h"

using DuiLib::CContainerUI;
using DuiLib::CControlUI;
using DuiLib::CTabLayoutUI;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// GetClass gives a plain character pointer, so it is wrapped in a CDuiString to compare the text
// and not the addresses. A null control is simply not of the class.
bool IsClass(const CControlUI* control, const wchar_t* className) {
  return control != nullptr && control->GetClass() != nullptr && CDuiString(control->GetClass()) == className;
}

// On a key button (a control of class "DeviceKeyButton"): colour word red | blue << 8 |
// green << 16, level 0-255, painted flag. Other controls are left alone.
void SetKeyColour(CControlUI* control, std::uint32_t colour, int level, bool painted) {
  // The answer is a void pointer: the cast relies on the control giving its CDeviceKeyButtonUI
  // address under this name.
  auto* button = static_cast<CDeviceKeyButtonUI*>(control->GetInterface(L"DeviceKeyButton"));
  if (button != nullptr) button->SetKeyColour(colour, level, painted);
}

// Gives null both without a panel and for a panel without audio settings, so callers need a single
// test.
IAudioLightPanel* AudioLightPanelOf(CLightControlUI* panel) {
  return panel != nullptr ? static_cast<IAudioLightPanel*>(panel->GetInterface(kAudioLightPanelInterface)) : nullptr;
}

void SelectTab(CControlUI* tabs, int page) {
  if (auto* layout = dynamic_cast<CTabLayoutUI*>(tabs)) layout->SelectItem(page);
}

}  // namespace

// The profile panels of the pages keep their files through the program's JSON helper.
CMorvantaUSBDevice::CMorvantaUSBDevice(hid::CHidBus* bus) : m_commandTransport(bus), m_syncTransport(bus) {
  // The store is a static setting of the panel class: each page constructed sets it again, to the
  // same instance.
  CDeviceProfileUI::SetDefaultFileStore(&CJsonProfileFileStore::Instance());
}

// The panels, the entry and the power widget are not owned here: their pointers are dropped and
// nothing is deleted.
CMorvantaUSBDevice::~CMorvantaUSBDevice() {
  m_lightPanel = nullptr;
  m_profilePanel = nullptr;
  m_selectPanel = nullptr;
  m_deviceOption = nullptr;
  m_powerWidget = nullptr;
}

CControlUI* CMorvantaUSBDevice::CreateMorvantaUSBDevice() { return new CMorvantaUSBDevice; }

LPCTSTR CMorvantaUSBDevice::GetClass() const { return L"MorvantaUSBDevice"; }

// The void pointer holds the address of the whole page object. The kit's control class is not its
// first base, so a caller has to cast back to CMorvantaUSBDevice first; a direct cast to a control
// type would give a wrong address.
void* CMorvantaUSBDevice::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && CDuiString(pstrName) == L"MorvantaUSBDevice") return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

void* CMorvantaUSBDevice::KindInterface(LPCTSTR pstrName, const wchar_t* kindClass) {
  if (pstrName != nullptr && CDuiString(pstrName) == kindClass) return this;
  // The qualified name avoids virtual dispatch. A kind's GetInterface calls this method, and a
  // virtual call would lead back into it without end.
  return CMorvantaUSBDevice::GetInterface(pstrName);
}

CControlUI* CMorvantaUSBDevice::FindPageControl(const wchar_t* name) {
  // Turned away before the search, so that an empty name cannot match a control that has none.
  if (name == nullptr || name[0] == L'\0') return nullptr;
  return FindDescendantByName(this, CDuiString(name));
}

// A control belongs to the page when the page is one of its parents. Unnamed controls and the
// page itself are not handled here: the page's handlers tell their controls apart by name. Walking
// up the parents costs a few steps, where a search of the page by name would visit every control
// for each notification, the timers' included.
bool CMorvantaUSBDevice::IsPageControl(const CControlUI* sender) const {
  if (sender == nullptr || sender->GetName().IsEmpty()) return false;
  for (const CControlUI* parent = sender->GetParent(); parent != nullptr; parent = parent->GetParent()) {
    if (parent == this) return true;
  }
  return false;
}

void CMorvantaUSBDevice::Notify(DuiLib::TNotifyUI& msg) {
  if (!IsPageControl(msg.pSender)) return;  // not one of this page's controls
  Trace(L"测试成功   、n");
  NotifyPump(msg);
}

// Without page XML the page is reset to no keys and no LEDs; otherwise its buttons are bound. The
// result is 0 on both paths, so it does not tell whether a button was found.
int CMorvantaUSBDevice::InitDevice() {
  if (m_pageXml.IsEmpty()) {
    m_keyCount = 0;
    m_lightCount = 0;
    m_keyButtons.clear();
    m_lightButtons.clear();
    {
      platform::CSingleLock lock(m_ledRecordLock);
      m_ledRecords.clear();
    }
    ResizeLedColours(0);
    return 0;
  }
  BindButtons();
  return 0;
}

// The select panel is the first control of class "SelectPanel" of the page, looked for level by
// level: a direct child first, then inside the page's layouts, where the page skins put it.
CControlUI* CMorvantaUSBDevice::FindSelectPanel() {
  std::vector<CContainerUI*> level{this};
  while (!level.empty()) {
    std::vector<CContainerUI*> next;
    for (CContainerUI* container : level) {
      for (int i = 0; i < container->GetCount(); ++i) {
        CControlUI* child = container->GetItemAt(i);
        // Tested before the child is queued as a container, so the search never looks inside a
        // select panel.
        if (IsClass(child, L"SelectPanel")) return child;
        if (auto* inner = dynamic_cast<CContainerUI*>(child)) next.push_back(inner);
      }
    }
    level = std::move(next);
  }
  return nullptr;
}

// Fills the button lists from the direct children of the select panel. One button can serve as
// both kinds: named "key_5" with the user data "light_12", it becomes key button 5 and light
// button 12. Without a select panel that is a container, nothing is bound.
void CMorvantaUSBDevice::BindButtons() {
  m_selectPanel = FindSelectPanel();
  auto* panel = dynamic_cast<CContainerUI*>(m_selectPanel);
  if (panel == nullptr) return;
  for (int i = 0; i < panel->GetCount(); ++i) {
    CControlUI* button = panel->GetItemAt(i);
    if (!IsClass(button, L"DeviceKeyButton")) continue;
    // The list size goes in as the bound, because the answer is used as an index without a further
    // check; a negative answer means the name gives no key.
    const int key = pagecontrols::IndexWithPrefix(button->GetName(), L"key_", m_keyButtons.size());
    if (key >= 0) m_keyButtons[static_cast<size_t>(key)] = button;
    const int led = pagecontrols::IndexWithPrefix(button->GetUserData(), L"light_", m_lightButtons.size());
    if (led < 0) continue;
    m_lightButtons[static_cast<size_t>(led)] = button;
    SetKeyColour(button, kWhite, 255, true);
  }
}

int CMorvantaUSBDevice::ApplyProfileLighting() { return 0; }

// Paints the stored LED colours on the page's light buttons; nothing goes to the device from here.
// While light control is off the buttons keep what they last showed.
void CMorvantaUSBDevice::SendLiveColours() {
  if (m_lightControl == 0) return;
  for (size_t i = 0; i < m_lightButtons.size(); ++i) {
    CControlUI* button = m_lightButtons[i];
    if (button == nullptr || !button->IsVisible()) continue;
    const std::uint32_t word = LoadLedColour(static_cast<std::int64_t>(i));
    const std::uint32_t r = word & 0xFF;
    const std::uint32_t g = (word >> 8) & 0xFF;
    const std::uint32_t b = (word >> 16) & 0xFF;
    // The stored word has red lowest, then green, blue and the level, while the button wants blue
    // before green. 0xFF804020 holds red 0x20, green 0x40, blue 0x80 and level 255, and is passed
    // as 0x408020 with level 255.
    SetKeyColour(button, r | b << 8 | g << 16, static_cast<int>(word >> 24), true);
  }
}

void CMorvantaUSBDevice::SetLedColour(std::uint32_t led, std::uint32_t colour) { StoreLedColour(led, colour); }

std::uint32_t CMorvantaUSBDevice::GetLedColour(std::uint32_t led) { return LoadLedColour(led); }

void CMorvantaUSBDevice::OnDeviceOpened() {}
void CMorvantaUSBDevice::OnDeviceSync() {}
void CMorvantaUSBDevice::OnEntryTimer1003() {}
void CMorvantaUSBDevice::OnEntryTimer1004() {}
void CMorvantaUSBDevice::ReadPowerStatus() {}

bool CMorvantaUSBDevice::ReadAndReportPower(std::array<std::uint8_t, 6>& status, UINT batteryMessage,
                                            bool showOnWidget) {
  if (m_commandTransport.IsOpen() == 0) return false;
  // Read into a local buffer, so that a failed read leaves the caller's status as it was.
  std::array<std::uint8_t, 6> power{};
  if (m_commandTransport.ReadPowerData(power.data(), static_cast<int>(power.size()), 0) != CMD_OK) return false;
  // Overwrites what the read left in byte 3, before the copy to the caller and the widget, so both
  // see the link in use.
  power[3] = m_commandTransport.IsReceiverMode() ? 1 : 0;
  status = power;
  if (showOnWidget && m_powerWidget != nullptr) m_powerWidget->UpdatePowerStatus(power.data(), static_cast<int>(power.size()));
  // SendMessage returns only after the window has handled the message, so the caller waits for
  // that handler.
  if (m_ownerWindow != nullptr) ::SendMessage(m_ownerWindow, batteryMessage, power[4], 0);
  return true;
}
bool CMorvantaUSBDevice::IsReceiverLinkUp() { return true; }
int CMorvantaUSBDevice::LoadDeviceProfile() { return 0; }
int CMorvantaUSBDevice::ReservedIntHook() { return 0; }
void CMorvantaUSBDevice::RefreshPanel() {}
void CMorvantaUSBDevice::ReservedHookA() {}
void CMorvantaUSBDevice::ReservedHookB() {}
void CMorvantaUSBDevice::RepairMacroKeys() {}
void CMorvantaUSBDevice::RestoreDefaultProfile() {}
std::vector<int> CMorvantaUSBDevice::GetMacroList() { return {}; }
int CMorvantaUSBDevice::UploadKeyAssignments(int, const std::vector<KeyAssignRecord>&) { return 0; }
int CMorvantaUSBDevice::UploadStoredKeyAssignments(int) { return 0; }
int CMorvantaUSBDevice::UploadStoredSecondKeyTable(int) { return 0; }
int CMorvantaUSBDevice::UploadSecondKeyTable(int, const std::vector<KeyAssignRecord>&) { return 0; }
int CMorvantaUSBDevice::UploadMacros(const std::vector<int>&) { return 0; }
int CMorvantaUSBDevice::WriteConfigBlock(int, int, int, int, int) { return 0; }
void CMorvantaUSBDevice::LoadNameLists() {}
CMacroControlUI* CMorvantaUSBDevice::GetMacroPanel() { return nullptr; }
std::vector<KeyAssignRecord> CMorvantaUSBDevice::GetKeyAssignments() { return {}; }
void CMorvantaUSBDevice::SetKeyAssignments(const std::vector<KeyAssignRecord>&) {}
void CMorvantaUSBDevice::SetAuxKeyMap(const std::map<int, int>& map) { m_auxKeyMap = map; }

void CMorvantaUSBDevice::SwitchFunctionTab(int tab) {
  // Kept before the layouts are looked up, so GetFunctionTab gives the requested tab even on a
  // page without them.
  m_functionTab = tab;
  // The page skins name the function layout after the page ("mouse_device_page" holds
  // "mouse_device_page_function_switch") and have no key-function layout: the function layout
  // then switches on its own.
  if (m_functionSwitch == nullptr) m_functionSwitch = FindPageControl(L"device_function_switch");
  if (m_functionSwitch == nullptr && !GetName().IsEmpty()) {
    CDuiString pageLayout = GetName();
    pageLayout += L"_function_switch";
    m_functionSwitch = FindPageControl(pageLayout);
  }
  if (m_keyFunctionSwitch == nullptr) m_keyFunctionSwitch = FindPageControl(L"device_key_function_switch");
  if (m_functionSwitch == nullptr) return;
  // Tab 4 is the one tab whose pages depend on the kind: a keyboard or mouse shows function page
  // 3, other kinds show function page 0 with key page 2, the same as tab 7. The kind must
  // therefore be set before the switch.
  const bool keyboardOrMouse = m_deviceKind == kDeviceKindKeyboard || m_deviceKind == kDeviceKindMouse;
  // Pages of the two tab layouts for each tab; -1 leaves the key-function layout as it is.
  int functionPage = 0;
  int keyPage = 0;
  switch (tab) {
    case 1: functionPage = 0; keyPage = 0; break;
    case 2: functionPage = 0; keyPage = 1; break;
    case 3: functionPage = 1; keyPage = -1; break;
    case 4:
      functionPage = keyboardOrMouse ? 3 : 0;
      keyPage = keyboardOrMouse ? -1 : 2;
      break;
    case 5: functionPage = 2; keyPage = -1; break;
    case 6: functionPage = 0; keyPage = 1; break;
    case 7: functionPage = 0; keyPage = 2; break;
    case 8: functionPage = 1; keyPage = -1; break;
    case 9: functionPage = 4; keyPage = -1; break;
    // An unknown tab shows the pages of tab 1, though m_functionTab keeps the number that was
    // asked for.
    default: functionPage = 0; keyPage = 0; break;
  }
  SelectTab(m_functionSwitch, functionPage);
  if (keyPage >= 0 && m_keyFunctionSwitch != nullptr) SelectTab(m_keyFunctionSwitch, keyPage);
}

int CMorvantaUSBDevice::GetFunctionTab() { return m_functionTab; }
void CMorvantaUSBDevice::BuildProfilePath() {}
CDuiString CMorvantaUSBDevice::GetDeviceProfilePath() { return CDuiString(); }
void CMorvantaUSBDevice::SaveDeviceProfile() {
  if (CBasicProfiledata* profile = PageProfile()) profile->SaveProfile();
}

void CMorvantaUSBDevice::SetLightFileIndex(int index) {
  m_lightFileIndex = index;
  if (CBasicProfiledata* profile = PageProfile()) profile->SetDeviceIndex(0);
}

int CMorvantaUSBDevice::GetLightFileIndex() { return m_lightFileIndex; }

void CMorvantaUSBDevice::SetLightSettings(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3) {
  // Stored before the wake, so that a light pass woken by it finds the new settings.
  StoreLightInfo(LightInfoRecord::FromWords(w0, w1, w2, w3));
  WakeEntryPoll();
  CBasicProfiledata* profile = PageProfile();
  if (profile == nullptr) return;
  // The profile gets the words of the stored record and not the arguments, so that page and
  // profile agree.
  const LightInfoRecord info = LightInfoSnapshot();
  profile->SetLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
}

// The page keeps its own copy as well as telling the panel, so the settings survive on a page
// whose panel is not bound or has no audio settings.
void CMorvantaUSBDevice::SetAudioLightSettings(std::uint32_t a, std::uint32_t b, std::uint8_t c) {
  m_audioLight = AudioLightRecord::FromWords(a, b, c);
  if (IAudioLightPanel* panel = AudioLightPanelOf(m_lightPanel)) panel->SetAudioLightInfo(a, b, c);
}

// The panel has the last word where there is one: its values replace the page's copy before that
// is returned. Without one the values last set come back.
AudioLightRecord CMorvantaUSBDevice::GetAudioLightSettings() {
  if (IAudioLightPanel* panel = AudioLightPanelOf(m_lightPanel)) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint8_t c = 0;
    panel->GetAudioLightInfo(a, b, c);
    m_audioLight = AudioLightRecord::FromWords(a, b, c);
  }
  return m_audioLight;
}

void CMorvantaUSBDevice::SelectKey(int key) { m_selectedKey = key; }
void CMorvantaUSBDevice::SelectSecondKey(int key) { m_selectedSecondKey = key; }
void CMorvantaUSBDevice::SetSelectedKeyAssignment(const KeyAssignRecord&) {}
bool CMorvantaUSBDevice::RevertSelectedKeyAssignment(KeyAssignRecord&) { return false; }
void CMorvantaUSBDevice::MarkChangedKeys() {}
void CMorvantaUSBDevice::ClearChangedKeyMarks() {}
void CMorvantaUSBDevice::RefreshKeyLabels() {}
void CMorvantaUSBDevice::RefreshKeySettingsList() {}
void CMorvantaUSBDevice::OnAudioLevels(const std::int32_t*, int) {}
void CMorvantaUSBDevice::OnAudioColours(const std::int32_t*, int) {}
void CMorvantaUSBDevice::PaintCustomKey(int) {}
void CMorvantaUSBDevice::SelectCustomGroup(int) {}
void CMorvantaUSBDevice::FillCustomColours(bool) {}
void CMorvantaUSBDevice::ReloadCustomColours() {}
void CMorvantaUSBDevice::RestoreCustomColours() {}

void CMorvantaUSBDevice::SetKeyCount(int count) {
  const int size = count < 0 ? 0 : count;
  // An unchanged count returns early and keeps the bound buttons. A larger one adds null entries,
  // which stay null until the buttons are bound again.
  if (size == m_keyCount) return;
  m_keyCount = size;
  m_keyButtons.resize(static_cast<size_t>(size), nullptr);
}

void CMorvantaUSBDevice::SetLightCount(int count) {
  const int size = count < 0 ? 0 : count;
  // Held to the end of the method, so that code taking the same lock never sees the per-LED
  // records resized but not yet reset.
  platform::CSingleLock lock(m_ledRecordLock);
  if (size != m_lightCount) {
    m_lightCount = size;
    m_lightButtons.resize(static_cast<size_t>(size), nullptr);
    m_ledRecords.resize(static_cast<size_t>(size));
  }
  ResizeLedColours(size);
  // Runs for an unchanged count too: each call puts the per-LED records back to their defaults, so
  // the count is set before the records are filled.
  for (LightInfoRecord& r : m_ledRecords) r = LightInfoRecord();
}

void CMorvantaUSBDevice::SetDeviceKind(int kind, int subKind) {
  m_deviceKind = kind;
  m_subKind = subKind;
}

void CMorvantaUSBDevice::SetLightControl(bool on) {
  m_lightControl = on ? 1 : 0;
  // The kind decides whether the command goes out, so it has to be set before light control is
  // switched on. Switching off sends nothing.
  if (on && m_deviceKind == kDeviceKindKeyboard) m_commandTransport.SendCommand1C();
  WakeEntryPoll();
}

void CMorvantaUSBDevice::SetWindowActive(bool active) {
  m_windowActive = active ? 1 : 0;
  WakeEntryPoll();
}

void CMorvantaUSBDevice::WakeEntryPoll() {
  WakeLightThread();
  if (m_deviceOption != nullptr) m_deviceOption->WakePoll();
}

void CMorvantaUSBDevice::StoreLightSynced(bool synced) {
  // Read before the new value is stored, since the listener is told of changes and not of repeated
  // settings. The listener is tested as well because calling an empty std::function throws.
  const bool was = m_commandTransport.IsLightSynced();
  m_commandTransport.SetLightSynced(synced);
  if (was != synced && m_lightSyncListener) m_lightSyncListener();
}

void CMorvantaUSBDevice::WakeLightThread() {
  // At 10000 ms the passes are kept awake until 10250; another wake moves the end on from its own
  // time.
  m_lightAwakeUntil = platform::NowMs() + kLightWakeLingerMs;
  // exchange gives the old value, so of several threads waking at once one posts the message. The
  // window is tested first: without one the flag stays clear, and a wake after the window is set
  // can still post.
  if (m_ownerWindow != nullptr && !m_lightUseNoticePosted.exchange(true)) {
    ::PostMessage(m_ownerWindow, kLightUseMessage, 0, 0);
  }
  std::shared_ptr<CSyncHub::Pacer> pacer;
  {
    // The lock covers just the copy of the pointer and is released before the hub is called, so it
    // is never held while waiting for the hub. The copy also keeps the pacer alive if the page
    // lets go of it meanwhile.
    std::lock_guard<std::mutex> lock(m_lightPacerLock);
    pacer = m_lightPacer;
  }
  // The linger is set before the wake: a pass that decides to park after it sees the linger, and
  // one deciding meanwhile is told by the hub not to park.
  if (pacer) CSyncHub::Shared().WakePacer(pacer);
}

bool CMorvantaUSBDevice::IsLightThreadIdle() const {
  std::lock_guard<std::mutex> lock(m_lightPacerLock);
  return m_lightPacer && m_lightPacer->Active() && m_lightPacer->Parked();
}

// Not the opposite of IsLightThreadIdle: without an active pacer both answer false.
bool CMorvantaUSBDevice::IsLightThreadRunning() const {
  std::lock_guard<std::mutex> lock(m_lightPacerLock);
  return m_lightPacer && m_lightPacer->Active() && !m_lightPacer->Parked();
}

std::uint64_t CMorvantaUSBDevice::LightPassCount() const {
  std::lock_guard<std::mutex> lock(m_lightPacerLock);
  return m_lightPacer ? m_lightPacer->Passes() : 0;
}

void CMorvantaUSBDevice::SetPowerWidget(CMpDevicePowerUI* widget) {
  m_powerWidget = widget;
  // The widget and the status query flag can be set in either order: whichever comes second shows
  // the layout that fits the flag.
  if (m_powerWidget != nullptr) m_powerWidget->ShowPowerLayout(m_hasStatusQuery != 0);
}

void CMorvantaUSBDevice::SetHasStatusQuery(int has) {
  m_hasStatusQuery = has;
  if (m_powerWidget != nullptr) m_powerWidget->ShowPowerLayout(m_hasStatusQuery != 0);
}

void CMorvantaUSBDevice::SetWindowHidden(bool hidden) {
  // A state given before SetHasStatusQuery is dropped and not kept for later, so the flag has to
  // be set first.
  if (m_hasStatusQuery != 0) m_windowHidden = hidden ? 1 : 0;
}

void CMorvantaUSBDevice::SetHidRow(HidInterfaceRow row) {
  // The argument is emptied by the move, so the kind and the role below are read from the member.
  m_hidRow = std::move(row);
  SetDeviceKind(m_hidRow.deviceType, 0);
  // Replaces the sub-kind 0 that SetDeviceKind has just stored, so the order of these two lines
  // matters.
  m_subKind = m_hidRow.role;
}

// Null stands for an index outside the list as well as for a key no button was bound to, so
// callers can pass an unchecked index.
CControlUI* CMorvantaUSBDevice::GetKeyButton(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_keyButtons.size() ? m_keyButtons[static_cast<size_t>(index)] : nullptr;
}

CControlUI* CMorvantaUSBDevice::GetLightButton(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_lightButtons.size() ? m_lightButtons[static_cast<size_t>(index)]
                                                                         : nullptr;
}

CDuiString CMorvantaUSBDevice::GetDefaultDataDir() const { return CDeviceFolders::GetDefaultDataDir(); }

// The kind name selects the file, so SetKindName has to come before this call; the same goes for
// GetDeviceDataDir.
CDuiString CMorvantaUSBDevice::GetDefaultDataFile() const { return CDeviceFolders::GetDefaultDataFile(m_kindName); }

CDuiString CMorvantaUSBDevice::GetDeviceDataDir() const { return CDeviceFolders::GetDeviceDataDir(m_kindName); }

TransportLink CMorvantaUSBDevice::SyncLinkOfKind(int kind) {
  return IsReceiverKind(kind) ? TransportLink::Receiver : TransportLink::Cable;
}

void CMorvantaUSBDevice::OpenSyncInterface(const CDuiString& path, int kind) {
  m_syncTransport.OpenSyncLink(path, SyncLinkOfKind(kind),
                               ReplacesOpenSyncChannel() ? CHidTransport::SyncOpen::Replace
                                                         : CHidTransport::SyncOpen::IfClosed);
  // Started without a look at how the open went; CloseSyncInterface stops the reader in either
  // case.
  StartSyncThread(kind);
}

void CMorvantaUSBDevice::CloseSyncInterface(int kind) {
  // The reader ends before its channel closes under it (and a reader of a channel that never
  // opened ends too).
  StopSyncThread(kind);
  m_syncTransport.CloseSyncLink(SyncLinkOfKind(kind));
}

void CMorvantaUSBDevice::StartSyncThread(int) {}

void CMorvantaUSBDevice::StopSyncThread(int) {}

void CMorvantaUSBDevice::RequestDeviceSync(UINT ms) {
  ++m_deviceSyncRequests;
  // The entry pointer is loaded once, so the test and the call use the same value even if another
  // thread changes it between them. The request is counted before this, with or without an entry.
  if (CDeviceOptionUI* entry = m_threadEntry.load()) entry->ArmSyncTimer(ms);
}

void CMorvantaUSBDevice::RequestPanelRefresh() {
  ++m_panelRefreshRequests;
  if (CDeviceOptionUI* entry = m_threadEntry.load()) entry->ArmRefreshTimer();
}

// Runs on the entry's refresh timer, and the virtual call takes it to the kind's own RefreshPanel.
void CMorvantaUSBDevice::OnEntryRefresh() { RefreshPanel(); }

void CMorvantaUSBDevice::ReopenSyncInterface(const CDuiString& path, int kind) {
  // Closing first lets the new path take effect for kinds that leave an open channel as it is:
  // OpenSyncInterface alone would keep their old one.
  CloseSyncInterface(kind);
  OpenSyncInterface(path, kind);
}
