/*
 * Binds a mouse's page to its skin controls, reads the mouse's key table and keeps page, profile
 * and lighting in step. BuildPanel finds the key, light and logo buttons and hands the other
 * panels their controls. After a connect, the profile is loaded into m_profile, copied into the
 * page's own members and shown by RefreshPanel. Lighting takes a second path: UpdateLightState
 * hands the mode to the light thread under m_configLock, and SendLiveColours brings LED colours
 * back to the buttons. The destructor stops the threads before the members go away.
 */
#include "mouse/MorvantaMouseDevice.h"

#include "device/JsonAccess.h"
#include "device/PageControls.h"
#include "device/TextUtils.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "panels/LightModePanel.h"
#include "panels/MpDevicePowerUI.h"
#include "panels/ProfilePanel.h"
#include "panels/ShootControlUI.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "uikit/UIContainer.h"
#include "uikit/UIOption.h"

using DuiLib::CContainerUI;
using DuiLib::CControlUI;
using namespace jsonaccess;

using pagecontrols::FindAnswering;
using pagecontrols::InterfaceOf;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// Sent to the owner window with the battery byte after each power read.
constexpr UINT kBatteryLevelMessage = 0xD01;

// Accepts null, so BindSelectPanel and BuildPanel can pass the result of a lookup or a failed
// dynamic_cast straight in.
bool IsClass(const CControlUI* control, const wchar_t* className) {
  return control != nullptr && control->GetClass() != nullptr && CDuiString(control->GetClass()) == className;
}

// The cast from void* holds only if the control answers "DeviceKeyButton" with a
// CDeviceKeyButtonUI pointer. Callers test the result for null.
CDeviceKeyButtonUI* KeyButtonOf(CControlUI* control) {
  return control != nullptr ? static_cast<CDeviceKeyButtonUI*>(control->GetInterface(L"DeviceKeyButton")) : nullptr;
}

void PaintKey(CControlUI* control, std::uint32_t colour, int level) {
  if (CDeviceKeyButtonUI* button = KeyButtonOf(control)) button->SetKeyColour(colour, level, true);
}

// A bound light button starts white at full level.
void StartWhite(CControlUI* control) {
  PaintKey(control, 255, 255);
  PaintKey(control, kWhite, 255);
}

// The button colour of a per-LED word: red | blue << 8 | green << 16, and its brightness.
void PaintFromWord(CControlUI* control, std::uint32_t word) {
  const std::uint32_t r = word & 0xFF;
  const std::uint32_t g = (word >> 8) & 0xFF;
  const std::uint32_t b = (word >> 16) & 0xFF;
  // Green and blue change places between the LED word and the button colour. For example
  // 0x80FF4020 has red 0x20, green 0x40, blue 0xFF and brightness 128, and is painted as 0x40FF20.
  PaintKey(control, r | b << 8 | g << 16, static_cast<int>(word >> 24));
}

// Writes index only on a match, so a failed test leaves the caller's value alone. The whole prefix
// must equal the wanted text, ignoring case.
bool SplitIndexed(const CDuiString& name, const wchar_t* wanted, int& index) {
  CDuiString prefix;
  int i = -1;
  if (!SplitNameIndex(name, prefix, i) || prefix.CompareNoCase(wanted) != 0 || i < 0) return false;
  index = i;
  return true;
}

// The row number is the key of m_standardKeyMap, so reordering rows changes what each entry there
// means. MapStandardKeys compares all three bytes, which is why rows of the same type, such as the
// first five, can be told apart by the second byte.
const std::array<StandardMouseKey, CMorvantaMouseDevice::kStandardKeyCount> kStandardKeys = {{
    {0x10, 1, 0, L"mouse_key_left"},
    {0x10, 2, 0, L"mouse_key_right"},
    {0x10, 4, 0, L"mouse_key_middle"},
    {0x10, 16, 0, L"mouse_key_forward"},
    {0x10, 8, 0, L"mouse_key_back"},
    {0x13, 1, 0, L"mouse_key_DPI_add"},
    {0x13, 2, 0, L"mouse_key_DPI_sub"},
    {0x13, 3, 0, L"mouse_key_DPI_loop"},
    {0xA0, 27, 0, L"keyboard_key_GM"},
    {0x16, 144, 1, L"mouse_key_M8_key"},
    {0x14, 120, 2, L"mouse_key_fire_key"},
}};

}  // namespace

CMorvantaMouseDevice::CMorvantaMouseDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {
  m_deviceKind = kDeviceKindMouse;
  ClearKeyEffects();
  SetRingEntry(0, 1);
  // While the index is -1, SendLiveColours leaves the logo button's colour alone.
  SetLogoLedIndex(-1);
  m_profile.SetDefaultProfilePath(GetDefaultDataFile());
}

// Clearing the list drops pointers and deletes no button. The threads have to stop in this body,
// because the members they use are destroyed as soon as it ends.
CMorvantaMouseDevice::~CMorvantaMouseDevice() {
  m_mouseLightButtons.clear();
  StopLightThread();
  StopSyncThread(2);
  StopSyncThread(6);
}

CControlUI* CMorvantaMouseDevice::CreateMorvantaMouseDevice() { return new CMorvantaMouseDevice; }

const std::array<StandardMouseKey, CMorvantaMouseDevice::kStandardKeyCount>& CMorvantaMouseDevice::StandardMouseKeyTable() {
  return kStandardKeys;
}

LPCTSTR CMorvantaMouseDevice::GetClass() const { return L"MorvantaMouseDevice"; }

void* CMorvantaMouseDevice::GetInterface(LPCTSTR pstrName) { return KindInterface(pstrName, L"MorvantaMouseDevice"); }

// Hits are cached by name, misses are not, so a control that appears later is still found on the
// next call. A cached pointer is returned without another lookup, so the control must live as long
// as its entry.
CControlUI* CMorvantaMouseDevice::Control(const std::wstring& name) {
  auto it = m_controls.find(name);
  if (it != m_controls.end() && it->second != nullptr) return it->second;
  CControlUI* found = FindPageControl(name.c_str());
  if (found != nullptr) m_controls[name] = found;
  return found;
}

CControlUI* CMorvantaMouseDevice::GetMouseLightButton(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_mouseLightButtons.size() ? m_mouseLightButtons[static_cast<size_t>(index)]
                                                                              : nullptr;
}

int CMorvantaMouseDevice::InitDevice() {
  BuildPanel();
  return 0;
}

// Sorts a panel's key buttons by name into three lists. The "light_0_" list grows as buttons are
// found, while the "key_" and "light_" lists must already have their size: an index outside them
// is skipped.
void CMorvantaMouseDevice::BindSelectPanel(CContainerUI* panel) {
  for (int i = 0; i < panel->GetCount(); ++i) {
    CControlUI* button = panel->GetItemAt(i);
    if (!IsClass(button, L"DeviceKeyButton")) continue;
    const CDuiString name = button->GetName();
    int index = -1;
    if (SplitIndexed(name, L"light_0_", index)) {
      if (static_cast<size_t>(index) < m_mouseLightButtons.size()) {
        m_mouseLightButtons[static_cast<size_t>(index)] = button;
      } else {
        // Appending puts a button at its own index when the buttons come in the order 0, 1, 2.
        // After button 0 alone, a button 5 would land at position 1, and SendLiveColours uses the
        // position as the LED index.
        m_mouseLightButtons.push_back(button);
      }
      StartWhite(button);
      if (m_lightButtonPanel == nullptr) m_lightButtonPanel = panel;
    } else if (SplitIndexed(name, L"key_", index)) {
      if (static_cast<size_t>(index) < m_keyButtons.size()) m_keyButtons[static_cast<size_t>(index)] = button;
    } else if (SplitIndexed(name, L"light_", index)) {
      if (static_cast<size_t>(index) < m_lightButtons.size()) {
        m_lightButtons[static_cast<size_t>(index)] = button;
        StartWhite(button);
      }
    }
    // Tested in addition to the name, so one button can be a key by name and a light by user data:
    // "key_3" with the user data "light_5" fills both slots.
    if (SplitIndexed(button->GetUserData(), L"light_", index) && static_cast<size_t>(index) < m_lightButtons.size()) {
      m_lightButtons[static_cast<size_t>(index)] = button;
      StartWhite(button);
    }
    // The logo is recognised by its tooltip at binding time; the pointer is kept, so the tooltip
    // may change afterwards.
    if (button->GetToolTip().CompareNoCase(L"logo") == 0) m_logoButton = button;
  }
  if (m_selectPanel == nullptr) m_selectPanel = panel;
}

void CMorvantaMouseDevice::BuildPanel() {
  // Without a page there is nothing to bind, so the button lists, counts and LED colours are
  // emptied instead of keeping pointers to old controls.
  if (m_pageXml.IsEmpty()) {
    m_keyCount = 0;
    m_lightCount = 0;
    m_keyButtons.clear();
    m_lightButtons.clear();
    m_mouseLightButtons.clear();
    ResizeLedColours(0);
    return;
  }
  auto* layout = dynamic_cast<CContainerUI*>(Control(L"mouse_device_seting_layout"));
  if (layout == nullptr) return;
  // The device picture is a page of the settings layout, or sits on one beside other controls.
  for (int i = 0; i < layout->GetCount(); ++i) {
    auto* child = dynamic_cast<CContainerUI*>(layout->GetItemAt(i));
    if (child == nullptr) continue;
    if (IsClass(child, L"SelectPanel")) {
      BindSelectPanel(child);
      continue;
    }
    // The search goes one level down and no further; a SelectPanel nested deeper is not bound.
    for (int k = 0; k < child->GetCount(); ++k) {
      auto* panel = dynamic_cast<CContainerUI*>(child->GetItemAt(k));
      if (IsClass(panel, L"SelectPanel")) BindSelectPanel(panel);
    }
  }
  // Without a device picture the remaining panels stay unbound too.
  if (m_selectPanel == nullptr) return;
  CControlUI* profileControl = Control(L"DeviceProfileItem");
  // A skin may name the control differently, so the fallback looks for one that answers the
  // panel's interface.
  if (profileControl == nullptr) profileControl = FindAnswering(this, kProfilePanelInterface);
  BindProfilePanel(profileControl, kDeviceKindMouse);
  CControlUI* lightControl = Control(L"LightControlItem");
  if (lightControl == nullptr) lightControl = FindAnswering(this, kLightModePanelInterface);
  BindLightPanel(lightControl, kDeviceKindMouse, 4, 4);
  // The macro editor before the key assignment panel, which offers the macros' names.
  BindMacroPanel();
  m_keySetPanel = Control(L"KeySetControlItem");
  BindKeySetPanel();
  if (CControlUI* shoot = Control(L"ShootControlItem")) {
    m_shootPanel = static_cast<CShootControlUI*>(shoot->GetInterface(L"ShootControl"));
  }
  if (m_shootPanel != nullptr) {
    m_shootPanel->SetFileStore(&m_fileStore);
    m_shootPanel->SetUserFolder(GetDeviceDataDir());
    m_shootPanel->SetDefaultFolder(GetDefaultDataDir());
    m_shootPanel->BindControls();
    m_shootPanel->SelectGun(0);
    m_shootPanel->SelectBullet(0);
  }
  SelectSettingsTab(0);
}

void CMorvantaMouseDevice::SwitchFunctionTab(int tab) {
  CMorvantaUSBDevice::SwitchFunctionTab(tab);
  if (m_hintControl == nullptr) m_hintControl = Control(L"device_tishi_info");
  if (m_hintControl != nullptr) m_hintControl->SetVisible(false);
}

void CMorvantaMouseDevice::ClearKeyEffects() { CLightSteps::ClearKeyEffects(); }

void CMorvantaMouseDevice::ReadPowerStatus() { ReadAndReportPower(m_powerStatus, kBatteryLevelMessage, true); }

// --- Connect sequence ------------------------------------------------------------------------

void CMorvantaMouseDevice::OnDeviceOpened() {
  // Each step runs whatever the one before it returned, so a mouse that does not answer still gets
  // its stored profile shown. The device information comes first because it sets the DPI rule and
  // ranges, and the light thread last so that its first pass finds the profile's lighting in
  // place.
  ReadDeviceInfo();
  LoadDeviceProfile();
  int profile = 0;
  ReadConfigBlock(profile);
  RefreshPanel();
  StartLightThread();
}

// Takes the on-board state again without reloading the profile, so the page's key list and DPI
// stages are not replaced from the file here.
void CMorvantaMouseDevice::OnDeviceSync() {
  int profile = 0;
  ReadConfigBlock(profile);
  RefreshPanel();
}

bool CMorvantaMouseDevice::LinkUp() {
  // On the cable the first test settles it and no link check is made.
  return !m_commandTransport.IsReceiverMode() || m_commandTransport.CheckReceiverLink();
}

bool CMorvantaMouseDevice::ReadDeviceInfo() {
  if (m_commandTransport.IsOpen() == 0) return false;
  if (!LinkUp()) return false;
  m_commandTransport.BeginTransfer();
  // A failed step ends the transfer it began all the same: the mouse is not left in the middle
  // of a command sequence.
  auto fail = [this] {
    m_commandTransport.EndTransfer();
    return false;
  };
  // Read into a local first, so a failed read keeps the previous m_deviceInfo. If a later step
  // fails, the new information stays while m_rawKeyTable keeps its old content.
  DeviceInfoBlock info;
  if (m_commandTransport.ReadInfoBlock(info.bytes.data()) != CMD_OK) return fail();
  m_deviceInfo = info;
  // Each key slot takes three bytes, so 16 slots need a block of 48. The size has to be set before
  // the table is read.
  if (m_commandTransport.SetBlockSize(m_deviceInfo.KeySlotCount() * 3) == 0) return fail();
  std::array<std::uint8_t, kKeyTableBytes> table{};
  if (m_commandTransport.ReadKeyCodeTable(table.data()) != CMD_OK) return fail();
  m_rawKeyTable = table;
  m_commandTransport.EndTransfer();
  // The mapping needs both the slot count and the table just stored, and the ranges follow the new
  // DPI rule.
  MapStandardKeys();
  m_dpiRule = CMouseDpiRule::FromInfoBlock(m_deviceInfo);
  SetDpiRanges();
  return true;
}

// Maps each row of kStandardKeys to the first slot holding its three bytes. If slot 5, bytes 15 to
// 17, holds 0x10, 4, 0, row 2 maps to 5; a later slot with the same bytes is ignored because the
// search breaks off.
void CMorvantaMouseDevice::MapStandardKeys() {
  const int slots = m_deviceInfo.KeySlotCount();
  for (int k = 0; k < slots; ++k) m_standardKeyMap[k] = kNoKeySlot;
  for (int j = 0; j < kStandardKeyCount; ++j) {
    const StandardMouseKey& row = kStandardKeys[static_cast<size_t>(j)];
    // The byte test stops at slot 169, whose last byte is 509 of 512. That is why kNoKeySlot, 170,
    // cannot be mistaken for a real slot.
    for (int k = 0; k < slots && k * 3 + 2 < kKeyTableBytes; ++k) {
      const std::uint8_t* slot = &m_rawKeyTable[static_cast<size_t>(k * 3)];
      if (slot[0] == row.type && slot[1] == row.param && slot[2] == row.code) {
        m_standardKeyMap[j] = k;
        break;
      }
    }
  }
}

// --- Profile ---------------------------------------------------------------------------------

void CMorvantaMouseDevice::BuildProfilePath() {
  // The names are joined to the folder as they are, so its text has to end with a separator.
  const CDuiString folder = GetDeviceDataDir();
  m_profilePath = folder + m_profileId + L".Json";
  m_lightEffectsPath = folder + m_lightDocumentName + L".config";
  m_profile.SetProfilePath(m_profilePath);
  m_profile.SetLightEffectsPath(m_lightEffectsPath);
}

CDuiString CMorvantaMouseDevice::GetDeviceProfilePath() { return m_profilePath; }

// Returns 0 for an id that is not a time stamp and then leaves the key list, lighting and stages
// untouched, though the paths are already set. A 1 means the load was attempted; LoadProfile's own
// result is not looked at.
int CMorvantaMouseDevice::LoadDeviceProfile() {
  BuildProfilePath();
  if (!IsProfileFileId(m_profileId)) {
    Trace(L"mouse: profile id \"%ls\" is not a time stamp; no profile is loaded\n", m_profileId.GetData());
    return 0;
  }
  m_profile.SetDefaultProfilePath(GetDefaultDataFile());
  m_profile.LoadProfile(m_profilePath);
  m_keyList = m_profile.GetKeyList();
  ApplyProfileLighting();
  m_dpiStages = m_profile.GetDpiStages();
  m_systemSettings = m_profile.GetSystemStages();
  return 1;
}

void CMorvantaMouseDevice::RestoreDefaultProfile() {
  // Reads the default file's content while m_profilePath goes on naming this device's own profile.
  // The page's members are refilled before the save and the repaint.
  m_profile.LoadProfile(GetDefaultDataFile());
  m_keyList = m_profile.GetKeyList();
  ApplyProfileLighting();
  m_dpiStages = m_profile.GetDpiStages();
  m_systemSettings = m_profile.GetSystemStages();
  SaveDeviceProfile();
  RefreshPanel();
}

void CMorvantaMouseDevice::UpdateLightState(const LightInfoRecord& info) {
  std::lock_guard<std::mutex> lock(m_configLock);
  // Compared before the mode is overwritten. Only a change of mode resets the effect state below;
  // new brightness, speed or colour lets a running effect carry on.
  const bool modeChanged = m_configLight.mode != info.Mode();
  m_configLight.mode = info.Mode();
  m_configLight.brightness = info.Brightness();
  m_configLight.speed = info.Speed();
  m_configLight.colourful = info.MultiColour();
  m_configLight.red = info.Red();
  m_configLight.green = info.Green();
  m_configLight.blue = info.Blue();
  if (!modeChanged) return;
  // Taken while m_configLock is still held. Code that needs both locks must take them in this
  // order, or two threads can block each other.
  std::lock_guard<std::recursive_mutex> effects(m_effectLock);
  ClearKeyEffects();
  SetRingEntry(0, 1);
}

int CMorvantaMouseDevice::ApplyProfileLighting() {
  const LightInfoRecord info = m_profile.GetLightInfo();
  StoreLightInfo(info);
  UpdateLightState(info);
  SetLedRecords(m_profile.GetLightList());
  // The effects have to be loaded before GetLedEffectList is asked for them. The path comes from
  // BuildProfilePath, which must have run earlier.
  m_profile.LoadLightEffects(m_lightEffectsPath);
  SetLightSequence(m_profile.GetLedEffectList());
  return 1;
}

void CMorvantaMouseDevice::RefreshPanel() {
  LoadNameLists();
  RefreshKeySettingsList();
  const LightInfoRecord info = LightInfoSnapshot();
  if (auto* lights = InterfaceOf<ILightModePanel>(m_lightPanel, kLightModePanelInterface)) {
    lights->ShowLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  }
  // A profile with fewer than five stages leaves the remaining stage controls as they are.
  for (int i = 0; i < kDpiStageCount && static_cast<size_t>(i) < m_dpiStages.size(); ++i) {
    const DpiStageRecord& s = m_dpiStages[static_cast<size_t>(i)];
    SetDpiStageEnabled(i, s.active);
    SetDpiStageValue(i, s.dpiX);
    // Opaque ARGB with red in the high colour byte: red 0x12, green 0x34, blue 0x56 give
    // 0xFF123456. The LED words in PaintFromWord use the opposite order.
    SetDpiStageColour(i, 0xFF000000u | static_cast<std::uint32_t>(s.red) << 16 | static_cast<std::uint32_t>(s.green) << 8 | s.blue);
  }
  ShowSystemSettings();
}

// Each list is replaced only when its JSON array is found, so a missing or damaged file keeps the
// names already loaded. An empty device folder skips the macro and custom lists but still reads
// the defaults. idx picks this device's entry in the light files.
void CMorvantaMouseDevice::LoadNameLists() {
  const int idx = GetLightFileIndex();
  const CDuiString folder = GetDeviceDataDir();
  if (!folder.IsEmpty()) {
    const Json::Value macros = m_json.ReadJson(folder + L"macro.config");
    const Json::Value& list = Get(macros, "MacroInfo");
    if (list.isArray()) {
      m_macroNames.clear();
      for (Json::ArrayIndex i = 0; i < list.size() && i < kMaxListLength; ++i) {
        m_macroNames.push_back(Utf8ToDuiString(ToText(Get(list[i], "MacroName"))));
      }
    }
  }
  const Json::Value defaults = m_json.ReadJson(GetDefaultDataDir() + L"default_light.json");
  const Json::Value& names = At(Get(defaults, "DefaultLightName"), idx);
  if (names.isArray()) {
    m_defaultLightNames.clear();
    m_defaultLightVisible.clear();
    m_deviceModeCodes.clear();
    // The three lists grow together, so the same position in each describes the same mode.
    for (Json::ArrayIndex i = 0; i < names.size() && i < kMaxListLength; ++i) {
      m_defaultLightNames.push_back(Utf8ToDuiString(ToText(Get(names[i], "LightName"))));
      m_defaultLightVisible.push_back(ToFlag(Get(names[i], "visible")));
      m_deviceModeCodes.push_back(ToInt32(Get(names[i], "value")));
    }
  }
  const Json::Value& areas = At(Get(defaults, "AreaLightName"), idx);
  if (areas.isArray()) {
    m_areaLightNames.clear();
    for (Json::ArrayIndex i = 0; i < areas.size() && i < kMaxListLength; ++i) {
      m_areaLightNames.push_back(Utf8ToDuiString(ToText(Get(areas[i], "LightName"))));
    }
  }
  if (folder.IsEmpty()) return;
  const Json::Value custom = m_json.ReadJson(folder + L"tavix_light.config");
  const Json::Value& customNames = At(Get(custom, "LightInfo"), idx);
  if (!customNames.isArray()) return;
  m_customLightNames.clear();
  for (Json::ArrayIndex i = 0; i < customNames.size() && i < kMaxListLength; ++i) {
    m_customLightNames.push_back(Utf8ToDuiString(ToText(Get(customNames[i], "LightName"))));
  }
}

// First hands the current LED colours to the visible buttons, then repaints if the window is
// active. The base class call at the end runs in either case.
void CMorvantaMouseDevice::SendLiveColours() {
  for (size_t i = 0; i < m_mouseLightButtons.size(); ++i) {
    CControlUI* button = m_mouseLightButtons[i];
    if (button == nullptr || !button->IsVisible()) continue;
    PaintFromWord(button, LoadLedColour(static_cast<std::int64_t>(i)));
  }
  if (m_logoButton != nullptr && m_logoButton->IsVisible() && GetLogoLedIndex() != -1) {
    PaintFromWord(m_logoButton, LoadLedColour(GetLogoLedIndex()));
  }
  // Only the buttons whose light now shows another colour are painted again, each in its own
  // rectangle; a tick that changed nothing paints nothing.
  if (m_lightButtonPanel != nullptr && IsWindowActive() != 0) {
    for (CControlUI* button : m_mouseLightButtons) {
      if (CDeviceKeyButtonUI* key = KeyButtonOf(button)) key->RepaintIfLightChanged();
    }
    if (CDeviceKeyButtonUI* logo = KeyButtonOf(m_logoButton)) logo->RepaintIfLightChanged();
  }
  CMorvantaUSBDevice::SendLiveColours();
}
