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

std::vector<int> CMorvantaKeyboardDevice::GetMacroList() {
  LoadNameLists();
  return macrokeys::CollectMacroList(m_keyList, m_keySlotMap, static_cast<int>(m_macroNames.size()));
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
  LoadNameLists();
  std::vector<KeyAssignRecord> keys = m_keyList;
  if (!macrokeys::RepairMissingMacros(keys, static_cast<int>(m_macroNames.size()))) return;
  SetKeyAssignments(keys);
  LoadNameLists();
  RefreshKeyLabels();
}

std::vector<KeyAssignRecord> CMorvantaKeyboardDevice::GetKeyAssignments() { return m_keyList; }

void CMorvantaKeyboardDevice::SetKeyAssignments(const std::vector<KeyAssignRecord>& keys) {
  m_keyList = keys;
  m_unsentKeyEdits.clear();
  m_profile.SetKeyList(keys);
  if (!m_profile.GetProfilePath().IsEmpty()) m_profile.SaveProfile();
}
