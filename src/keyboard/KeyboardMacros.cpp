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

// The keyboard is on its cable: its link is always up.
int CMorvantaKeyboardDevice::UploadMacros(const std::vector<int>& macros) {
  return UploadMacroImage(macros, [] { return true; });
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
