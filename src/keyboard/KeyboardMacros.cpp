// The keyboard page's macros: the editor's binding, the macros the keys use, their download into
// the keyboard's macro memory and the repair of keys whose macro is gone.
#include "device/MacroImage.h"
#include "device/MacroKeyRefs.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "panels/MacroControlUI.h"
#include "platform/Trace.h"

void CMorvantaKeyboardDevice::BindMacroPanel() {
  CControlUI* found = FindPageControl(L"MacroControlItem");
  m_macroPanel = found != nullptr ? static_cast<CMacroControlUI*>(found->GetInterface(L"MacroControl")) : nullptr;
  if (m_macroPanel == nullptr) return;
  m_macroPanel->SetFileStore(&m_macroFiles);
  m_macroPanel->SetMacroFolder(GetDeviceDataDir());
  m_macroPanel->LoadMacroList();
}

CMacroControlUI* CMorvantaKeyboardDevice::GetMacroPanel() { return m_macroPanel; }

int CMorvantaKeyboardDevice::MacroCount() {
  const Json::Value library = m_json.ReadJson(GetDeviceDataDir() + L"macro.config");
  if (!library.isObject() || !library["MacroInfo"].isArray()) return 0;
  return static_cast<int>(library["MacroInfo"].size());
}

std::vector<int> CMorvantaKeyboardDevice::GetMacroList() {
  return macrokeys::CollectMacroList(m_keyAssignments, m_keySlotMap, MacroCount());
}

int CMorvantaKeyboardDevice::UploadMacros(const std::vector<int>& macros) {
  if (IsCommandOpen()) {
    DeviceInfoBlock fresh;
    if (m_commandTransport.ReadInfoBlock(fresh.bytes.data()) == CMD_OK) m_deviceInfo = fresh;
  }
  if (macros.empty()) return 0;
  bool hasLibrary = false;
  const std::vector<Json::Value> events = ReadMacroEvents(m_json, GetDeviceDataDir(), macros, &hasLibrary);
  if (!hasLibrary) return 0;
  const MacroImageBuild build = PackMacroImage(events, m_deviceInfo.MacroMemoryBytes());
  if (build.result > 0) return build.result;
  if (build.image.empty()) return 0;
  if (!IsCommandOpen()) return kMacroUploadChannelClosed;
  m_commandTransport.BeginTransfer();
  const int written = m_commandTransport.WriteMacroData(build.image.data(), static_cast<int>(build.image.size()));
  m_commandTransport.EndTransfer();
  if (written == CMD_OK) return 0;
  Trace(L"UploadMacros: the macro image was not written (%d)\n", written);
  return written == CMD_CLOSED ? kMacroUploadChannelClosed : kMacroUploadWriteFailed;
}

void CMorvantaKeyboardDevice::RepairMacroKeys() {
  std::vector<KeyAssignRecord> keys = m_keyAssignments;
  if (macrokeys::RepairMissingMacros(keys, MacroCount())) SetKeyAssignments(keys);
}

std::vector<KeyAssignRecord> CMorvantaKeyboardDevice::GetKeyAssignments() { return m_keyAssignments; }

void CMorvantaKeyboardDevice::SetKeyAssignments(const std::vector<KeyAssignRecord>& keys) { m_keyAssignments = keys; }
