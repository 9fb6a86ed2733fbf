/*
 * Translates between a key's stored assignment and the controls of an editing panel.
 * BindKeySetControls looks the controls up by name and must run first; the other methods skip a
 * control that was not found. ShowKeyAction stores the current and default action and fills the
 * page that fits the type. BuildKeyAction reads the page chosen in the function combo back, on top
 * of the stored current action, and stores the result as the new one. Display and build share the
 * same byte layouts, so a change to one needs the same change in the other.
 */
#include "panels/KeySetControlUI.h"

#include <cwchar>

#include "panels/KeyActionTables.h"
#include "panels/KeyCodeTables.h"
#include "uikit/UICombo.h"
#include "uikit/UIEdit.h"
#include "uikit/UILabel.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"
#include "uikit/UITabLayout.h"

using namespace DuiLib;

namespace {

constexpr int kKeyboardKind = 1;
// Index of the item in the macro over combo that goes with a repeat count; other items are stored
// as their own index.
constexpr int kMacroRepeatItem = 4;
constexpr int kMacroItemHeight = 30;
// Bit 7 of the code byte is the direction, which leaves 7 bits for the count.
constexpr int kSwingCountMax = 0x7F;
constexpr int kWheelDownMax = 128;
constexpr int kNibbleMax = 15;
constexpr int kByteMax = 0xFF;

// The cast starts from void*, so the compiler cannot check it: iface must name the class T, or the
// pointer gets the wrong type. A null control gives null, so the result of Find can be passed in
// directly.
template <typename T>
T* As(CControlUI* control, LPCTSTR iface) {
  return control != nullptr ? static_cast<T*>(control->GetInterface(iface)) : nullptr;
}

// The decimal number at the start of a text, 0 when it does not start with a digit; saturates
// instead of overflowing.
int LeadingNumber(const CDuiString& text) {
  const wchar_t* p = text.GetData();
  long value = 0;
  // A sign or space in front ends the loop at once: "-5" gives 0, while "12ms" gives 12.
  for (; p != nullptr && *p >= L'0' && *p <= L'9'; ++p) {
    value = value * 10 + (*p - L'0');
    if (value > 1000000) value = 1000000;
  }
  return static_cast<int>(value);
}

CDuiString Decimal(int value) {
  CDuiString text;
  text.Format(L"%d", value);
  return text;
}

// Packs two 4-bit values, 3 and 5 giving 0x35. The mask would turn 16 into 0, so callers limit
// their numbers to 15 first.
std::uint8_t Nibbles(int high, int low) { return static_cast<std::uint8_t>((high & 15) << 4 | (low & 15)); }

}  // namespace

CKeySetControlUI::~CKeySetControlUI() = default;

CControlUI* CKeySetControlUI::CreateKeySetControlUI() { return new CKeySetControlUI; }

LPCTSTR CKeySetControlUI::GetClass() const { return L"KeySetControl"; }

void* CKeySetControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"KeySetControl") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

// Searches from this control down, and finds nothing until the control belongs to a paint manager.
// The const_cast is there because the manager takes a non-const parent.
CControlUI* CKeySetControlUI::Find(LPCTSTR name) const {
  CPaintManagerUI* manager = GetManager();
  if (manager == nullptr) return nullptr;
  return manager->FindSubControlByName(const_cast<CKeySetControlUI*>(this), name);
}

// Needs the child controls to exist and a manager to be set; otherwise the pointers become null.
// The panel does not delete what they point to, and the binding has to be repeated when the child
// controls are replaced.
void CKeySetControlUI::BindKeySetControls() {
  m_keysetLayout = Find(L"keyset_layout");
  m_functionCombo = As<CComboUI>(Find(L"keyset_function_combo"), L"Combo");
  m_defaultButton = Find(L"key_butt_keydefalut");
  m_saveButton = Find(L"key_butt_keysave");
  m_cancelButton = Find(L"key_butt_keycancel");
  m_proSaveButton = Find(L"key_butt_prosave");
  m_functionTabs = As<CTabLayoutUI>(Find(L"function_switch_tablayout"), L"TabLayout");
  m_mouseKeyCombo = As<CComboUI>(Find(L"keyset_mousekey_combo"), L"Combo");
  m_swingCombo = As<CComboUI>(Find(L"keyset_mouseswing_combo"), L"Combo");
  m_swingNumEdit = As<CEditUI>(Find(L"keyset_mouseswing_num_edit"), L"Edit");
  m_swingDelayEdit = As<CEditUI>(Find(L"keyset_mouseswing_delay_edit"), L"Edit");
  m_swingSpeedEdit = As<CEditUI>(Find(L"keyset_mouseswing_speed_edit"), L"Edit");
  m_wheelCombo = As<CComboUI>(Find(L"keyset_mousewheel_combo"), L"Combo");
  m_wheelNumEdit = As<CEditUI>(Find(L"keyset_mousewheel_num_edit"), L"Edit");
  m_wheelDelayEdit = As<CEditUI>(Find(L"keyset_mousewheel_delay_edit"), L"Edit");
  m_wheelSpeedEdit = As<CEditUI>(Find(L"keyset_mousewheel_speed_edit"), L"Edit");
  m_dpiCombo = As<CComboUI>(Find(L"keyset_mousedpi_combo"), L"Combo");
  m_fireIntervalEdit = As<CEditUI>(Find(L"keyset_mousefire_interval_edit"), L"Edit");
  m_fireNumEdit = As<CEditUI>(Find(L"keyset_mousefire_num_edit"), L"Edit");
  m_keyTextEdit = As<CEditUI>(Find(L"keyset_keyboard_text_edit"), L"Edit");
  m_mediaCombo = As<CComboUI>(Find(L"keyset_media_combo"), L"Combo");
  m_systemCombo = As<CComboUI>(Find(L"keyset_system_combo"), L"Combo");
  m_macroCombo = As<CComboUI>(Find(L"keyset_macro_combo"), L"Combo");
  m_macroOverCombo = As<CComboUI>(Find(L"keyset_macro_over_combo"), L"Combo");
  m_macroCycleLayout = Find(L"keyset_macro_cycle_layout");
  m_macroCycleEdit = As<CEditUI>(Find(L"keyset_macro_cycle_edit"), L"Edit");
  m_gunKeyCombo = As<CComboUI>(Find(L"keyset_gunkey_combo"), L"Combo");
  m_comboKeyCombo = As<CComboUI>(Find(L"keyset_combokey_combo"), L"Combo");
}

// Call it after the binding: without the function combo the kind is only stored and no item is
// hidden.
void CKeySetControlUI::SetDeviceType(int kind) {
  m_deviceKind = kind;
  if (kind != kKeyboardKind || m_functionCombo == nullptr) return;
  // A keyboard has no DPI stages and no gun keys.
  for (int i = 0; i < m_functionCombo->GetCount(); ++i) {
    const int code = GetFunctionCodeAt(i);
    if (code == KEYSET_FN_DPI || code == KEYSET_FN_GUN_KEY) m_functionCombo->GetItemAt(i)->SetVisible(false);
  }
}

void CKeySetControlUI::SetMacroNames(const std::vector<CDuiString>& names) {
  if (m_macroCombo == nullptr) return;
  for (const CDuiString& name : names) AddMacroName(name);
  SelectComboItem(m_macroCombo, -1);
}

// The item's position is the macro index that an action stores in param, so names must be added in
// macro order. The combo, as a DuiLib container, destroys the item.
void CKeySetControlUI::AddMacroName(const CDuiString& name) {
  if (m_macroCombo == nullptr) return;
  auto* item = new CListLabelElementUI;
  item->SetFixedHeight(kMacroItemHeight);
  item->SetText(name.GetData());
  m_macroCombo->Add(item);
}

// Later items move up by one place, and the macro index they stand for drops with them; only the
// list changes here, not a stored action.
void CKeySetControlUI::RemoveMacroName(int index) {
  if (m_macroCombo == nullptr || index < 0 || index >= m_macroCombo->GetCount()) return;
  m_macroCombo->RemoveAt(index);
}

void CKeySetControlUI::RenameMacroName(int index, const CDuiString& name) {
  if (m_macroCombo == nullptr || index < 0 || index >= m_macroCombo->GetCount() || name.IsEmpty()) return;
  m_macroCombo->GetItemAt(index)->SetText(name.GetData());
}

void CKeySetControlUI::ShowKeyAction(const KeyAssignRecord& record) {
  m_current = record.current;
  // The default must be stored before the display, which compares against it to choose the page.
  m_default = record.defaults;
  DisplayKeyAction(m_current);
}

void CKeySetControlUI::ShowDefaultKeyAction() { DisplayKeyAction(m_default); }

void CKeySetControlUI::ShowCurrentKeyAction() { DisplayKeyAction(m_current); }

void CKeySetControlUI::DisplayKeyAction(const KeyAction& a) {
  // An action equal to the default counts as type 0 whatever its own type, so the default page
  // wins over the page of its kind.
  const int t = a.IsSameAssignment(m_default) ? 0 : a.type;
  int f = -1;
  switch (t) {
    case 0: f = KEYSET_FN_DEFAULT; break;
    case KEY_ACTION_MOUSE_BUTTON: {
      f = KEYSET_FN_MOUSE_BUTTON;
      const int row = FindActionRow(MouseButtonActionTable, a.param, a.code);
      if (row >= 0) SelectComboItem(m_mouseKeyCombo, row);
      break;
    }
    case KEY_ACTION_SWING:
      f = KEYSET_FN_SWING;
      // The high nibble is the delay and the low one the speed: param 0x35 shows 3 and 5, and code
      // 0x8A shows count 10 with the second direction.
      SetEditNumber(m_swingDelayEdit, a.param >> 4);
      SetEditNumber(m_swingSpeedEdit, a.param & 15);
      SetEditNumber(m_swingNumEdit, a.code & 0x7F);
      SelectComboItem(m_swingCombo, (a.code & 0x80) != 0 ? 1 : 0);
      break;
    case KEY_ACTION_WHEEL:
      f = KEYSET_FN_WHEEL;
      SetEditNumber(m_wheelDelayEdit, a.param >> 4);
      SetEditNumber(m_wheelSpeedEdit, a.param & 15);
      // Undoes the two's complement of BuildWheel: 0xFD has 125 in its low bits and shows 128 -
      // 125 = 3, and 0x80 shows 128.
      SetEditNumber(m_wheelNumEdit, (a.code & 0x80) != 0 ? 128 - (a.code & 0x7F) : a.code);
      SelectComboItem(m_wheelCombo, (a.code & 0x80) != 0 ? 1 : 0);
      break;
    case KEY_ACTION_DPI: {
      f = KEYSET_FN_DPI;
      const int row = FindActionRow(DpiActionTable, a.param, a.code);
      if (row >= 0) SelectComboItem(m_dpiCombo, row);
      break;
    }
    case KEY_ACTION_FIRE:
      f = KEYSET_FN_FIRE;
      SetEditNumber(m_fireIntervalEdit, a.param);
      SetEditNumber(m_fireNumEdit, a.code);
      break;
    case KEY_ACTION_KEYBOARD:
      f = a.param == 0x10 ? KEYSET_FN_COMBO_KEY : KEYSET_FN_KEYBOARD;
      ShowKeyboardAction(a);
      break;
    case KEY_ACTION_MEDIA: {
      f = KEYSET_FN_MEDIA;
      const int row = FindActionRow(MediaActionTable, a.param, a.code);
      if (row >= 0) SelectComboItem(m_mediaCombo, row);
      break;
    }
    case KEY_ACTION_SYSTEM: {
      f = KEYSET_FN_SYSTEM;
      const int row = FindActionRow(SystemActionTable, a.param, a.code);
      if (row >= 0) SelectComboItem(m_systemCombo, row);
      break;
    }
    case KEY_ACTION_MACRO:
    case KEY_ACTION_MACRO_REPEAT:
      f = KEYSET_FN_MACRO;
      ShowMacroAction(a);
      break;
    case KEY_ACTION_GUN_KEY:
      f = KEYSET_FN_GUN_KEY;
      SelectComboItem(m_gunKeyCombo, a.param);
      break;
    case KEY_ACTION_COMBO: f = KEYSET_FN_COMBO_KEY; break;
    default: break;  // FN, GM and M keys have no page
  }
  // A type without a page, or a page the function combo has no item for, hides the whole layout
  // and leaves the combo's earlier selection alone.
  const int item = f < 0 ? -1 : FindFunctionItem(f);
  if (item < 0) {
    ShowKeySetLayout(false);
    return;
  }
  ShowKeySetLayout(true);
  SelectFunctionItem(item);
  // Takes the function code, not the item position, since the combo may order its items
  // differently from the tabs.
  SelectFunctionPage(f);
}

void CKeySetControlUI::ShowKeyboardAction(const KeyAction& a) {
  if (a.param == 0x10) {
    const int row = FindActionRow(ComboKeyActionTable, a.param, a.code);
    if (row >= 0) SelectComboItem(m_comboKeyCombo, row);
    return;
  }
  if (a.param == 0) {
    const int row = FindKeyActionRow(KEY_ACTION_KEYBOARD, 0, a.code);
    if (row < 0) {
      // A usage the program has no name for: show nothing, but keep the key's action as stored.
      SelectModifierOption(-1);
      SetKeyboardKeyText(L"");
      return;
    }
    SelectModifierOption(0);
    SetKeyboardKeyText(KeyNameTable[static_cast<std::size_t>(row)]);
    return;
  }
  if (a.param > 128) return;
  int option = 0;
  for (int row = 0; row < kModifierRowCount; ++row) {
    if (VirtualKeyActionTable[static_cast<std::size_t>(row)].param != a.param) continue;
    // Rows 0-3 are the left and 4-7 the right modifiers, and both sides share options 1-4: row 2,
    // left Alt, gives 3 + 0 = 3, and row 6, right Alt, gives 2 + 1 = 3.
    option = ((row + 1) % 5) + ((row + 1) / 5);
    break;
  }
  SelectModifierOption(option);
  // The key is looked up with param 0, because its table row does not include the modifier held
  // with it.
  const int row = FindKeyActionRow(KEY_ACTION_KEYBOARD, 0, a.code, kModifierRowCount);
  if (row >= 0) SetKeyboardKeyText(KeyNameTable[static_cast<std::size_t>(row)]);
}

void CKeySetControlUI::ShowMacroAction(const KeyAction& a) {
  // A macro index past the end of the list selects nothing instead of another macro.
  const bool known = a.param < MacroCount();
  if (a.type == KEY_ACTION_MACRO) {
    SelectComboItem(m_macroCombo, known ? a.param : -1);
    SelectComboItem(m_macroOverCombo, known ? a.code : -1);
    ShowMacroCycleLayout(false);
    return;
  }
  SelectComboItem(m_macroCombo, known ? a.param : -1);
  ShowMacroCycleLayout(known);
  // For a repeat action code is a count and not an item index as for KEY_ACTION_MACRO, so the item
  // selected below is fixed.
  SetEditNumber(m_macroCycleEdit, a.code);
  SelectComboItem(m_macroOverCombo, kMacroRepeatItem);
}

KeyAssignRecord CKeySetControlUI::BuildKeyAction() {
  // Starting from the current action keeps the key index, the spare byte and whatever a page does
  // not write. Without a selected function the action comes back unchanged.
  KeyAction next = m_current;
  const int item = GetFunctionIndex();
  if (item >= 0) {
    const int f = GetFunctionCodeAt(item);
    switch (f < 0 ? 0 : f) {
      case KEYSET_FN_DEFAULT: next = m_default; break;
      case KEYSET_FN_MOUSE_BUTTON:
        BuildFromTableRow(m_mouseKeyCombo, MouseButtonActionTable.data(), MouseButtonActionTable.size(), next);
        break;
      case KEYSET_FN_SWING: BuildSwing(next); break;
      case KEYSET_FN_WHEEL: BuildWheel(next); break;
      case KEYSET_FN_DPI: BuildFromTableRow(m_dpiCombo, DpiActionTable.data(), DpiActionTable.size(), next); break;
      case KEYSET_FN_FIRE:
        next.type = KEY_ACTION_FIRE;
        next.param = static_cast<std::uint8_t>(ReadEditNumber(m_fireIntervalEdit, kByteMax));
        next.code = static_cast<std::uint8_t>(ReadEditNumber(m_fireNumEdit, kByteMax));
        break;
      case KEYSET_FN_KEYBOARD: BuildKeyboard(next); break;
      case KEYSET_FN_MEDIA:
        BuildFromTableRow(m_mediaCombo, MediaActionTable.data(), MediaActionTable.size(), next);
        break;
      case KEYSET_FN_SYSTEM:
        BuildFromTableRow(m_systemCombo, SystemActionTable.data(), SystemActionTable.size(), next);
        break;
      case KEYSET_FN_MACRO: BuildMacro(next); break;
      case KEYSET_FN_GUN_KEY: {
        const int sel = ComboSelection(m_gunKeyCombo);
        next.type = KEY_ACTION_GUN_KEY;
        next.param = static_cast<std::uint8_t>(sel < 0 ? 0 : sel);
        next.code = 0;
        break;
      }
      case KEYSET_FN_COMBO_KEY:
        BuildFromTableRow(m_comboKeyCombo, ComboKeyActionTable.data(), ComboKeyActionTable.size(), next);
        break;
      default: next = m_default; break;
    }
  }
  // Stored as well as returned, so that the next ShowCurrentKeyAction shows the edited action.
  m_current = next;
  return KeyAssignRecord{m_current, m_default};
}

// Takes type, param and code from the table row that the combo's selected item gives; without a
// selection, or past the table's last row, the action stays as it was.
bool CKeySetControlUI::BuildFromTableRow(const CComboUI* combo, const KeyAction* rows, int rowCount,
                                         KeyAction& out) const {
  const int sel = ComboSelection(combo);
  if (sel < 0 || sel >= rowCount) return false;
  out.type = rows[sel].type;
  out.param = rows[sel].param;
  out.code = rows[sel].code;
  return true;
}

void CKeySetControlUI::BuildSwing(KeyAction& out) const {
  out.type = KEY_ACTION_SWING;
  out.param = Nibbles(ReadEditNumber(m_swingDelayEdit, kNibbleMax), ReadEditNumber(m_swingSpeedEdit, kNibbleMax));
  const int n = ReadEditNumber(m_swingNumEdit, kSwingCountMax);
  const int direction = ComboSelection(m_swingCombo);
  // Count 10 becomes 0x8A in the second direction and 0x0A in the first.
  if (direction == 1) out.code = static_cast<std::uint8_t>(n | 0x80);
  if (direction == 0) out.code = static_cast<std::uint8_t>(n);
}

void CKeySetControlUI::BuildWheel(KeyAction& out) const {
  out.type = KEY_ACTION_WHEEL;
  out.param = Nibbles(ReadEditNumber(m_wheelDelayEdit, kNibbleMax), ReadEditNumber(m_wheelSpeedEdit, kNibbleMax));
  const int direction = ComboSelection(m_wheelCombo);
  // The second direction is the count's two's complement, down to -128 (0x80); no ticks stay 0 in
  // either direction, since 0x80 is read back as 128 ticks.
  const int n = ReadEditNumber(m_wheelNumEdit, direction == 1 ? kWheelDownMax : kSwingCountMax);
  // 3 ticks give 128 - 3 = 125, or 0x7D, and with bit 7 set 0xFD; 128 ticks give 0x80.
  if (direction == 1) out.code = n == 0 ? 0 : static_cast<std::uint8_t>(0x80 | ((128 - n) & 0x7F));
  if (direction == 0) out.code = static_cast<std::uint8_t>(n);
}

void CKeySetControlUI::BuildKeyboard(KeyAction& out) const {
  out.type = KEY_ACTION_KEYBOARD;
  const int option = GetSelectedModifierOption();
  // Option 0 or no option means no modifier; options 1-4 set bits 0-3, the left-hand keys, so
  // option 3 gives 4, left Alt.
  out.param = option <= 0 ? 0 : static_cast<std::uint8_t>(1 << (option - 1));
  // The text is only a display name and is not turned into a code: an empty box clears the code,
  // otherwise out keeps the one it came with.
  if (m_keyTextEdit == nullptr || m_keyTextEdit->GetText().IsEmpty()) out.code = 0;
}

void CKeySetControlUI::BuildMacro(KeyAction& out) const {
  const int m = ComboSelection(m_macroCombo);
  // Without a valid macro the action is left whole, type included, so that no half-written macro
  // action results.
  if (m < 0 || m >= MacroCount()) return;
  out.param = static_cast<std::uint8_t>(m);
  const int o = ComboSelection(m_macroOverCombo);
  if (o == kMacroRepeatItem) {
    out.type = KEY_ACTION_MACRO_REPEAT;
    out.code = static_cast<std::uint8_t>(ReadEditNumber(m_macroCycleEdit, kByteMax));
    return;
  }
  out.type = KEY_ACTION_MACRO;
  out.code = static_cast<std::uint8_t>(o < 0 ? 0 : o);
}

// Resets only the controls; the stored actions stay as they are until BuildKeyAction.
void CKeySetControlUI::ResetKeySetPanel() {
  for (CComboUI* combo : {m_mouseKeyCombo, m_dpiCombo, m_mediaCombo, m_systemCombo, m_macroCombo, m_macroOverCombo,
                          m_gunKeyCombo, m_comboKeyCombo}) {
    if (combo != nullptr && combo->GetCount() > 0) SelectComboItem(combo, 0);
  }
  SetEditNumber(m_fireIntervalEdit, 50);
  SetEditNumber(m_fireNumEdit, 2);
  SetEditNumber(m_macroCycleEdit, 1);
}

void CKeySetControlUI::ShowKeySetLayout(bool show) {
  if (m_keysetLayout != nullptr) m_keysetLayout->SetVisible(show);
}

void CKeySetControlUI::EnableEditButtons(bool enable) {
  for (CControlUI* button : {m_saveButton, m_cancelButton, m_proSaveButton}) {
    if (button != nullptr) button->SetEnabled(enable);
  }
}

int CKeySetControlUI::GetFunctionIndex() const { return ComboSelection(m_functionCombo); }

void CKeySetControlUI::SelectFunctionItem(int index) { SelectComboItem(m_functionCombo, index); }

// Reads the code from the item's user data. -1 means no such item or no data; text without a
// leading digit gives 0, the default function.
int CKeySetControlUI::GetFunctionCodeAt(int index) const {
  if (m_functionCombo == nullptr || index < 0 || index >= m_functionCombo->GetCount()) return -1;
  const CDuiString& data = m_functionCombo->GetItemAt(index)->GetUserData();
  if (data.IsEmpty()) return -1;
  return LeadingNumber(data);
}

int CKeySetControlUI::FindFunctionItem(int code) const {
  if (m_functionCombo == nullptr) return -1;
  for (int i = 0; i < m_functionCombo->GetCount(); ++i) {
    if (GetFunctionCodeAt(i) == code) return i;
  }
  return -1;
}

void CKeySetControlUI::SelectFunctionPage(int code) {
  if (m_functionTabs != nullptr) m_functionTabs->SelectItem(code);
}

// Looked up on each call by a numbered name, index 2 being key_ComBox_check_2.
COptionUI* CKeySetControlUI::ModifierOption(int index) const {
  const CDuiString name = CDuiString(L"key_ComBox_check_") + Decimal(index);
  return As<COptionUI>(Find(name.GetData()), L"Option");
}

// The options are cleared before one is set, so a former choice does not stay selected beside the
// new one; an index out of range, such as -1, just clears them.
void CKeySetControlUI::SelectModifierOption(int index) {
  for (int i = 0; i < kModifierOptionCount; ++i) {
    COptionUI* option = ModifierOption(i);
    if (option != nullptr) option->Selected(false, false);
  }
  if (index < 0 || index >= kModifierOptionCount) return;
  COptionUI* option = ModifierOption(index);
  if (option != nullptr) option->Selected(true, false);
}

int CKeySetControlUI::GetSelectedModifierOption() const {
  for (int i = 0; i < kModifierOptionCount; ++i) {
    const COptionUI* option = ModifierOption(i);
    if (option != nullptr && option->IsSelected()) return i;
  }
  return -1;
}

void CKeySetControlUI::SetKeyboardKeyText(LPCTSTR textId) {
  const bool empty = textId == nullptr || *textId == 0;
  // The label turns the text id into the text to show, and the edit then copies that result, so
  // the label has to be set first. Without the label the edit shows the id itself.
  CControlUI* label = Find(L"text_test");
  if (label != nullptr) {
    label->SetResourceText(true);
    label->SetText(empty ? L"" : textId);
  }
  if (m_keyTextEdit == nullptr) return;
  if (empty) {
    m_keyTextEdit->SetText(L"");
    return;
  }
  m_keyTextEdit->SetText(label != nullptr ? label->GetText().GetData() : textId);
}

int CKeySetControlUI::GetMacroOverIndex() const { return ComboSelection(m_macroOverCombo); }

void CKeySetControlUI::ShowMacroCycleLayout(bool show) {
  if (m_macroCycleLayout != nullptr) m_macroCycleLayout->SetVisible(show);
}

int CKeySetControlUI::MacroCount() const { return m_macroCombo != nullptr ? m_macroCombo->GetCount() : 0; }

// An index the combo has no item for leaves it without a selection, rather than with the item a
// former key left selected.
void CKeySetControlUI::SelectComboItem(CComboUI* combo, int index) {
  if (combo == nullptr) return;
  combo->SelectItem(index >= 0 && index < combo->GetCount() ? index : -1, false, false);
}

int CKeySetControlUI::ComboSelection(const CComboUI* combo) { return combo != nullptr ? combo->GetCurSel() : -1; }

void CKeySetControlUI::SetEditNumber(CEditUI* edit, int value) {
  if (edit != nullptr) edit->SetText(Decimal(value).GetData());
}

// Limits only the upper end, as LeadingNumber is never negative: "300" with a maximum of 255 gives
// 255. A missing edit reads as 0, like an empty one.
int CKeySetControlUI::ReadEditNumber(const CEditUI* edit, int maximum) {
  if (edit == nullptr) return 0;
  const int value = LeadingNumber(edit->GetText());
  return value > maximum ? maximum : value;
}
