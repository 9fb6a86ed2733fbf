// The keyboard picture's 170 key positions, each the key code triple {type, parameter, code} the
// keyboard reports for the key at that position. Type 0x20 is a keyboard key with HID usage
// `code` (a modifier when `parameter` is a modifier bit); 0xA0 and 0xD0 are the keyboard's
// special functions, compared as plain triples; {0x20, 0, 0} is a position without a key.
#pragma once

#include <array>
#include <cstdint>

struct KeyCodeTriple {
  std::uint8_t type = 0x20;
  std::uint8_t parameter = 0;
  std::uint8_t code = 0;
  bool operator==(const KeyCodeTriple&) const = default;
};

inline constexpr int kKeyboardKeyPositions = 170;

extern const std::array<KeyCodeTriple, kKeyboardKeyPositions> KeyboardKeyLayout;

// Whether a position holds a key.
inline bool IsLayoutKey(const KeyCodeTriple& k) { return !(k == KeyCodeTriple{}); }
