// The mouse pad's page: its light buttons, profile list and lighting panel, the name lists the
// lighting panel shows, the connect sequence and the profile operations the main window calls.
#include <algorithm>

#include "device/JsonAccess.h"
#include "device/TextUtils.h"
#include "mouse/MorvantaMousePadDevice.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "panels/LightModePanel.h"
#include "panels/MpDevicePowerUI.h"
#include "panels/ProfilePanel.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "uikit/UIContainer.h"

using DuiLib::CContainerUI;
using DuiLib::CControlUI;

namespace {

// Sent to the owner window with the battery byte after each power read.
constexpr UINT kBatteryLevelMessage = 0xD01;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// The pad's lighting panel offers four brightness and four speed steps.
constexpr int kHighestLevel = 4;

CControlUI* FindByName(CControlUI* root, const wchar_t* name) {
  if (root == nullptr) return nullptr;
  if (root->GetName() == name) return root;
  auto* container = static_cast<CContainerUI*>(root->GetInterface(L"Container"));
  if (container == nullptr) return nullptr;
  for (int i = 0; i < container->GetCount(); ++i) {
    if (CControlUI* found = FindByName(container->GetItemAt(i), name)) return found;
  }
  return nullptr;
}

template <typename T>
T* InterfaceOf(CControlUI* control, const wchar_t* name) {
  return control == nullptr ? nullptr : static_cast<T*>(control->GetInterface(name));
}

// The index after the prefix (case ignored) when it is below size, else -1.
int IndexWithPrefix(const CDuiString& name, const wchar_t* wanted, size_t size) {
  CDuiString prefix;
  int index = -1;
  if (!SplitNameIndex(name, prefix, index) || prefix.CompareNoCase(wanted) != 0) return -1;
  return index >= 0 && static_cast<size_t>(index) < size ? index : -1;
}

std::vector<CDuiString> NamesOf(const Json::Value& list, const char* key) {
  std::vector<CDuiString> names;
  for (Json::ArrayIndex k = 0; list.isArray() && k < list.size() && k < jsonaccess::kMaxListLength; ++k) {
    names.push_back(Utf8ToDuiString(jsonaccess::ToText(jsonaccess::Get(list[k], key))));
  }
  return names;
}

}  // namespace

int CMorvantaMousePadDevice::InitDevice() {
  BuildPanel();
  return 0;
}

void CMorvantaMousePadDevice::BuildPanel() {
  if (m_pageXml.IsEmpty()) {
    m_keyCount = 0;
    m_lightCount = 0;
    m_keyButtons.clear();
    m_lightButtons.clear();
    return;
  }
  CControlUI* buttons = FindByName(this, L"mousepad_device_key_light");
  if (auto* panel = InterfaceOf<CContainerUI>(buttons, L"Container")) {
    for (int i = 0; i < panel->GetCount(); ++i) {
      CControlUI* button = panel->GetItemAt(i);
      auto* key = InterfaceOf<CDeviceKeyButtonUI>(button, L"DeviceKeyButton");
      if (key == nullptr) continue;
      // Both indexes are bounded by the page's counts: a skin name never reaches past them.
      const int keyIndex = IndexWithPrefix(button->GetName(), L"key_", m_keyButtons.size());
      if (keyIndex >= 0) m_keyButtons[static_cast<size_t>(keyIndex)] = button;
      // A light button is named for its LED, or a key button names its LED in its user data; it
      // starts white at full level, as on every page, until the live colours reach it.
      for (const CDuiString& text : {button->GetName(), button->GetUserData()}) {
        const int led = IndexWithPrefix(text, L"light_", m_lightButtons.size());
        if (led < 0) continue;
        m_lightButtons[static_cast<size_t>(led)] = button;
        key->SetKeyColour(kWhite, 255, true);
      }
    }
    if (m_selectPanel == nullptr) m_selectPanel = buttons;
  }

  CControlUI* profileControl = FindByName(this, L"DeviceProfileItem");
  m_profilePanel = InterfaceOf<CDeviceProfileUI>(profileControl, L"DeviceProfile");
  if (auto* profiles = InterfaceOf<IProfilePanel>(profileControl, kProfilePanelInterface)) {
    profiles->SetDeviceType(kPadKind);
    profiles->SetProfilePaths(GetDeviceDataDir(), GetDefaultDataFile());
    profiles->LoadProfileList();
    profiles->SelectOperationTab(1);
    SetProfileId(profiles->GetCurrentProfileId());
  }
  CControlUI* lightControl = FindByName(this, L"LightControlItem");
  m_lightPanel = InterfaceOf<CLightControlUI>(lightControl, L"LightControl");
  if (auto* lights = InterfaceOf<ILightModePanel>(lightControl, kLightModePanelInterface)) {
    lights->SetDeviceType(kPadKind);
    LoadNameLists();
    lights->InitLightModes(m_defaultLightNames, m_defaultLightVisible, kHighestLevel, kHighestLevel);
  }
}

bool CMorvantaMousePadDevice::ReadDeviceInfo() {
  if (m_commandTransport.IsOpen() == 0) return false;
  m_commandTransport.BeginTransfer();
  DeviceInfoBlock info;
  const int read = m_commandTransport.ReadInfoBlock(info.bytes.data());
  m_commandTransport.EndTransfer();
  if (read != CMD_OK) {
    Trace(L"mouse pad: the information block was not read (%d)\n", read);
    return false;
  }
  m_deviceInfo = info;
  return true;
}

void CMorvantaMousePadDevice::OnDeviceOpened() {
  ReadDeviceInfo();
  LoadDeviceProfile();
  RefreshPanel();
  StartLightThread();
}

void CMorvantaMousePadDevice::RefreshPanel() {
  LoadNameLists();
  if (auto* lights = InterfaceOf<ILightModePanel>(m_lightPanel, kLightModePanelInterface)) {
    const LightInfoRecord info = LightInfoSnapshot();
    lights->ShowLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  }
}

// Every list is emptied first: a missing file or key leaves it empty rather than stale.
void CMorvantaMousePadDevice::LoadNameLists() {
  using jsonaccess::At;
  using jsonaccess::Get;
  const int k = GetLightFileIndex();
  m_macroNames.clear();
  m_defaultLightNames.clear();
  m_defaultLightVisible.clear();
  m_deviceModeCodes.clear();
  m_areaLightNames.clear();
  m_customLightNames.clear();
  const CDuiString folder = GetDeviceDataDir();
  if (!folder.IsEmpty()) {
    m_macroNames = NamesOf(Get(m_json.ReadJson(folder + L"tavix_macro.config"), "MacroInfo"), "MacroName");
  }
  const Json::Value defaults = m_json.ReadJson(GetDefaultDataDir() + L"default_light.json");
  const Json::Value& builtIn = At(Get(defaults, "DefaultLightName"), k);
  m_defaultLightNames = NamesOf(builtIn, "LightName");
  for (Json::ArrayIndex i = 0; i < m_defaultLightNames.size(); ++i) {
    m_defaultLightVisible.push_back(jsonaccess::ToFlag(Get(builtIn[i], "visible")));
    m_deviceModeCodes.push_back(static_cast<int>(jsonaccess::ToInteger(Get(builtIn[i], "value"))));
  }
  m_areaLightNames = NamesOf(At(Get(defaults, "AreaLightName"), k), "LightName");
  if (folder.IsEmpty()) return;
  m_customLightNames = NamesOf(At(Get(m_json.ReadJson(folder + L"tavix_light.config"), "LightInfo"), k), "LightName");
}

void CMorvantaMousePadDevice::RestoreDefaultProfile() {
  m_profile.LoadProfile(GetDefaultDataFile());
  ApplyProfileLighting();
  SaveDeviceProfile();
  RefreshPanel();
}

void CMorvantaMousePadDevice::SaveDeviceProfile() { m_profile.SaveProfile(); }

void CMorvantaMousePadDevice::SetLightFileIndex(int index) {
  CMorvantaUSBDevice::SetLightFileIndex(index);
  m_profile.SetDeviceIndex(0);
}

void CMorvantaMousePadDevice::SetLightSettings(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3) {
  CMorvantaUSBDevice::SetLightSettings(w0, w1, w2, w3);
  const LightInfoRecord info = LightInfoSnapshot();
  m_profile.SetLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
}

void CMorvantaMousePadDevice::ReadPowerStatus() {
  if (m_commandTransport.IsOpen() == 0) return;
  std::array<std::uint8_t, 6> status{};
  if (m_commandTransport.ReadPowerData(status.data(), static_cast<int>(status.size()), 0) != CMD_OK) return;
  status[3] = m_commandTransport.IsReceiverMode() ? 1 : 0;
  m_powerStatus = status;
  if (m_powerWidget != nullptr) m_powerWidget->UpdatePowerStatus(status.data(), static_cast<int>(status.size()));
  if (m_ownerWindow != nullptr) ::SendMessage(m_ownerWindow, kBatteryLevelMessage, status[4], 0);
}

void CMorvantaMousePadDevice::MarkLitKeys() {
  const int count = std::min({LedColourCount(), static_cast<int>(kRingSize), static_cast<int>(kKeyPositions)});
  for (int i = 0; i < count; ++i) {
    if (m_ring[static_cast<size_t>(i)] != 0) m_keyLevel[static_cast<size_t>(i)] = 255;
  }
}
