/*
 * Builds the lighting tables from short ramps and defines WrapStep, which moves a position through
 * them. The builders are constexpr, so the tables are constant-initialised and ready before any
 * dynamic initialisation runs. The header has to be included here, because its extern declarations
 * give these const arrays external linkage.
 */
#include "device/LightTables.h"

namespace {

// kRise leaves out 0 and ends at 255, while kFall starts below 255 and ends at 0, so neighbouring
// wheel segments join without a repeated colour: entry 31 is {255, 255, 0} and entry 32 is {248,
// 255, 0}.
constexpr std::array<std::uint8_t, 32> kRise = {1,   3,   5,   7,   10,  14,  18,  22,  26,  32,  38,
                                                44,  50,  57,  65,  73,  81,  89,  99,  109, 119, 129,
                                                140, 152, 164, 176, 188, 200, 213, 227, 241, 255};
constexpr std::array<std::uint8_t, 32> kFall = {248, 234, 220, 206, 194, 182, 170, 158, 146, 134, 124,
                                                114, 104, 94,  85,  77,  69,  61,  53,  47,  41,  35,
                                                29,  24,  20,  16,  12,  8,   6,   4,   2,   0};

constexpr std::array<RgbColour, 256> BuildWheel() {
  std::array<RgbColour, 256> wheel{};
  for (int i = 0; i < 32; ++i) {
    wheel[i] = {255, kRise[i], 0};
    wheel[32 + i] = {kFall[i], 255, 0};
    wheel[64 + i] = {0, 255, kRise[i]};
    wheel[96 + i] = {0, kFall[i], 255};
    wheel[128 + i] = {kRise[i], 0, 255};
    wheel[160 + i] = {255, 0, kFall[i]};
  }
  // The repeat fills the wheel up to 256 entries, so any byte is a valid index.
  for (int i = 0; i < 64; ++i) wheel[192 + i] = wheel[i];
  return wheel;
}

constexpr std::array<std::uint8_t, 64> kBreathRise = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  12,  14,  16,  18,  20,  22,  24,  27,  30,  33,  36,
    39,  42,  45,  49,  53,  57,  61,  65,  69,  73,  77,  81,  85,  89,  94,  99,  104, 109, 114, 119, 124, 129,
    134, 140, 146, 152, 158, 164, 170, 176, 182, 188, 194, 200, 206, 213, 220, 227, 234, 241, 248, 255};

constexpr std::array<std::uint8_t, 128> BuildCurve() {
  std::array<std::uint8_t, 128> curve{};
  for (int i = 0; i < 64; ++i) {
    curve[i] = kBreathRise[i];
    // The mirror puts 255 at both 63 and 64 and 0 at both 127 and 0, so each turning point lasts
    // two steps.
    curve[127 - i] = kBreathRise[i];
  }
  return curve;
}

constexpr std::array<std::uint8_t, 96> BuildWave() {
  std::array<std::uint8_t, 96> wave{};
  for (int i = 0; i < 48; ++i) {
    wave[i] = kBreathRise[16 + i];
    wave[95 - i] = kBreathRise[16 + i];
  }
  return wave;
}

constexpr std::array<std::uint8_t, 88> kPulseLit = {
    0,   4,   8,   14,  22,  33,  45,  61,  77,  84,  100, 110, 120, 130, 140, 150, 158, 166, 175, 182, 191, 204,
    220, 234, 255, 248, 241, 234, 227, 220, 213, 206, 200, 194, 188, 182, 176, 170, 164, 158, 152, 146, 140, 134,
    129, 124, 119, 114, 109, 104, 99,  94,  89,  85,  81,  77,  73,  69,  65,  61,  57,  53,  49,  45,  42,  39,
    36,  33,  30,  27,  24,  22,  20,  18,  16,  14,  12,  10,  9,   8,   7,   6,   5,   4,   3,   2,   2,   1};

constexpr std::array<std::uint8_t, 192> BuildPulse() {
  // Value initialisation leaves entries 88 to 191 at 0, the dark part of the pulse.
  std::array<std::uint8_t, 192> pulse{};
  for (std::size_t i = 0; i < kPulseLit.size(); ++i) pulse[i] = kPulseLit[i];
  return pulse;
}

}  // namespace

const std::array<RgbColour, 256> ColourWheel = BuildWheel();
const std::array<RgbColour, 4> FixedColours = {{{0, 255, 180}, {0, 255, 0}, {255, 255, 255}, {255, 0, 0}}};
const std::array<std::uint8_t, 128> BreathingCurve = BuildCurve();
const std::array<std::uint8_t, 96> WaveCurve = BuildWave();
const std::array<std::uint8_t, 192> PulseCurve = BuildPulse();
const std::array<std::uint8_t, 5> BrightnessLevels = {0, 80, 135, 195, 255};
const std::array<std::uint8_t, 5> SyncSpeedTable = {8, 6, 4, 2, 1};

std::uint8_t WrapStep(std::uint8_t forward, std::uint8_t period, std::uint8_t position, std::uint8_t step) {
  if (forward != 0) {
    const std::uint8_t next = static_cast<std::uint8_t>(position + step);
    return next >= period ? 0 : next;
  }
  // Going below 0 wraps to a high byte: with period 128 and step 1, position 0 gives 255 and so
  // 127. This holds while step is at most 256 - period, which is 64 for the colour wheel. A
  // position left beyond the period is brought back too: 150 with period 96 gives 95.
  const std::uint8_t next = static_cast<std::uint8_t>(position - step);
  return next >= period ? static_cast<std::uint8_t>(period - step) : next;
}
