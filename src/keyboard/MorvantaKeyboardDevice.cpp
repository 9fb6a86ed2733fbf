#include "keyboard/MorvantaKeyboardDevice.h"

#include <algorithm>
#include <cwchar>

#include "device/JsonAccess.h"
#include "device/PageControls.h"
#include "device/TextUtils.h"
#include "panels/AudioLightPanel.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/KeySetControlUI.h"
#include "panels/LightControlUI.h"
#include "panels/LightModePanel.h"
#include "panels/ProfilePanel.h"
#include "keyboard/ScreenFrameStore.h"
#include "keyboard/ScreenWnd.h"
#include "platform/Tick.h"
#include "platform/Trace.h"
#include "uikit/UIContainer.h"
#include "uikit/UIEdit.h"
#include "uikit/UIManager.h"

using DuiLib::CContainerUI;
using DuiLib::CControlUI;

using pagecontrols::FindAnswering;
using pagecontrols::IndexWithPrefix;
using pagecontrols::InterfaceOf;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kKeyboardKind = 1;
// The key button of the picture that is disabled on the key function page.
constexpr int kFunctionPageKey = 110;
constexpr std::uint64_t kLiveColoursRetryMs = 200;

bool HasClass(CControlUI* control, const wchar_t* className) {
  return control != nullptr && control->GetClass() != nullptr && wcscmp(control->GetClass(), className) == 0;
}

void PaintKey(CControlUI* control, std::uint32_t colour, int level, bool lit) {
  if (auto* button = InterfaceOf<CDeviceKeyButtonUI>(control, L"DeviceKeyButton")) button->SetKeyColour(colour, level, lit);
}

}  // namespace

CMorvantaKeyboardDevice::CMorvantaKeyboardDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {
  m_deviceKind = kKeyboardKind;
  m_screenSlot = 0;
  m_profile.SetDefaultProfilePath(GetDefaultDataFile());
}

CMorvantaKeyboardDevice::~CMorvantaKeyboardDevice() {
  ReleaseScreen();
  if (m_pManager != nullptr) m_pManager->RemoveNotifier(this);
  StopThreads();
}

DuiLib::CControlUI* CMorvantaKeyboardDevice::CreateMorvantaKeyboardDevice() { return new CMorvantaKeyboardDevice; }

LPCTSTR CMorvantaKeyboardDevice::GetClass() const { return L"MorvantaKeyboardDevice"; }

void* CMorvantaKeyboardDevice::GetInterface(LPCTSTR pstrName) { return KindInterface(pstrName, L"MorvantaKeyboardDevice"); }

// ---------------------------------------------------------------------------------------------
// Panels

int CMorvantaKeyboardDevice::InitDevice() {
  if (m_pManager != nullptr) m_pManager->AddNotifier(this);
  return BuildPanel();
}

CControlUI* CMorvantaKeyboardDevice::FindKeyPanel() {
  // The page skin names the keyboard's picture "device_key_light", the name the main window's
  // selection routing answers; "keyboard_device_key_light" is taken too.
  for (const wchar_t* name : {L"keyboard_device_key_light", L"device_key_light"}) {
    if (CControlUI* panel = FindPageControl(name)) return panel;
  }
  return FindSelectPanel();
}

void CMorvantaKeyboardDevice::BindKeyButtons(CControlUI* control) {
  auto* container = dynamic_cast<CContainerUI*>(control);
  if (container == nullptr) return;
  for (int i = 0; i < container->GetCount(); ++i) {
    CControlUI* child = container->GetItemAt(i);
    if (!HasClass(child, L"DeviceKeyButton")) continue;
    const int key = IndexWithPrefix(child->GetName(), L"key_", m_keyButtons.size());
    if (key >= 0) m_keyButtons[static_cast<std::size_t>(key)] = child;
    for (const CDuiString& text : {child->GetName(), child->GetUserData()}) {
      const int led = IndexWithPrefix(text, L"light_", m_lightButtons.size());
      if (led < 0) continue;
      m_lightButtons[static_cast<std::size_t>(led)] = child;
      PaintKey(child, kWhite, 255, true);
    }
  }
}

int CMorvantaKeyboardDevice::BuildPanel() {
  if (m_pageXml.IsEmpty()) return CMorvantaUSBDevice::InitDevice();
  CControlUI* keyPanel = FindKeyPanel();
  BindKeyButtons(keyPanel);
  if (m_selectPanel == nullptr) m_selectPanel = keyPanel;

  CControlUI* profileControl = FindPageControl(L"DeviceProfileItem");
  if (profileControl == nullptr) profileControl = FindAnswering(this, kProfilePanelInterface);
  BindProfilePanel(profileControl, kKeyboardKind);

  CControlUI* lightControl = FindPageControl(L"LightControlItem");
  if (lightControl == nullptr) lightControl = FindAnswering(this, kLightModePanelInterface);
  BindLightPanel(lightControl, kKeyboardKind, 4, 4);
  m_keySetPanel = InterfaceOf<CKeySetControlUI>(FindPageControl(L"KeySetControlItem"), L"KeySetControl");
  if (m_keySetPanel != nullptr) {
    m_keySetPanel->BindKeySetControls();
    m_keySetPanel->SetDeviceType(kKeyboardKind);
    m_keySetPanel->SetOwnerWindow(m_ownerWindow);
    m_keySetPanel->SetMacroNames(m_macroNames);
    m_keySetPanel->ShowKeySetLayout(false);
    m_keySetPanel->EnableEditButtons(false);
  }
  BindMacroPanel();

  m_frameIntervalEdit = FindPageControl(L"frame_interval_time_edit");
  if (auto* edit = InterfaceOf<DuiLib::CEditUI>(m_frameIntervalEdit, L"Edit")) edit->SetMaxValue(0xFFFF);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Connect sequence

void CMorvantaKeyboardDevice::OnDeviceOpened() {
  ReadDeviceInfo();
  LoadDeviceProfile();
  int profile = 0;
  ReadConfigBlock(profile);
  RefreshPanel();
  StartLightThread();
  OnScreenConnect(m_maxFrames);
  // Every connect writes the block back with the PC clock: offset 0, current profile byte 0.
  WriteConfigBlock(0, 0, 1, 0, 0);
}

bool CMorvantaKeyboardDevice::ReadDeviceInfo() {
  if (m_commandTransport.IsOpen() == 0) return false;
  m_commandTransport.BeginTransfer();
  DeviceInfoBlock info;
  m_commandTransport.ReadInfoBlock(info.bytes.data());
  const int leds = info.KeySlotCount();
  // A keyboard with more LEDs than the key tables hold is refused before its count is used; the
  // transfer it began still ends.
  if (leds > kMaxLeds || m_commandTransport.SetBlockSize(leds * 3) == 0) {
    Trace(L"keyboard: %d LEDs reported, at most %d taken\n", leds, kMaxLeds);
    m_commandTransport.EndTransfer();
    return false;
  }
  m_deviceInfo = info;
  std::array<std::uint8_t, 512> codes{};
  m_commandTransport.ReadKeyCodeTable(codes.data());
  m_keyCodeTable = codes;
  std::array<std::uint8_t, 512> ledTable{};
  m_commandTransport.ReadKeyLedTable(ledTable.data());
  m_keyLedTable = ledTable;
  m_maxFrames = m_deviceInfo.MaxScreenFrames();
  m_commandTransport.EndTransfer();
  BuildKeyMaps();
  return true;
}

void CMorvantaKeyboardDevice::BuildKeyMaps() {
  // The sync readers look keys up in the maps while they are rebuilt here.
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const int slots = std::min<int>(m_deviceInfo.KeySlotCount(), kMaxLeds);
  for (int p = 0; p < kKeyboardKeyPositions; ++p) {
    m_keySlotMap[p] = kNoSlot;
    m_keyLedMap[p] = kNoSlot;
  }
  for (int p = 0; p < kKeyboardKeyPositions; ++p) {
    const KeyCodeTriple& wanted = KeyboardKeyLayout[static_cast<std::size_t>(p)];
    for (int k = 0; k < slots; ++k) {
      const KeyCodeTriple slot{m_keyCodeTable[static_cast<std::size_t>(3 * k)],
                               m_keyCodeTable[static_cast<std::size_t>(3 * k + 1)],
                               m_keyCodeTable[static_cast<std::size_t>(3 * k + 2)]};
      if (!(slot == wanted)) continue;
      m_keySlotMap[p] = k;
      m_keyLedMap[p] = m_keyLedTable[static_cast<std::size_t>(k)];
      break;
    }
  }
}

std::uint8_t CMorvantaKeyboardDevice::KeySlotOf(int position) const {
  const auto it = m_keySlotMap.find(position);
  return it == m_keySlotMap.end() ? kNoSlot : static_cast<std::uint8_t>(it->second);
}

std::uint8_t CMorvantaKeyboardDevice::KeyLedOf(int position) const {
  const auto it = m_keyLedMap.find(position);
  return it == m_keyLedMap.end() ? kNoSlot : static_cast<std::uint8_t>(it->second);
}

void CMorvantaKeyboardDevice::UpdateFrameBudget() {
  m_frameBudget = m_maxFrames - FrameStore().BudgetCount(1 - m_screenSlot);
}

bool CMorvantaKeyboardDevice::IsReceiverLinkUp() {
  return m_commandTransport.IsOpen() != 0 && m_commandTransport.IsReceiverMode() && m_commandTransport.CheckReceiverLink();
}

void CMorvantaKeyboardDevice::OnDeviceSync() {
  if (m_syncFlag.load() == kSyncProfileSwitched) {
    // The keyboard moved to another on-board profile: the selected profile starts again from
    // its template.
    if (auto* profiles = InterfaceOf<IProfilePanel>(m_profilePanel, kProfilePanelInterface)) profiles->ResetProfile();
    LoadDeviceProfile();
    ClearChangedKeyMarks();
    m_syncFlag = 0;
  }
  int profile = 0;
  ReadConfigBlock(profile);
  RefreshPanel();
}

// ---------------------------------------------------------------------------------------------
// Profile

void CMorvantaKeyboardDevice::BuildProfilePath() {
  const CDuiString folder = GetDeviceDataDir();
  m_profile.SetDefaultProfilePath(GetDefaultDataFile());
  if (IsProfileFileId(m_profileId)) {
    m_profile.SetProfilePath(folder + m_profileId + L".Json");
  } else if (!m_profileId.IsEmpty()) {
    Trace(L"keyboard: profile id \"%ls\" is not a time stamp; the profile path stays\n", m_profileId.GetData());
  }
  m_profile.SetLightEffectsPath(folder + m_lightDocumentName + L".config");
}

CDuiString CMorvantaKeyboardDevice::GetDeviceProfilePath() { return m_profile.GetProfilePath(); }

int CMorvantaKeyboardDevice::LoadDeviceProfile() {
  BuildProfilePath();
  if (!m_profile.GetProfilePath().IsEmpty()) m_profile.LoadProfile(m_profile.GetProfilePath());
  m_keyList = m_profile.GetKeyList();
  m_unsentKeyEdits.clear();
  ApplyProfileLighting();
  m_systemSettings = m_profile.GetSystemStages();
  m_frameInterval = m_profile.GetFrameIntervalTime();
  return 1;
}

void CMorvantaKeyboardDevice::RestoreDefaultProfile() {
  m_profile.LoadProfile(m_profile.GetDefaultProfilePath());
  m_keyList = m_profile.GetKeyList();
  m_unsentKeyEdits.clear();
  ApplyProfileLighting();
  m_systemSettings = m_profile.GetSystemStages();
  SaveDeviceProfile();
  RefreshPanel();
}

int CMorvantaKeyboardDevice::ApplyProfileLighting() {
  const std::uint8_t previousMode = m_lightState[KeyboardLightState::kMode];
  const LightInfoRecord info = m_profile.GetLightInfo();
  StoreLightInfo(info);
  m_audioLight = m_profile.GetAudioLightInfo();
  {
    std::lock_guard<std::mutex> lock(m_audioLock);
    m_audioLightShared = m_audioLight;
  }
  m_lightState[KeyboardLightState::kMode] = info.Mode();
  m_lightState[KeyboardLightState::kBrightness] = info.Brightness();
  m_lightState[KeyboardLightState::kSpeed] = info.Speed();
  m_lightState[KeyboardLightState::kColourful] = info.MultiColour();
  m_lightState[KeyboardLightState::kRed] = info.Red();
  m_lightState[KeyboardLightState::kGreen] = info.Green();
  m_lightState[KeyboardLightState::kBlue] = info.Blue();
  m_lightState[KeyboardLightState::kCustomGroup] = info.CustomGroup();
  if (info.Mode() != previousMode || info.Mode() == 19) BeginLightMode(info.Mode(), previousMode, false);
  // The per-LED effects of the profile, restarted.
  SetLedRecords(m_profile.GetLightList());
  // The radar sweep starts again from its first row with no key lit.
  if (info.Mode() == 24) {
    std::lock_guard<std::recursive_mutex> lock(m_effectLock);
    m_keyLevel.fill(0);
    m_effectStep = 0;
  }
  // The custom effect entries of the light-effects document.
  m_profile.LoadLightEffects(m_profile.GetLightEffectsPath());
  SetLightSequence(m_profile.GetLedEffectList());
  WakeLightThread();  // the profile's mode may change what the light output is used for
  return 1;
}

void CMorvantaKeyboardDevice::BeginLightMode(std::uint8_t mode, std::uint8_t previousMode, bool fromDevice) {
  StartLightMode(mode, previousMode);
  // Mode 19 shows a custom colour group: from the keyboard after a block read, else from the profile.
  if (mode != 19) return;
  if (fromDevice) {
    ReadCustomColours();
  } else {
    LoadCustomGroupColours();
  }
}

void CMorvantaKeyboardDevice::RefreshPanel() {
  LoadNameLists();
  RefreshKeyLabels();
  const LightInfoRecord info = LightInfoSnapshot();
  if (auto* lights = InterfaceOf<ILightModePanel>(m_lightPanel, kLightModePanelInterface)) {
    lights->ShowLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  }
  if (auto* audio = InterfaceOf<IAudioLightPanel>(m_lightPanel, kAudioLightPanelInterface)) {
    audio->SetAudioLightInfo(m_audioLight.A(), m_audioLight.B(), m_audioLight.C());
  }
  SelectCustomGroup(info.CustomGroup());
  const KeyboardSystemSettings& s = m_systemSettings;
  SetWinLockOption(HIWORD(s.c) != 0);
  SetWFlagOption(LOWORD(s.c) != 0);
  SetSixKeyOption(LOWORD(s.b) != 0);
  SetRepeatRate(LOWORD(s.a));
  SelectRepeatDelay(HIWORD(s.a));
  ClearRepeatInput();
  SetRepeatInputTip();
  SelectPollingRate(HIWORD(s.b));
  if (m_frameIntervalEdit != nullptr) m_frameIntervalEdit->SetText(CDuiString(std::to_wstring(m_frameInterval).c_str()));
}

void CMorvantaKeyboardDevice::SetSystemSettings(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m_systemSettings = {a, b, c};
  m_profile.SetSystemStages(a, b, c);
}

void CMorvantaKeyboardDevice::SetFrameInterval(int milliseconds) {
  m_frameInterval = std::clamp(milliseconds, kMinFrameIntervalMs, kMaxFrameIntervalMs);
  m_profile.SetFrameIntervalTime(m_frameInterval);
  SaveDeviceProfile();
  if (m_frameIntervalEdit != nullptr) m_frameIntervalEdit->SetText(CDuiString(std::to_wstring(m_frameInterval).c_str()));
}

void CMorvantaKeyboardDevice::LoadNameLists() {
  using jsonaccess::At;
  using jsonaccess::Get;
  const int i = m_lightFileIndex;
  m_macroNames = NamesOf(Get(m_json.ReadJson(GetDeviceDataDir() + L"macro.config"), "MacroInfo"), "MacroName");

  const Json::Value defaults = m_json.ReadJson(GetDefaultDataDir() + L"default_light.json");
  const Json::Value& builtIn = At(Get(defaults, "DefaultLightName"), i);
  if (!defaults.isNull() && !builtIn.isNull()) {
    m_defaultLightNames = NamesOf(builtIn, "LightName");
    m_defaultLightVisible.clear();
    m_deviceModeCodes.clear();
    for (Json::ArrayIndex k = 0; builtIn.isArray() && k < builtIn.size() && k < jsonaccess::kMaxListLength; ++k) {
      m_defaultLightVisible.push_back(Get(builtIn[k], "visible").asBool() ? 1 : 0);
      m_deviceModeCodes.push_back(static_cast<int>(jsonaccess::ToInteger(Get(builtIn[k], "value"))));
    }
  }
  const Json::Value& area = At(Get(defaults, "AreaLightName"), i);
  if (!defaults.isNull() && !area.isNull()) m_areaLightNames = NamesOf(area, "LightName");

  m_customLightNames = NamesOf(At(Get(m_json.ReadJson(GetDeviceDataDir() + L"tavix_light.config"), "LightInfo"), i),
                               "LightName");
}

void CMorvantaKeyboardDevice::SwitchFunctionTab(int tab) {
  CMorvantaUSBDevice::SwitchFunctionTab(tab);
  CControlUI* key = GetKeyButton(kFunctionPageKey);
  if (key == nullptr) return;
  if (tab == 1) key->SetEnabled(true);
  if (tab == 2) key->SetEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Live colours

void CMorvantaKeyboardDevice::SendLiveColours() {
  if (IsLightControl() == 0) return;
  std::array<std::uint8_t, 512> buffer{};
  const int leds = std::min<int>(m_deviceInfo.KeySlotCount(), kMaxLeds);
  const int count = LedColourCount();
  for (int i = 0; i < count; ++i) {
    const std::uint32_t word = LoadLedColour(i);
    const std::uint32_t c0 = word & 0xFF;
    const std::uint32_t c1 = (word >> 8) & 0xFF;
    const std::uint32_t c2 = (word >> 16) & 0xFF;
    const std::uint32_t c3 = word >> 24;
    if (CControlUI* button = GetLightButton(i)) {
      if (button->IsVisible() && GetFunctionTab() == 1) {
        PaintKey(button, c0 | c2 << 8 | c1 << 16, static_cast<int>(c3), true);
      } else {
        PaintKey(button, 0, 0, true);
      }
    }
    const std::uint8_t led = KeyLedOf(i);
    if (led == kNoSlot || led >= leds) continue;
    buffer[3u * led] = static_cast<std::uint8_t>((c0 * c3) >> 8);
    buffer[3u * led + 1] = static_cast<std::uint8_t>((c1 * c3) >> 8);
    buffer[3u * led + 2] = static_cast<std::uint8_t>((c2 * c3) >> 8);
  }
  const std::uint8_t mode = LightInfoSnapshot().Mode();
  if (mode != 29 && mode != 30) return;
  // After a failed send the next sends wait a while; the poll timer keeps its pace.
  const std::uint64_t now = GetTickCount64();
  if (now < m_liveColoursResume) return;
  if (m_commandTransport.StreamLiveColours(buffer.data(), leds * 3) != CMD_OK) m_liveColoursResume = now + kLiveColoursRetryMs;
}
