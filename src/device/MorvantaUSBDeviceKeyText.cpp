// The texts that name a key's assignment alike on every page with keys (the keyboard's key
// labels, the mouse's key settings list), in the language shown: the assignment types both name
// alike and the modifiers-and-key assignments. The single keys and each kind's own action types
// are named by the kinds.
#include <iterator>

#include "device/MorvantaUSBDevice.h"
#include "panels/KeyActionTables.h"
#include "panels/KeyCodeTables.h"

namespace {

// Language keys of the assignment names, row for row with the panel's action tables.
const wchar_t* const kMouseButtonNames[] = {L"mouse_key_left", L"mouse_key_middle", L"mouse_key_right",
                                            L"mouse_key_forward", L"mouse_key_back"};
const wchar_t* const kMediaNames[] = {L"media_text",  L"media_play",    L"media_stop",    L"media_prev",
                                      L"media_next",  L"media_vol_sub", L"media_vol_add", L"media_mute",
                                      L"web_text",    L"web_refresh",   L"wed_stop",      L"wed_back",
                                      L"wed_forward", L"wed_favorite",  L"web_search",    L"media_mypc",
                                      L"media_calc",  L"media_mail"};
const wchar_t* const kSystemNames[] = {L"system_power", L"system_sleep", L"system_wake_up"};
const wchar_t* const kDpiNames[] = {L"mouse_key_DPI_add", L"mouse_key_DPI_sub", L"mouse_key_DPI_loop"};
const wchar_t* const kOfficeNames[] = {L"custem_open", L"custem_new", L"custem_undo",  L"custem_save",
                                       L"custem_copy", L"custem_cut", L"custem_paste", L"custem_find",
                                       L"custem_select_all"};
static_assert(std::size(kMouseButtonNames) == MouseButtonActionTable.size());
static_assert(std::size(kMediaNames) == MediaActionTable.size());
static_assert(std::size(kSystemNames) == SystemActionTable.size());
static_assert(std::size(kDpiNames) == DpiActionTable.size());

}  // namespace

CDuiString CMorvantaUSBDevice::NamedText(const wchar_t* const* names, std::size_t count, int row) {
  return row >= 0 && static_cast<std::size_t>(row) < count ? TranslateText(names[row]) : CDuiString();
}

CDuiString CMorvantaUSBDevice::CommonAssignmentText(const KeyAction& a) {
  switch (a.type) {
    case KEY_ACTION_MOUSE_BUTTON:
      return NamedText(kMouseButtonNames, std::size(kMouseButtonNames), FindActionRow(MouseButtonActionTable, a.param, 0));
    case KEY_ACTION_SWING: return TranslateText((a.code & 0x80) != 0 ? L"mouse_key_right_Swing" : L"mouse_key_left_Swing");
    case KEY_ACTION_WHEEL: return TranslateText((a.code & 0x80) != 0 ? L"mouse_key_down_Swing" : L"mouse_key_up_Swing");
    case KEY_ACTION_DPI: return a.param >= 1 && a.param <= 3 ? TranslateText(kDpiNames[a.param - 1]) : CDuiString();
    case KEY_ACTION_FIRE: return TranslateText(L"mouse_key_fire_key");
    case 0x16: return TranslateText(L"mouse_key_DPI_shift");
    case 0x22: return a.param == 0 ? NamedText(kOfficeNames, std::size(kOfficeNames), a.code) : CDuiString();
    case 0x23: return a.param == 0 && a.code == 0 ? TranslateText(L"show_window") : CDuiString();
    case KEY_ACTION_MEDIA:
      return NamedText(kMediaNames, std::size(kMediaNames), FindActionRow(MediaActionTable, a.param, a.code));
    case KEY_ACTION_SYSTEM:
      return a.code == 0 ? NamedText(kSystemNames, std::size(kSystemNames), FindActionRow(SystemActionTable, a.param, 0))
                         : CDuiString();
    case KEY_ACTION_MACRO:
    case KEY_ACTION_MACRO_REPEAT:
      // Macro names are the user's own: shown as they stand.
      return a.param < m_macroNames.size() ? m_macroNames[a.param] : CDuiString();
    case 0x15:
    case 0x21:
    case 0x50:
    case 0x60:
    case KEY_ACTION_COMBO:
    case 0xC0: return CDuiString();
    default: return CDuiString(L"关闭");
  }
}

CDuiString CMorvantaUSBDevice::ModifiedKeyText(const KeyAction& a) {
  CDuiString text;
  auto append = [&](std::size_t i) {
    if (!text.IsEmpty()) text += L"+";
    text += TranslateText(KeyNameTable[i]);
  };
  for (std::size_t i = 0; i < VirtualKeyActionTable.size(); ++i) {
    const KeyAction& row = VirtualKeyActionTable[i];
    if (row.type != a.type) continue;
    const bool modifier = i < static_cast<std::size_t>(kModifierRowCount) && (a.param & row.param) != 0;
    const bool key = i >= static_cast<std::size_t>(kModifierRowCount) && a.code != 0 && row.code == a.code;
    if (modifier || key) append(i);
  }
  return text;
}
