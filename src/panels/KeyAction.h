// One key assignment as the devices store it, and a key's current and default assignment.
// The key-assignment panel builds and shows these; the device pages and profile data keep them.
#pragma once

#include <array>
#include <cstdint>

// The action types (byte 2 of a KeyAction).
enum KeyActionType : std::uint8_t {
  KEY_ACTION_NONE = 0x00,
  KEY_ACTION_MOUSE_BUTTON = 0x10,
  KEY_ACTION_SWING = 0x11,
  KEY_ACTION_WHEEL = 0x12,
  KEY_ACTION_DPI = 0x13,
  KEY_ACTION_FIRE = 0x14,
  KEY_ACTION_KEYBOARD = 0x20,
  KEY_ACTION_MEDIA = 0x30,
  KEY_ACTION_SYSTEM = 0x40,
  KEY_ACTION_MACRO = 0x70,
  KEY_ACTION_MACRO_REPEAT = 0x71,
  KEY_ACTION_GUN_KEY = 0x72,
  KEY_ACTION_FN = 0xA0,
  KEY_ACTION_COMBO = 0xB0,
  KEY_ACTION_M_KEY = 0xD0,
};

// 6 bytes: {u16 key index (little-endian), type, param, code, spare}.
struct KeyAction {
  std::uint16_t keyIndex = 0;
  std::uint8_t type = 0;
  std::uint8_t param = 0;
  std::uint8_t code = 0;
  std::uint8_t spare = 0;

  // The form stored in a profile: type << 16 | param << 8 | code.
  std::uint32_t Packed() const {
    return static_cast<std::uint32_t>(type) << 16 | static_cast<std::uint32_t>(param) << 8 | code;
  }
  static KeyAction FromPacked(std::uint16_t keyIndex, std::uint32_t value) {
    return KeyAction{keyIndex, static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                     static_cast<std::uint8_t>(value), 0};
  }
  std::array<std::uint8_t, 6> Bytes() const {
    return {static_cast<std::uint8_t>(keyIndex & 0xFF), static_cast<std::uint8_t>(keyIndex >> 8), type, param, code, spare};
  }
  static KeyAction FromBytes(const std::uint8_t* b) {
    return KeyAction{static_cast<std::uint16_t>(b[0] | b[1] << 8), b[2], b[3], b[4], b[5]};
  }
  // Two actions are the same assignment when type, param and code are equal; key index and
  // spare byte do not count.
  bool IsSameAssignment(const KeyAction& other) const {
    return type == other.type && param == other.param && code == other.code;
  }
  bool SameAssignment(const KeyAction& other) const { return IsSameAssignment(other); }
  bool operator==(const KeyAction&) const = default;
};

// A key's current action (bytes 0-5) followed by its default action (bytes 6-11); passed as
// three 32-bit words holding bytes 0-3, 4-7 and 8-11.
struct KeyAssignRecord {
  KeyAction current;
  KeyAction defaults;

  std::array<std::uint8_t, 12> Bytes() const {
    std::array<std::uint8_t, 12> out{};
    const auto a = current.Bytes();
    const auto b = defaults.Bytes();
    for (int i = 0; i < 6; ++i) {
      out[i] = a[i];
      out[i + 6] = b[i];
    }
    return out;
  }
  static KeyAssignRecord FromBytes(const std::array<std::uint8_t, 12>& b) {
    return KeyAssignRecord{KeyAction::FromBytes(b.data()), KeyAction::FromBytes(b.data() + 6)};
  }
  std::uint32_t Word(int index) const {
    const auto b = Bytes();
    const int o = index * 4;
    return static_cast<std::uint32_t>(b[o]) | static_cast<std::uint32_t>(b[o + 1]) << 8 |
           static_cast<std::uint32_t>(b[o + 2]) << 16 | static_cast<std::uint32_t>(b[o + 3]) << 24;
  }
  static KeyAssignRecord FromWords(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2) {
    std::array<std::uint8_t, 12> b{};
    const std::uint32_t w[3] = {w0, w1, w2};
    for (int i = 0; i < 12; ++i) b[i] = static_cast<std::uint8_t>(w[i / 4] >> (8 * (i % 4)));
    return FromBytes(b);
  }
  bool operator==(const KeyAssignRecord&) const = default;
};
