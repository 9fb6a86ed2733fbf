// The mouse page's key assignments and downloads: the key list of the current profile, the key
// table sent to the mouse (command 0x09), the macros its keys use (command 0x15) and the recoil
// data of the four guns (command 0x17).
#include <algorithm>

#include "device/MacroKeyRefs.h"
#include "mouse/MorvantaMouseDevice.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/KeySetControlUI.h"
#include "panels/ShootControlUI.h"
#include "platform/Trace.h"

std::vector<KeyAssignRecord> CMorvantaMouseDevice::GetKeyAssignments() { return m_keyList; }

void CMorvantaMouseDevice::SetKeyAssignments(const std::vector<KeyAssignRecord>& keys) {
  m_keyList = keys;
  m_profile.SetKeyList(keys);
  if (!m_profile.GetProfilePath().IsEmpty()) m_profile.SaveProfile();
}

void CMorvantaMouseDevice::SetSelectedKeyAssignment(const KeyAssignRecord& record) {
  const int key = GetSelectedKey();
  if (key < 0 || static_cast<std::size_t>(key) >= m_keyList.size()) return;
  m_keyList[static_cast<std::size_t>(key)] = record;
  m_profile.SetKeyList(m_keyList);
  if (!m_profile.GetProfilePath().IsEmpty()) m_profile.SaveProfile();
}

namespace {

CDeviceKeyButtonUI* KeyButtonOf(DuiLib::CControlUI* control) {
  return control != nullptr ? static_cast<CDeviceKeyButtonUI*>(control->GetInterface(L"DeviceKeyButton")) : nullptr;
}

CKeySetControlUI* KeySetOf(DuiLib::CControlUI* control) {
  return control != nullptr ? static_cast<CKeySetControlUI*>(control->GetInterface(L"KeySetControl")) : nullptr;
}

}  // namespace

void CMorvantaMouseDevice::SelectKey(int key) {
  CMorvantaUSBDevice::SelectKey(key);
  CKeySetControlUI* keySet = KeySetOf(m_keySetPanel);
  if (keySet != nullptr) keySet->ShowKeySetLayout(true);
  if (key < 0 || static_cast<std::size_t>(key) >= m_keyList.size()) return;
  for (std::size_t i = 0; i < m_keyList.size(); ++i) {
    CDeviceKeyButtonUI* button = KeyButtonOf(GetKeyButton(static_cast<int>(i)));
    if (button == nullptr) continue;
    if (!button->GetEditingFlag()) {
      if (static_cast<int>(i) == key) {
        button->SetChangedMarkHidden(false);
        button->SetEditingFlag(true);
      } else if (button->IsChangedMarkHidden()) {
        button->SetEditingFlag(false);
      }
      continue;
    }
    if (m_keyList[i].current.IsSameAssignment(m_keyList[i].defaults)) {
      button->SetChangedMarkHidden(true);
      button->SetEditingFlag(false);
    }
  }
  if (keySet != nullptr) keySet->ShowKeyAction(m_keyList[static_cast<std::size_t>(key)]);
}

void CMorvantaMouseDevice::MarkChangedKeys() {
  for (std::size_t i = 0; i < m_keyList.size(); ++i) {
    CDeviceKeyButtonUI* button = KeyButtonOf(GetKeyButton(static_cast<int>(i)));
    if (button == nullptr) continue;
    button->SetChangedMarkHidden(m_keyList[i].current.IsSameAssignment(m_keyList[i].defaults));
    button->SetUnsetMarkHidden(true);
    button->SetEditingFlag(false);
  }
}

void CMorvantaMouseDevice::ClearChangedKeyMarks() {
  for (std::size_t i = 0; i < m_keyList.size(); ++i) {
    CDeviceKeyButtonUI* button = KeyButtonOf(GetKeyButton(static_cast<int>(i)));
    if (button != nullptr) button->SetChangedMarkHidden(true);
  }
}

int CMorvantaMouseDevice::KeySlotOf(int row) const {
  const auto it = m_standardKeyMap.find(row);
  // A row the key map does not hold has no slot: it is never taken as slot 0.
  if (it == m_standardKeyMap.end()) return kNoKeySlot;
  const int slot = it->second;
  if (slot < 0 || slot >= m_deviceInfo.KeySlotCount() || slot * 3 + 2 >= kKeyTableBytes) return kNoKeySlot;
  return slot;
}

int CMorvantaMouseDevice::MacroCount() {
  LoadNameLists();
  return static_cast<int>(m_macroNames.size());
}

std::vector<int> CMorvantaMouseDevice::GetMacroList() {
  const int n = MacroCount();
  std::vector<int> list;
  const std::size_t rows = std::min<std::size_t>(m_keyList.size(), kStandardKeyCount);
  for (std::size_t k = 0; k < rows; ++k) {
    if (KeySlotOf(static_cast<int>(k)) == kNoKeySlot) continue;
    const KeyAction& a = m_keyList[k].current;
    if (!macrokeys::IsMacroAction(a) || a.param >= n) continue;
    if (std::find(list.begin(), list.end(), a.param) == list.end()) list.push_back(a.param);
  }
  return list;
}

void CMorvantaMouseDevice::RepairMacroKeys() {
  std::vector<KeyAssignRecord> keys = m_keyList;
  if (!macrokeys::RepairMissingMacros(keys, MacroCount())) return;
  SetKeyAssignments(keys);
  RefreshKeySettingsList();
}

int CMorvantaMouseDevice::UploadKeyAssignments(int page, const std::vector<KeyAssignRecord>& keys) {
  if (m_commandTransport.IsOpen() == 0) return 0;
  if (!LinkUp()) return 0;
  DeviceInfoBlock info;
  if (m_commandTransport.ReadInfoBlock(info.bytes.data()) != CMD_OK) return 0;
  // The slot map was built for the slot count read at connect; a block that says otherwise is
  // not trusted for the table's length.
  if (info.KeySlotCount() == m_deviceInfo.KeySlotCount()) m_deviceInfo = info;
  std::array<std::uint8_t, kKeyTableBytes> table = m_rawKeyTable;
  const int n = MacroCount();
  std::vector<int> macros;
  const std::size_t rows = std::min<std::size_t>(keys.size(), kStandardKeyCount);
  for (std::size_t k = 0; k < rows; ++k) {
    const int slot = KeySlotOf(static_cast<int>(k));
    if (slot == kNoKeySlot) continue;
    KeyAction a = keys[k].current;
    if (macrokeys::IsMacroAction(a)) {
      if (a.param < n) {
        auto it = std::find(macros.begin(), macros.end(), a.param);
        if (it == macros.end()) it = macros.insert(macros.end(), a.param);
        a.param = static_cast<std::uint8_t>(it - macros.begin());
      } else {
        a = keys[k].defaults;
      }
    }
    table[static_cast<std::size_t>(3 * slot)] = a.type;
    table[static_cast<std::size_t>(3 * slot + 1)] = a.param;
    table[static_cast<std::size_t>(3 * slot + 2)] = a.code;
  }
  if (!LinkUp()) return 0;
  m_commandTransport.BeginTransfer();
  if (!LinkUp()) return 0;
  const int written = m_commandTransport.WriteKeyAssignmentBlock(table.data(), page);
  if (!LinkUp()) return 0;
  m_commandTransport.EndTransfer();
  if (written != CMD_OK) {
    Trace(L"UploadKeyAssignments: the key table was not written (%d)\n", written);
    return written;
  }
  return 1;
}

int CMorvantaMouseDevice::UploadStoredKeyAssignments(int page) {
  const std::vector<KeyAssignRecord> keys = m_keyList;
  return UploadKeyAssignments(page, keys);
}

int CMorvantaMouseDevice::UploadMacros(const std::vector<int>& macros) {
  return UploadMacroImage(macros, [this] { return LinkUp(); });
}

MacroImageBuild CMorvantaMouseDevice::BuildShootImage() {
  std::vector<Json::Value> guns;
  for (int g = 0; g < CShootControlUI::kGunCount; ++g) {
    const CDuiString path = GetDeviceDataDir() + (L"ShootData_" + std::to_wstring(g) + L".Shoot").c_str();
    const Json::Value doc = m_json.ReadJson(path);
    guns.push_back(doc.isObject() && doc["Events"].isArray() ? doc["Events"] : Json::Value());
  }
  // The image shares the macro image's layout; its length fields are 16 bits and it goes into
  // the device's macro memory, so both bound it.
  return PackMacroImage(guns, m_deviceInfo.MacroMemoryBytes());
}

int CMorvantaMouseDevice::UploadShootData() {
  if (!IsCommandOpen()) return kMacroUploadChannelClosed;
  if (!LinkUp()) return kMacroUploadNoMemory;
  DeviceInfoBlock fresh;
  if (m_commandTransport.ReadInfoBlock(fresh.bytes.data()) == CMD_OK) m_deviceInfo = fresh;
  const MacroImageBuild build = BuildShootImage();
  if (build.result > 0) return build.result;
  if (!LinkUp()) return kMacroUploadNoMemory;
  m_commandTransport.BeginTransfer();
  if (!LinkUp()) return kMacroUploadNoMemory;
  const int written = m_commandTransport.WriteShootData(build.image.data(), static_cast<int>(build.image.size()));
  if (!LinkUp()) return kMacroUploadNoMemory;
  m_commandTransport.EndTransfer();
  if (written == CMD_OK) return 0;
  Trace(L"UploadShootData: the recoil image was not written (%d)\n", written);
  return written == CMD_CLOSED ? kMacroUploadChannelClosed : kMacroUploadWriteFailed;
}
