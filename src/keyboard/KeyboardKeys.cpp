// The keyboard page's key assignments: the current key list and its edits, the key table sent to
// the keyboard (command 0x09) and its second layer (0x27), the marks on the key buttons and the labels that name each key's
// assignment in its button's tooltip.
#include <algorithm>
#include <cwctype>
#include <map>

#include "device/MacroKeyRefs.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/KeyActionTables.h"
#include "panels/KeyCodeTables.h"
#include "panels/KeySetControlUI.h"
#include "uikit/UIManager.h"

using DuiLib::CControlUI;

namespace {

// Language keys of the combination keys' names, row for row with the panel's table.
const wchar_t* const kComboNames[] = {L"custem_open",  L"custem_new",   L"custem_undo",       L"custem_save",
                                      L"custem_copy",  L"custem_cut",   L"custem_paste",      L"custem_find",
                                      L"custem_select_all", L"custem_shrink", L"custem_magnify"};
static_assert(std::size(kComboNames) == ComboKeyActionTable.size());

CDeviceKeyButtonUI* KeyButtonOf(CControlUI* control) {
  return control != nullptr ? static_cast<CDeviceKeyButtonUI*>(control->GetInterface(L"DeviceKeyButton")) : nullptr;
}

bool EqualNoCase(const CDuiString& a, const CDuiString& b) {
  if (a.GetLength() != b.GetLength()) return false;
  for (int i = 0; i < a.GetLength(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The key lists

void CMorvantaKeyboardDevice::SetSelectedKeyAssignment(const KeyAssignRecord& record) {
  if (m_editingSecondLayer) {
    const int key = m_selectedSecondKey;
    if (key < 0 || static_cast<std::size_t>(key) >= m_secondLayerKeys.size()) return;
    m_unsentSecondEdits.try_emplace(key, m_secondLayerKeys[static_cast<std::size_t>(key)]);
    m_secondLayerKeys[static_cast<std::size_t>(key)] = record;
    return;
  }
  const int key = m_selectedKey;
  if (key < 0 || static_cast<std::size_t>(key) >= m_keyList.size()) return;
  // The first unsent edit of a key keeps what the key held before it, for a cancel.
  m_unsentKeyEdits.try_emplace(key, m_keyList[static_cast<std::size_t>(key)]);
  m_keyList[static_cast<std::size_t>(key)] = record;
  m_profile.SetKeyList(m_keyList);
  SaveDeviceProfile();
}

bool CMorvantaKeyboardDevice::RevertSelectedKeyAssignment(KeyAssignRecord& now) {
  const bool second = m_editingSecondLayer;
  const int key = second ? m_selectedSecondKey : m_selectedKey;
  std::vector<KeyAssignRecord>& list = second ? m_secondLayerKeys : m_keyList;
  std::map<int, KeyAssignRecord>& edits = second ? m_unsentSecondEdits : m_unsentKeyEdits;
  if (key < 0 || static_cast<std::size_t>(key) >= list.size()) return false;
  const auto it = edits.find(key);
  if (it != edits.end()) {
    list[static_cast<std::size_t>(key)] = it->second;
    edits.erase(it);
    if (!second) {
      m_profile.SetKeyList(m_keyList);
      SaveDeviceProfile();
    }
  }
  now = list[static_cast<std::size_t>(key)];
  return true;
}

void CMorvantaKeyboardDevice::ShowKeySelection(const std::vector<KeyAssignRecord>& list, int position) {
  if (m_keySetPanel != nullptr) m_keySetPanel->ShowKeySetLayout(true);
  const std::size_t keys = std::min(list.size(), m_keyButtons.size());
  for (std::size_t p = 0; p < keys; ++p) {
    CDeviceKeyButtonUI* button = KeyButtonOf(m_keyButtons[p]);
    if (button == nullptr) continue;
    const KeyAssignRecord& r = list[p];
    const bool same = r.current.IsSameAssignment(r.defaults);
    if (static_cast<int>(p) == position) {
      button->SetEditingFlag(true);
      button->SetUnsetMarkHidden(!same);
      button->SetChangedMarkHidden(true);
    } else {
      button->SetEditingFlag(false);
      button->SetUnsetMarkHidden(true);
      button->SetChangedMarkHidden(same);
    }
  }
  if (m_keySetPanel != nullptr) m_keySetPanel->ShowKeyAction(list[static_cast<std::size_t>(position)]);
}

void CMorvantaKeyboardDevice::SelectKey(int position) {
  CMorvantaUSBDevice::SelectKey(position);
  m_editingSecondLayer = false;
  if (position < 0 || static_cast<std::size_t>(position) >= m_keyList.size()) return;
  ShowKeySelection(m_keyList, position);
}

void CMorvantaKeyboardDevice::SelectSecondKey(int position) {
  CMorvantaUSBDevice::SelectSecondKey(position);
  if (m_secondLayerKeys.empty()) {
    // Nothing of the second layer is kept between runs: it starts from every key's default.
    m_secondLayerKeys = m_keyList;
    for (KeyAssignRecord& r : m_secondLayerKeys) r.current = r.defaults;
  }
  if (position < 0 || static_cast<std::size_t>(position) >= m_secondLayerKeys.size()) return;
  m_editingSecondLayer = true;
  ShowKeySelection(m_secondLayerKeys, position);
}

void CMorvantaKeyboardDevice::MarkChangedKeys() {
  const std::size_t keys = std::min(m_keyList.size(), m_keyButtons.size());
  for (std::size_t p = 0; p < m_keyButtons.size(); ++p) {
    CDeviceKeyButtonUI* button = KeyButtonOf(m_keyButtons[p]);
    if (button == nullptr) continue;
    const bool changed = p < keys && !m_keyList[p].current.IsSameAssignment(m_keyList[p].defaults);
    button->SetChangedMarkHidden(!changed);
    button->SetUnsetMarkHidden(true);
    button->SetEditingFlag(false);
  }
}

void CMorvantaKeyboardDevice::ClearChangedKeyMarks() {
  for (CControlUI* control : m_keyButtons) {
    CDeviceKeyButtonUI* button = KeyButtonOf(control);
    if (button == nullptr) continue;
    button->SetChangedMarkHidden(true);
    button->SetUnsetMarkHidden(true);
    button->SetEditingFlag(false);
  }
}

// ---------------------------------------------------------------------------------------------
// The key table sent to the keyboard

int CMorvantaKeyboardDevice::UploadKeyAssignments(int page, const std::vector<KeyAssignRecord>& keys) {
  if (m_commandTransport.IsOpen() == 0) return 0;
  m_commandTransport.BeginTransfer();
  DeviceInfoBlock info;
  if (m_commandTransport.ReadInfoBlock(info.bytes.data()) == CMD_OK && info.KeySlotCount() == m_deviceInfo.KeySlotCount()) {
    m_deviceInfo = info;
  }
  std::array<std::uint8_t, 512> table = m_keyCodeTable;
  // Macro references renumbered as the macro image holds them (references to macros that are
  // gone become the key's default); the list itself stays as it is.
  LoadNameLists();
  const std::vector<KeyAssignRecord> sent =
      macrokeys::RenumberForDevice(keys, m_keySlotMap, static_cast<int>(m_macroNames.size()));
  const std::size_t positions = std::min<std::size_t>(sent.size(), kUploadedKeyPositions);
  for (std::size_t p = 0; p < positions; ++p) {
    const std::uint8_t k = KeySlotOf(static_cast<int>(p));
    if (k == kNoSlot || static_cast<int>(k) >= kMaxLeds) continue;
    const KeyAction& a = sent[p].current;
    table[3u * k] = a.type;
    table[3u * k + 1] = a.param;
    table[3u * k + 2] = a.code;
  }
  m_commandTransport.WriteKeyAssignmentBlock(table.data(), page);
  m_commandTransport.EndTransfer();
  return 1;
}

int CMorvantaKeyboardDevice::UploadStoredKeyAssignments(int page) {
  const int sent = UploadKeyAssignments(page, m_keyList);
  // What was sent is the key list's new starting point: a cancel no longer goes back past it.
  if (sent != 0) m_unsentKeyEdits.clear();
  return sent;
}

int CMorvantaKeyboardDevice::UploadSecondKeyTable(int page, const std::vector<KeyAssignRecord>& keys) {
  if (m_commandTransport.IsOpen() == 0) return 0;
  std::array<std::uint8_t, 512> table = m_keyCodeTable;
  // A key left at its default keeps the keyboard's own triple, unless it is the key being edited.
  const std::size_t positions = std::min<std::size_t>(keys.size(), kUploadedKeyPositions);
  for (std::size_t p = 0; p < positions; ++p) {
    const std::uint8_t k = KeySlotOf(static_cast<int>(p));
    if (k == kNoSlot || static_cast<int>(k) >= kMaxLeds) continue;
    const KeyAssignRecord& r = keys[p];
    if (static_cast<int>(p) != m_selectedSecondKey && r.current.IsSameAssignment(r.defaults)) continue;
    table[3u * k] = r.current.type;
    table[3u * k + 1] = r.current.param;
    table[3u * k + 2] = r.current.code;
  }
  m_commandTransport.BeginTransfer();
  m_commandTransport.WriteSecondKeyBlock(table.data(), page);
  m_commandTransport.EndTransfer();
  return 1;
}

int CMorvantaKeyboardDevice::UploadStoredSecondKeyTable(int page) {
  // A second layer never touched here is left as the keyboard holds it.
  if (m_secondLayerKeys.empty()) return 0;
  const int sent = UploadSecondKeyTable(page, m_secondLayerKeys);
  if (sent != 0) m_unsentSecondEdits.clear();
  return sent;
}

// ---------------------------------------------------------------------------------------------
// Key labels

CDuiString CMorvantaKeyboardDevice::KeyLabelText(const KeyAction& a) {
  switch (a.type) {
    case KEY_ACTION_NONE:
    case KEY_ACTION_KEYBOARD: {
      for (std::size_t i = 0; i < VirtualKeyActionTable.size(); ++i) {
        if (VirtualKeyActionTable[i].param == a.param && VirtualKeyActionTable[i].code == a.code) {
          return TranslateText(KeyNameTable[i]);
        }
      }
      const int combo = FindActionRow(ComboKeyActionTable, a.param, a.code);
      if (combo >= 0) return TranslateText(kComboNames[combo]);
      if (a.param == 0 && a.code == 0) return TranslateText(L"com_key_nothing");
      // The modifiers by their bits, then the key by its code. Matching rows by the whole
      // modifier byte named nothing for two modifiers at once, and a code of 0 (no key) matched
      // every modifier row.
      return ModifiedKeyText(a);
    }
    case KEY_ACTION_FN:
    case KEY_ACTION_M_KEY: {
      if (a.type == KEY_ACTION_FN && a.param == 2) return TranslateText(L"mouse_key_smart_key");
      if (a.type == KEY_ACTION_FN && a.param == 0) return TranslateText(L"com_key_nothing");
      const int row = FindKeyActionRow(a.type, a.param, a.code);
      return row >= 0 ? TranslateText(KeyNameTable[static_cast<std::size_t>(row)]) : CDuiString();
    }
    default: return CommonAssignmentText(a);
  }
}

void CMorvantaKeyboardDevice::UpdateKeyLabel(int position, const CDuiString& text) {
  if (position < 0 || position >= kKeyboardKeyPositions) return;
  CDeviceKeyButtonUI* button = KeyButtonOf(GetKeyButton(position));
  if (button == nullptr) return;
  const KeyCodeTriple& k = KeyboardKeyLayout[static_cast<std::size_t>(position)];
  const int row = FindKeyActionRow(k.type, k.parameter, k.code);
  const CDuiString name = row >= 0 ? TranslateText(KeyNameTable[static_cast<std::size_t>(row)]) : CDuiString();
  button->SetToolTipTitle(name);
  button->SetChangedMarkHidden(EqualNoCase(text, name));
  button->SetToolTip((TranslateText(L"Key_Set") + text).GetData());
}

void CMorvantaKeyboardDevice::RefreshKeyLabels() {
  const std::vector<KeyAssignRecord> keys = m_keyList;
  for (std::size_t p = 0; p < keys.size() && p < static_cast<std::size_t>(kKeyboardKeyPositions); ++p) {
    const CDuiString text = KeyLabelText(keys[p].current);
    if (!text.IsEmpty()) UpdateKeyLabel(static_cast<int>(p), text);
  }
  SelectRepeatDelay(HIWORD(m_systemSettings.a));
  SetRepeatInputTip();
}
