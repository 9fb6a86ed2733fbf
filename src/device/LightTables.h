// The constant tables behind the PC-rendered lighting: the colour wheel, the four fixed
// colours, the breathing curve, the brightness levels and the blink periods, together with the
// wrap-around step that every light step advances its position with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct RgbColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const RgbColour&) const = default;
};

// 256 entries: six segments of 32 (red to yellow to green to cyan to blue to magenta to red),
// then entries 192-255 repeat entries 0-63.
extern const std::array<RgbColour, 256> ColourWheel;
// Cyan-green, green, white, red.
extern const std::array<RgbColour, 4> FixedColours;
// 128 entries rising from 0 to 255 and falling back.
extern const std::array<std::uint8_t, 128> BreathingCurve;
// 96 entries: the breathing curve's rise from its entry 16 (22) to 255 and back down to 22.
extern const std::array<std::uint8_t, 96> WaveCurve;
// 192 entries: a quick rise to 255 at entry 24, a long fall to 0 by entry 88, then dark.
extern const std::array<std::uint8_t, 192> PulseCurve;
// Brightness of the levels 0-4.
extern const std::array<std::uint8_t, 5> BrightnessLevels;
// Blink half-period of the speed levels 0-4, in units of 200 ms.
extern const std::array<std::uint8_t, 5> SyncSpeedTable;

inline constexpr int kColourWheelCycle = 192;
inline constexpr int kBreathingPeriod = 128;
inline constexpr int kWavePeriod = 96;
inline constexpr int kPulsePeriod = 192;
inline constexpr int kFixedColourCount = 4;
inline constexpr int kBlinkUnitMs = 200;

// Indexes that come from files and devices are clamped before they index a table.
inline std::uint8_t BrightnessOfLevel(std::uint8_t level) { return BrightnessLevels[level < 4 ? level : 4]; }
inline std::uint32_t BlinkPeriodMs(std::uint8_t speed) { return SyncSpeedTable[speed < 4 ? speed : 4] * static_cast<std::uint32_t>(kBlinkUnitMs); }

// Counting up: position + step, 0 once that reaches the period. Counting down: position - step
// as a byte, period - step when that is not below the period.
std::uint8_t WrapStep(std::uint8_t forward, std::uint8_t period, std::uint8_t position, std::uint8_t step);

// A per-LED colour word: red | green << 8 | blue << 16 | brightness << 24.
inline constexpr std::uint32_t MakeLedWord(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t brightness) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(brightness) << 24;
}

// Effect types of the synchronised lighting.
enum SyncEffectType : std::uint8_t {
  kSyncBreathing = 0,
  kSyncStatic = 1,
  kSyncBlink = 2,
  kSyncColourCycle = 3,
  kSyncOff = 4,
};

// The lighting that the synchronisation applies to every device: the effect type, then bytes
// 1 to 7 of the LightInfoRecord that was copied.
struct LightSyncState {
  std::uint8_t effectType = 0;
  std::uint8_t brightness = 0;
  std::uint8_t speed = 0;
  std::uint8_t direction = 0;
  std::uint8_t multiColour = 0;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};
