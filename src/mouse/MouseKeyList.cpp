// The mouse page's key-settings list: one row per key button with the key's name and the text of
// its current assignment, both in the language shown; the key button's tooltip carries the same
// two texts, and the logo button's tooltip names the light mode of the mouse.
#include <iterator>

#include "mouse/MorvantaMouseDevice.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceKind.h"
#include "panels/KeyActionTables.h"
#include "panels/KeyCodeTables.h"
#include "panels/KeySetControlUI.h"
#include "uikit/UILabel.h"
#include "uikit/UIList.h"
#include "uikit/UIListContainerElement.h"
#include "uikit/UIManager.h"

using DuiLib::CControlUI;

namespace {

constexpr const wchar_t* kListName = L"device_setkeyinfo_list";
constexpr int kRowHeight = 25;
constexpr int kNameWidth = 120;
constexpr int kTextWidth = 180;
constexpr DWORD kNameColour = 0xFFE6E8EC;
constexpr DWORD kTextColour = 0xFF00B4D8;

// Language keys of the gun keys' names.
const wchar_t* const kGunNames[] = {L"gun_1_txt", L"gun_2_txt", L"gun_3_txt", L"gun_4_txt"};

CDeviceKeyButtonUI* KeyButtonOf(CControlUI* control) {
  return control != nullptr ? static_cast<CDeviceKeyButtonUI*>(control->GetInterface(L"DeviceKeyButton")) : nullptr;
}

// Whether a control is shown on its page once the page itself is: its own flag and those of its
// parents below the page. A page that is hidden hides every control in it, which says nothing
// about the control.
bool ShownOnPage(const CControlUI* control, const CControlUI* page) {
  for (const CControlUI* c = control; c != nullptr && c != page; c = c->GetParent()) {
    if (!c->IsSelfVisible()) return false;
  }
  return true;
}

DuiLib::CListContainerElementUI* MakeRow() {
  auto* row = new DuiLib::CListContainerElementUI;
  row->SetFixedHeight(kRowHeight);
  auto* name = new DuiLib::CLabelUI;
  name->SetFixedWidth(kNameWidth);
  name->SetTextColor(kNameColour);
  auto* text = new DuiLib::CLabelUI;
  text->SetFixedWidth(kTextWidth);
  text->SetTextColor(kTextColour);
  text->SetAttribute(L"endellipsis", L"true");
  row->Add(name);
  row->Add(text);
  row->SetVisible(false);
  row->SetEnabled(false);
  return row;
}

DuiLib::CListUI* ListOf(CControlUI* control) {
  return control != nullptr ? static_cast<DuiLib::CListUI*>(control->GetInterface(L"List")) : nullptr;
}

}  // namespace

CDuiString CMorvantaMouseDevice::KeySettingText(const KeyAction& a) {
  switch (a.type) {
    case KEY_ACTION_NONE:
    case KEY_ACTION_KEYBOARD: {
      for (std::size_t i = 0; i < VirtualKeyActionTable.size(); ++i) {
        if (VirtualKeyActionTable[i].param == a.param && VirtualKeyActionTable[i].code == a.code) {
          return TranslateText(KeyNameTable[i]);
        }
      }
      if (a.param == 0 && a.code == 0) return TranslateText(L"com_key_nothing");
      return ModifiedKeyText(a);
    }
    case KEY_ACTION_GUN_KEY: return NamedText(kGunNames, std::size(kGunNames), a.param);
    case KEY_ACTION_FN: {
      if (a.param == 2) return TranslateText(L"mouse_key_smart_key");
      if (a.param == 0) return TranslateText(L"com_key_nothing");
      const int row = FindKeyActionRow(a.type, a.param, a.code);
      return row >= 0 ? TranslateText(KeyNameTable[static_cast<std::size_t>(row)]) : CDuiString();
    }
    default: return CommonAssignmentText(a);
  }
}

void CMorvantaMouseDevice::SetKeyRowText(int key, const CDuiString& text) {
  if (key < 0) return;
  CControlUI* control = GetKeyButton(key);
  if (control == nullptr) return;
  const auto& keys = StandardMouseKeyTable();
  const CDuiString title =
      static_cast<std::size_t>(key) < keys.size() ? TranslateText(keys[static_cast<std::size_t>(key)].name) : CDuiString();
  if (CDeviceKeyButtonUI* button = KeyButtonOf(control)) button->SetToolTipTitle(title);
  control->SetToolTip(text.GetData());
  DuiLib::CListUI* list = ListOf(Control(kListName));
  if (list == nullptr) return;
  while (list->GetCount() < key + 1) list->Add(MakeRow());
  auto* row = static_cast<DuiLib::CContainerUI*>(list->GetItemAt(key)->GetInterface(L"Container"));
  if (row == nullptr || row->GetCount() < 2) return;
  row->GetItemAt(0)->SetText(title);
  row->GetItemAt(1)->SetText(text);
  row->SetVisible(!text.IsEmpty() && ShownOnPage(control, this));
}

void CMorvantaMouseDevice::RefreshLogoToolTip() {
  CDeviceKeyButtonUI* logo = KeyButtonOf(m_logoButton);
  if (logo == nullptr) return;
  logo->SetToolTipTitle(L"Logo");
  CDuiString text = TranslateText(L"Light_Set") + L"\n" + TranslateText(L"Overall_Light_Set");
  const int mode = ConfigLightState().mode;
  if (mode < MouseConfigBlock::kLightModeLimit) {
    if (static_cast<std::size_t>(mode) < m_defaultLightNames.size()) {
      text += TranslateText(m_defaultLightNames[static_cast<std::size_t>(mode)].GetData());
    }
  } else if (static_cast<std::size_t>(mode - MouseConfigBlock::kLightModeLimit) < m_customLightNames.size()) {
    text += m_customLightNames[static_cast<std::size_t>(mode - MouseConfigBlock::kLightModeLimit)];
  }
  logo->SetToolTip(text.GetData());
}

void CMorvantaMouseDevice::RefreshKeySettingsList() {
  DuiLib::CListUI* list = ListOf(Control(kListName));
  if (list != nullptr) list->RemoveAll();
  const std::vector<KeyAssignRecord> keys = m_keyList;
  for (std::size_t k = 0; k < keys.size() && k < static_cast<std::size_t>(kStandardKeyCount); ++k) {
    // A key whose assignment has no text gets an empty tooltip and a hidden row: the text of an
    // earlier assignment would name a function the key no longer has.
    SetKeyRowText(static_cast<int>(k), KeySettingText(keys[k].current));
  }
  RefreshLogoToolTip();
  if (list == nullptr) return;
  list->SetVisible(true);
  list->Invalidate();
}

void CMorvantaMouseDevice::BindKeySetPanel() {
  CKeySetControlUI* panel = m_keySetPanel != nullptr
                                ? static_cast<CKeySetControlUI*>(m_keySetPanel->GetInterface(L"KeySetControl"))
                                : nullptr;
  if (panel == nullptr) return;
  panel->BindKeySetControls();
  panel->SetDeviceType(kDeviceKindMouse);
  panel->ShowKeySetLayout(false);
  panel->SetOwnerWindow(m_ownerWindow);
  // The names of the device folder's macro library, the list the macro panel shows.
  LoadNameLists();
  panel->SetMacroNames(m_macroNames);
}
