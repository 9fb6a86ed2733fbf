// The rows behind the key-assignment panel's lists. Each row is a KeyAction-shaped record
// {row number, type, param, code, 0}; rows stand in the item order of their combo.
#pragma once

#include <array>
#include <span>

#include "panels/KeyAction.h"

// The function codes of "keyset_function_combo" items, which are also the page indexes of
// "function_switch_tablayout".
enum KeySetFunction : int {
  KEYSET_FN_DEFAULT = 0,
  KEYSET_FN_MOUSE_BUTTON = 1,
  KEYSET_FN_SWING = 2,
  KEYSET_FN_WHEEL = 3,
  KEYSET_FN_DPI = 4,
  KEYSET_FN_FIRE = 5,
  KEYSET_FN_KEYBOARD = 6,
  KEYSET_FN_MEDIA = 7,
  KEYSET_FN_SYSTEM = 8,
  KEYSET_FN_MACRO = 9,
  KEYSET_FN_GUN_KEY = 10,
  KEYSET_FN_COMBO_KEY = 11,
};

extern const std::array<KeyAction, 5> MouseButtonActionTable;   // "keyset_mousekey_combo"
extern const std::array<KeyAction, 3> DpiActionTable;           // "keyset_mousedpi_combo"
extern const std::array<KeyAction, 18> MediaActionTable;        // "keyset_media_combo"
extern const std::array<KeyAction, 3> SystemActionTable;        // "keyset_system_combo"
extern const std::array<KeyAction, 11> ComboKeyActionTable;     // "keyset_combokey_combo"

// The first row with this param and code; -1 when none has them.
int FindActionRow(std::span<const KeyAction> table, std::uint8_t param, std::uint8_t code);
