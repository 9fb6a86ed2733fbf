// The mouse pad's page: its light buttons, profile list and lighting panel, the name lists the
// lighting panel shows, the connect sequence and the profile operations the main window calls.
#include <algorithm>

#include "device/JsonAccess.h"
#include "device/PageControls.h"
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

using pagecontrols::FindByName;
using pagecontrols::InterfaceOf;

namespace {

// Sent to the owner window with the battery byte after each power read.
constexpr UINT kBatteryLevelMessage = 0xD01;
// The pad's lighting panel offers four brightness and four speed steps.
constexpr int kHighestLevel = 4;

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
  BindKeyLightButtons(buttons);
  if (m_selectPanel == nullptr && InterfaceOf<CContainerUI>(buttons, L"Container") != nullptr) m_selectPanel = buttons;

  BindProfilePanel(FindByName(this, L"DeviceProfileItem"), kPadKind);
  BindLightPanel(FindByName(this, L"LightControlItem"), kPadKind, kHighestLevel, kHighestLevel);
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

void CMorvantaMousePadDevice::ReadPowerStatus() { ReadAndReportPower(m_powerStatus, kBatteryLevelMessage, true); }

void CMorvantaMousePadDevice::MarkLitKeys() { MarkEveryLitLed(); }
