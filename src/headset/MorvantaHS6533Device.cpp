/*
 * Runs the headset page: it binds the panels, loads and saves the profile, and carries light
 * settings between the profile, the device and the light thread. InitDevice prepares the panels
 * and audio buffers; when the device opens, the profile is loaded, the chip's audio values replace
 * the stored ones, the panels are filled and the light thread starts. m_block holds the light
 * settings in the page's own form, and the config reads and writes convert mode and speed to and
 * from the device's form. The light thread gets its mode and speed through PublishLightState, so a
 * change to m_block has to be followed by that call.
 */
#include "headset/MorvantaHS6533Device.h"

#include <algorithm>
#include <cwchar>

#include "device/JsonAccess.h"
#include "device/PageControls.h"
#include "device/TextUtils.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceKind.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "panels/LightModePanel.h"
#include "panels/ProfilePanel.h"
#include "panels/MagicControlUI.h"
#include "panels/Voice6533ControlUI.h"
#include "platform/Folders.h"
#include "platform/Window.h"
#include "uikit/UIContainer.h"

using namespace DuiLib;

using pagecontrols::FindByName;
using pagecontrols::InterfaceOf;

namespace {

// Block bytes: profile, mode, brightness, speed, direction, colourful, red, green, blue.
constexpr int kMode = 1;
constexpr int kBrightness = 2;
constexpr int kSpeed = 3;
constexpr int kColourful = 5;
// Green and blue are the two bytes after red and are reached as kRed + 1 and kRed + 2.
constexpr int kRed = 6;
// Brightness and speed run from 0 to 4. The device counts speed the other way round, so both
// directions convert it as 4 minus the value.
constexpr int kHighestLevel = 4;
// Where each profile's block starts on the device.
constexpr int kProfileStride = 50;
// Less than the 50-byte stride, so a read from a profile's start does not run into the next
// profile.
constexpr int kReadSize = 48;

}  // namespace

// The bands and the LED list get their full size here, before any profile or device is there:
// SetEqBand writes to m_eqBands by index and does not grow it.
CMorvantaHS6533Device::CMorvantaHS6533Device(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {
  SetDeviceKind(kDeviceKindHeadset, 0);
  SetKindName(L"HD");
  m_profile.SetDefaultProfilePath(GetDefaultDataFile());
  m_eqBands.assign(kBandCount, 0);
  ResizeLedColours(CHeadsetLightFrame::kLedCount);
}

CMorvantaHS6533Device::~CMorvantaHS6533Device() {
  // Both threads end before the state they read goes away.
  StopLightThread();
  StopSyncThread(kDeviceKindHeadset);
}

CControlUI* CMorvantaHS6533Device::CreateMorvantaHS6533Device() { return new CMorvantaHS6533Device; }

LPCTSTR CMorvantaHS6533Device::GetClass() const { return L"MorvantaHS6533Device"; }

void* CMorvantaHS6533Device::GetInterface(LPCTSTR pstrName) {
  // The cast to the interface matters because the result is a void pointer: with several base
  // classes the interface can lie at another address than the object, and the caller can't correct
  // that. Other names go to the base page.
  if (pstrName != nullptr && wcscmp(pstrName, kHeadsetAudioInterface) == 0) {
    return static_cast<IHeadsetAudioOperations*>(this);
  }
  return KindInterface(pstrName, L"MorvantaHS6533Device");
}

// The panels come first. InitAudio reports its state to them, and its property calls need the
// buffers that BuildPanel creates; without these each would return -1.
int CMorvantaHS6533Device::InitDevice() {
  BuildPanel();
  InitAudio();
  return 0;
}

void CMorvantaHS6533Device::BuildPanel() {
  m_selectPanel = FindByName(this, L"hs6533_device_key_light");
  BindKeyLightButtons(m_selectPanel);
  if (m_selectPanel == nullptr) m_selectPanel = FindSelectPanel();

  BindProfilePanel(FindByName(this, L"DeviceProfileItem"), kDeviceKindHeadset);
  BindLightPanel(FindByName(this, L"LightControlItem"), kDeviceKindHeadset, 4, 4);

  m_magicPanel = InterfaceOf<CMagicControlUI>(FindByName(this, L"MagicControlItem"), L"MagicControl");
  if (m_magicPanel != nullptr) m_magicPanel->SetDeviceType(kDeviceKindHeadset);
  m_voicePanel = InterfaceOf<CVoice6533ControlUI>(FindByName(this, L"Voice6533ControlItem"), L"Voice6533Control");
  if (m_voicePanel != nullptr) m_voicePanel->SetDeviceType(kDeviceKindHeadset);
  m_valueBuffers.assign(kValueBufferCount, std::vector<std::uint8_t>(kValueBufferSize, 0));
}

// The order decides which values win: the profile is loaded, then the chip's readable audio values
// replace the profile's, and only then are the panels filled. The light thread starts last, when
// its mode, speed and colours are in place.
void CMorvantaHS6533Device::OnDeviceOpened() {
  LoadDeviceProfile();
  ReadBackAudio();
  RefreshPanel();
  StartLightThread();
}

void CMorvantaHS6533Device::SendLiveColours() {
  // Nothing is sent while the page does not have control of the lights.
  if (IsLightControl() == 0) return;
  CMorvantaUSBDevice::SendLiveColours();
  std::array<CHeadsetLightFrame::Led, CHeadsetLightFrame::kLedCount> leds{};
  for (int i = 0; i < CHeadsetLightFrame::kLedCount; ++i) {
    // Each LED is one packed word with red in the lowest byte and brightness in the highest:
    // 0xFF0080C0 is red 0xC0, green 0x80, blue 0 and brightness 0xFF.
    const std::uint32_t word = LoadLedColour(i);
    leds[static_cast<size_t>(i)] = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>((word >> 8) & 0xFF),
                                    static_cast<std::uint8_t>((word >> 16) & 0xFF), static_cast<std::uint8_t>(word >> 24)};
  }
  for (const CHeadsetLightFrame::Report& report : m_lightFrame.Build(leds)) {
    CommandTransport().SendOutputReport(report.data(), static_cast<DWORD>(report.size()));
  }
}

// Reads the block again and hands the owner window the profile number. If the read fails, that is
// the number the page already had.
void CMorvantaHS6533Device::OnDeviceSync() {
  const int profile = ReadConfigBlock();
  if (m_ownerWindow != nullptr) SendMessage(m_ownerWindow, kProfileIndexMessage, profile, 0);
}

int CMorvantaHS6533Device::ReadConfigBlock() {
  std::array<std::uint8_t, kReadSize> buffer{};
  StoreLightSynced(false);
  // Kept in the page's form as the fallback for levels out of range. On each early return below
  // m_block is unchanged, and the caller gets its current profile number.
  m_previousBlock = m_block;
  if (m_commandTransport.IsOpen() == 0) return m_block[0];
  std::uint8_t profile = 0;
  // Two reads are needed: the byte at offset 0 names the active profile, and this gives the offset
  // of its block, for example 100 for profile 2.
  if (m_commandTransport.ReadConfigData(&profile, 1, 0) != CMD_OK) return m_block[0];
  if (m_commandTransport.ReadConfigData(buffer.data(), kReadSize, profile * kProfileStride) != CMD_OK) {
    return m_block[0];
  }
  // Only the leading kConfigBlockSize bytes are kept, and byte 0 is then set to the profile number
  // from the first read.
  std::copy_n(buffer.begin(), kConfigBlockSize, m_block.begin());
  m_block[0] = profile;
  // The device's mode code becomes its index in the mode table; a code the table lacks stays.
  const auto code = std::find(m_deviceModeCodes.begin(), m_deviceModeCodes.end(), static_cast<int>(m_block[kMode]));
  if (code != m_deviceModeCodes.end()) m_block[kMode] = static_cast<std::uint8_t>(code - m_deviceModeCodes.begin());
  // Levels beyond the device's range keep what the page had.
  if (m_block[kBrightness] > kHighestLevel) m_block[kBrightness] = m_previousBlock[kBrightness];
  // A device speed of 1 becomes 3 on the page. A value above 4 takes the previous speed, which is
  // already in the page's form and so is not turned round again.
  m_block[kSpeed] = m_block[kSpeed] > kHighestLevel ? m_previousBlock[kSpeed]
                                                    : static_cast<std::uint8_t>(kHighestLevel - m_block[kSpeed]);
  PublishLightState();
  return m_block[0];
}

int CMorvantaHS6533Device::WriteConfigBlock(int profile, int, int, int, int) {
  // The conversion is done on a copy, so m_block stays in the page's form. It reverses
  // ReadConfigBlock: the mode index becomes the device's code, and speed 3 goes out as 1.
  std::array<std::uint8_t, kConfigBlockSize> out = m_block;
  const std::size_t mode = m_block[kMode];
  // A mode index without a table entry goes out as it stands.
  if (mode < m_deviceModeCodes.size()) out[kMode] = static_cast<std::uint8_t>(m_deviceModeCodes[mode]);
  out[kSpeed] = static_cast<std::uint8_t>(kHighestLevel - std::min<int>(m_block[kSpeed], kHighestLevel));
  if (m_commandTransport.IsOpen() != 0) m_commandTransport.BeginTransfer();
  m_commandTransport.WriteConfigData(out.data(), kConfigBlockSize, profile * kProfileStride);
  m_commandTransport.EndTransfer();
  return 1;
}

int CMorvantaHS6533Device::ApplyProfileLighting() {
  const LightInfoRecord info = m_profile.GetLightInfo();
  StoreLightInfo(info);
  // Only the page's copy is filled here; nothing is sent to the device. Profile and direction
  // bytes keep their values.
  m_block[kMode] = info.Mode();
  m_block[kBrightness] = info.Brightness();
  m_block[kSpeed] = info.Speed();
  m_block[kColourful] = info.MultiColour();
  m_block[kRed] = info.Red();
  m_block[kRed + 1] = info.Green();
  m_block[kRed + 2] = info.Blue();
  // Must follow the assignments above, because it copies mode and speed out of m_block for the
  // light thread.
  PublishLightState();
  SetLedRecords(m_profile.GetLightList());
  m_profile.LoadLightEffects(m_profile.GetLightEffectsPath());
  SetLightSequence(m_profile.GetLedEffectList());
  return 1;
}

int CMorvantaHS6533Device::LoadDeviceProfile() {
  BuildProfilePath();
  // With no path set, no file is read and the page goes on with what the profile object holds.
  if (!m_profile.GetProfilePath().IsEmpty()) m_profile.LoadProfile(m_profile.GetProfilePath());
  ApplyProfileLighting();
  m_audio = m_profile.GetSystemSetStages();
  // The gains come from the selected custom equaliser or from the preset's own list, depending on
  // the type, and are then brought to the full band count that SetEqBand relies on.
  m_eqBands = m_audio.eqType == CHs6533Profiledata::kCustomEqType ? m_profile.GetCustomEqValues(m_audio.customEqSelectIndex)
                                                                   : m_profile.GetEqValues(m_audio.eqType);
  m_eqBands.resize(kBandCount, 0);
  m_customEqNames = m_profile.GetCustomEqNames();
  if (m_customEqNames.size() > static_cast<size_t>(kMaxCustomEq)) m_customEqNames.resize(kMaxCustomEq);
  return 1;
}

void CMorvantaHS6533Device::RefreshPanel() {
  LoadNameLists();
  if (auto* lights = InterfaceOf<ILightModePanel>(m_lightPanel, kLightModePanelInterface)) {
    const LightInfoRecord info = LightInfoSnapshot();
    lights->ShowLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  }
  if (m_magicPanel != nullptr) {
    m_magicPanel->SetMagicEnabled(m_audio.magicEnable != 0);
    m_magicPanel->SelectMagicType(m_audio.magicType);
  }
  if (m_voicePanel != nullptr) {
    CVoice6533ControlUI& v = *m_voicePanel;
    v.SetMicInSelected(m_audio.micInSelect != 0);
    v.SetMicInValue(m_audio.micInValue);
    v.SetMicMonitorSelected(m_audio.micMonitorSelect != 0);
    v.SetMicMonitorValue(m_audio.micMonitorValue);
    v.SelectEqPreset(m_audio.eqType);
    // The list is emptied first, since this method runs repeatedly and would otherwise add the
    // names again. The selection comes after the names, when its entry exists.
    v.RemoveAllCustomEq();
    for (const CDuiString& name : m_customEqNames) v.AddCustomEqName(name);
    v.SelectCustomEq(m_audio.customEqSelectIndex);
    v.EnableCustomEqLayout(m_audio.eqType == CHs6533Profiledata::kCustomEqType);
    ShowBands(m_eqBands);
  }
  ShowAudioState();
}

void CMorvantaHS6533Device::RestoreDefaultProfile() {
  // The user's custom equalisers are not part of the defaults: they survive the restore.
  const std::vector<CDuiString> names = m_profile.GetCustomEqNames();
  std::vector<std::vector<int>> gains;
  // The gains are copied out before the default file replaces the profile's contents. At most
  // kMaxCustomEq are kept, and the names are cut to the same number below so that each still has
  // its gains.
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kMaxCustomEq); ++i) {
    gains.push_back(m_profile.GetCustomEqValues(static_cast<int>(i)));
  }
  m_profile.LoadProfile(m_profile.GetDefaultProfilePath());
  if (!names.empty()) {
    m_profile.SetCustomEqNames(std::vector<CDuiString>(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(gains.size())));
    for (size_t i = 0; i < gains.size(); ++i) m_profile.SetCustomEqValues(static_cast<int>(i), gains[i]);
  }
  ApplyProfileLighting();
  m_audio = m_profile.GetSystemSetStages();
  m_eqBands = m_profile.GetEqValues(m_audio.eqType);
  m_eqBands.resize(kBandCount, 0);
  m_customEqNames = m_profile.GetCustomEqNames();
  // The restored profile is saved under the current profile path, and the panels are then filled
  // from the same values.
  SaveDeviceProfile();
  RefreshPanel();
}

void CMorvantaHS6533Device::BuildProfilePath() {
  const CDuiString folder = GetDeviceDataDir();
  m_profile.SetDefaultProfilePath(GetDefaultDataFile());
  // The id names a file of the folder: one without a path separator.
  const std::wstring id = m_profileId.GetData();
  // An id that fails this test leaves the profile path as it was.
  if (!id.empty() && id.find_first_of(L"/\\") == std::wstring::npos && id != L".." && id != L".") {
    m_profile.SetProfilePath(folder + m_profileId + L".Json");
  }
  m_profile.SetLightEffectsPath(folder + m_lightDocumentName + L".config");
}

CDuiString CMorvantaHS6533Device::GetDeviceProfilePath() { return m_profile.GetProfilePath(); }

void CMorvantaHS6533Device::LoadNameLists() {
  using jsonaccess::At;
  using jsonaccess::Get;
  const int i = m_lightFileIndex;
  const Json::Value macros = Get(m_json.ReadJson(GetDeviceDataDir() + L"tavix_macro.config"), "MacroInfo");
  // A missing or malformed list leaves the names loaded before; the same holds for the other lists
  // below.
  if (macros.isArray()) m_macroNames = NamesOf(macros, "MacroName");
  const Json::Value defaults = m_json.ReadJson(GetDefaultDataDir() + L"default_light.json");
  const Json::Value& builtIn = At(Get(defaults, "DefaultLightName"), i);
  if (builtIn.isArray()) {
    m_defaultLightNames = NamesOf(builtIn, "LightName");
    // Visibility flags and mode codes are rebuilt together, one of each per entry, so they share
    // an index. The position in m_deviceModeCodes is the page's mode number, which ReadConfigBlock
    // and WriteConfigBlock translate; leaving an entry out would shift all later modes.
    m_defaultLightVisible.clear();
    m_deviceModeCodes.clear();
    for (Json::ArrayIndex k = 0; k < builtIn.size() && k < jsonaccess::kMaxListLength; ++k) {
      m_defaultLightVisible.push_back(jsonaccess::ToFlag(Get(builtIn[k], "visible")));
      m_deviceModeCodes.push_back(static_cast<int>(jsonaccess::ToInteger(Get(builtIn[k], "value"))));
    }
  }
  const Json::Value& area = At(Get(defaults, "AreaLightName"), i);
  if (area.isArray()) m_areaLightNames = NamesOf(area, "LightName");
  const Json::Value& custom = At(Get(m_json.ReadJson(GetDeviceDataDir() + L"tavix_light.config"), "LightInfo"), i);
  if (custom.isArray()) m_customLightNames = NamesOf(custom, "LightName");
}

// The headset shows its battery through the owner window only.
void CMorvantaHS6533Device::ReadPowerStatus() {
  std::array<std::uint8_t, 6> power{};
  ReadAndReportPower(power, kBatteryLevelMessage, false);
}
