// A keyboard page for the light-effect tests: 170 LEDs, a light record set field by field, and
// the protected state the tests arrange.
#pragma once

#include <cstdint>
#include <set>

#include "keyboard/KeyboardLightTables.h"
#include "keyboard/MorvantaKeyboardDevice.h"

class CTestKeyboard : public CMorvantaKeyboardDevice {
 public:
  CTestKeyboard() {
    ResizeLedColours(kKeyboardLedCount);
    SeedEffectRandom(7);
  }

  // mode, brightness level, speed, direction, colourful, R, G, B.
  void SetLight(std::uint8_t mode, std::uint8_t colourful, std::uint8_t direction = 1, std::uint8_t level = 4,
                std::uint8_t red = 10, std::uint8_t green = 20, std::uint8_t blue = 30, std::uint8_t zzcc = 0) {
    LightInfoRecord r;
    r.bytes = {mode, level, 2, direction, colourful, red, green, blue, 0, 0, 0, zzcc, 0, 0};
    StoreLightInfo(r);
  }
  // Audio mode, background and foreground colours, rainbow flag.
  void SetAudio(std::uint8_t audioMode, std::uint8_t rainbow = 0) {
    AudioLightRecord r;
    r.bytes = {audioMode, 1, 2, 3, 200, 150, 100, rainbow, 0};
    SetAudioLightSettings(r.A(), r.B(), r.C());
  }
  void MapSlot(int position, int code) { m_keySlotMap[position] = code; }
  void SetStep(std::uint8_t step) { m_effectStep = step; }
  std::uint8_t Step2() const { return m_effectStep2; }
  std::uint8_t Level(int led) const { return KeyBrightness(led); }
};

// A curve value at the full brightness level.
inline std::uint8_t Full(int value) { return static_cast<std::uint8_t>(255 * value >> 8); }

inline std::uint8_t WordBrightness(std::uint32_t word) { return static_cast<std::uint8_t>(word >> 24); }
inline RgbColour WordColour(std::uint32_t word) {
  return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word >> 16)};
}

// Column and row of a lit key.
inline bool CellOf(int led, int& column, int& row) {
  for (int c = 0; c < kKeyColumns; ++c) {
    for (int r = 0; r < kKeyRows; ++r) {
      if (KeyMatrix[c][r] != led) continue;
      column = c;
      row = r;
      return true;
    }
  }
  return false;
}
