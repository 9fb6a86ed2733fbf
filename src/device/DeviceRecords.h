// Plain records that the device pages, the profile data and the panels pass between them.
// Their byte layouts are the ones the lighting panel and the devices exchange as packed words.
#pragma once

#include <array>
#include <cstdint>

#include "device/DeviceInterfaceRow.h"
#include "panels/KeyAction.h"
#include "uikit/UIString.h"

// A device's lighting state: 14 bytes, passed as the words w0 (bytes 0-3), w1 (4-7),
// w2 (8-11) and the 16-bit w3 (12-13), little-endian.
struct LightInfoRecord {
  std::array<std::uint8_t, 14> bytes{};

  std::uint8_t Mode() const { return bytes[0]; }
  std::uint8_t Brightness() const { return bytes[1]; }
  std::uint8_t Speed() const { return bytes[2]; }
  std::uint8_t Direction() const { return bytes[3]; }
  std::uint8_t MultiColour() const { return bytes[4]; }
  std::uint8_t Red() const { return bytes[5]; }
  std::uint8_t Green() const { return bytes[6]; }
  std::uint8_t Blue() const { return bytes[7]; }
  std::uint8_t ZzccMode() const { return bytes[11]; }
  std::uint8_t CustomGroup() const { return bytes[12]; }
  std::uint8_t PreviousMode() const { return bytes[13]; }

  std::uint32_t Word(int index) const;
  std::uint16_t Word3() const { return static_cast<std::uint16_t>(bytes[12] | (bytes[13] << 8)); }
  static LightInfoRecord FromWords(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3);

  bool operator==(const LightInfoRecord&) const = default;
};

// A device's audio-reactive lighting: 9 bytes, passed as the words a (0-3), b (4-7) and c (8).
struct AudioLightRecord {
  std::array<std::uint8_t, 9> bytes{};

  std::uint32_t A() const;
  std::uint32_t B() const;
  std::uint8_t C() const { return bytes[8]; }
  static AudioLightRecord FromWords(std::uint32_t a, std::uint32_t b, std::uint8_t c);

  bool operator==(const AudioLightRecord&) const = default;
};

// The per-LED (or per-zone) light of a profile's "LightList": the LightInfoRecord layout,
// byte 10 set when the file had an element at that position.
struct LightListEntry {
  std::array<std::uint8_t, 14> bytes{};
  bool operator==(const LightListEntry&) const = default;
};

// One step of a custom light effect.
struct LedEffectRecord {
  std::array<std::uint8_t, 14> head{};
  std::int32_t time = 0;
  std::int32_t cycles = 0;
  bool operator==(const LedEffectRecord&) const = default;
};

// One colour of a keyboard custom light group.
struct CustomLightColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
  bool operator==(const CustomLightColour&) const = default;
};

// Three words of two 16-bit values each, low half first.
struct PackedSystemSettings {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t c = 0;
  bool operator==(const PackedSystemSettings&) const = default;
};
// "Repeat" | "RepeatDelay" << 16, "Key6Flag" | "PollingRate" << 16, "WFlag" | "WinFlag" << 16.
using KeyboardSystemSettings = PackedSystemSettings;
// "DoubleClickTime" | "MouseSpeed" << 16, "PointerPrecision" | "ScorllPage" << 16,
// "WheelScorlllinse" | report-rate selection << 16.
using MouseSystemSettings = PackedSystemSettings;

// One DPI stage of a mouse.
struct DpiStageRecord {
  std::uint8_t active = 0;
  std::uint8_t separateXY = 0;
  std::uint16_t dpiX = 0;
  std::uint16_t dpiY = 0;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const DpiStageRecord&) const = default;
};

// One named sensor correction entry of a mouse profile.
struct CorrectInfoRecord {
  std::uint8_t pixThresh = 0;
  std::uint8_t minSq = 0;
  std::uint8_t select = 0;
  CDuiString name;
};
