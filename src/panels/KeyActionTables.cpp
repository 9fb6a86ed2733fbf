#include "panels/KeyActionTables.h"

namespace {

constexpr KeyAction Row(std::uint16_t row, std::uint8_t type, std::uint8_t param, std::uint8_t code) {
  return KeyAction{row, type, param, code, 0};
}

constexpr KeyAction Media(std::uint16_t row, std::uint16_t usage) {
  return Row(row, KEY_ACTION_MEDIA, static_cast<std::uint8_t>(usage & 0xFF), static_cast<std::uint8_t>(usage >> 8));
}

constexpr KeyAction Combo(std::uint16_t row, std::uint8_t usage) { return Row(row, KEY_ACTION_KEYBOARD, 0x10, usage); }

}  // namespace

// Left, middle, right, forward, back.
const std::array<KeyAction, 5> MouseButtonActionTable = {{
    Row(0, KEY_ACTION_MOUSE_BUTTON, 0x01, 0),
    Row(1, KEY_ACTION_MOUSE_BUTTON, 0x04, 0),
    Row(2, KEY_ACTION_MOUSE_BUTTON, 0x02, 0),
    Row(3, KEY_ACTION_MOUSE_BUTTON, 0x10, 0),
    Row(4, KEY_ACTION_MOUSE_BUTTON, 0x08, 0),
}};

const std::array<KeyAction, 3> DpiActionTable = {{
    Row(0, KEY_ACTION_DPI, 1, 0),
    Row(1, KEY_ACTION_DPI, 2, 0),
    Row(2, KEY_ACTION_DPI, 3, 0),
}};

// HID consumer usages: player, play/pause, stop, previous, next, volume down, volume up, mute,
// browser home, refresh, stop, back, forward, bookmarks, search, local machine, calculator, mail.
const std::array<KeyAction, 18> MediaActionTable = {{
    Media(0, 0x0183), Media(1, 0x00CD), Media(2, 0x00B7), Media(3, 0x00B6), Media(4, 0x00B5), Media(5, 0x00EA),
    Media(6, 0x00E9), Media(7, 0x00E2), Media(8, 0x0223), Media(9, 0x0227), Media(10, 0x0226), Media(11, 0x0224),
    Media(12, 0x0225), Media(13, 0x022A), Media(14, 0x0221), Media(15, 0x0194), Media(16, 0x0192), Media(17, 0x018A),
}};

// Power, sleep, wake-up.
const std::array<KeyAction, 3> SystemActionTable = {{
    Row(0, KEY_ACTION_SYSTEM, 0x01, 0),
    Row(1, KEY_ACTION_SYSTEM, 0x02, 0),
    Row(2, KEY_ACTION_SYSTEM, 0x04, 0),
}};

// Right Ctrl with O, N, Z, S, C, X, V, F, A, minus, equals.
const std::array<KeyAction, 11> ComboKeyActionTable = {{
    Combo(0, 0x12), Combo(1, 0x11), Combo(2, 0x1D), Combo(3, 0x16), Combo(4, 0x06), Combo(5, 0x1B),
    Combo(6, 0x19), Combo(7, 0x09), Combo(8, 0x04), Combo(9, 0x2D), Combo(10, 0x2E),
}};

int FindActionRow(std::span<const KeyAction> table, std::uint8_t param, std::uint8_t code) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].param == param && table[i].code == code) return static_cast<int>(i);
  }
  return -1;
}
