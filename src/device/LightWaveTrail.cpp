// The wave and the trails of CLightSteps, rendered alike by the pages whose LEDs form a strip,
// a ring or groups; each page gives the shape it differs by (spacing, units, pairs).
#include <algorithm>

#include "device/LightSteps.h"

namespace {

RgbColour FixedColourOf(const LightInfoRecord& info) { return RgbColour{info.Red(), info.Green(), info.Blue()}; }

std::uint32_t Word(RgbColour c, std::uint8_t brightness) { return MakeLedWord(c.red, c.green, c.blue, brightness); }

std::uint8_t Scaled(std::uint8_t level, std::uint8_t by) { return static_cast<std::uint8_t>(level * by >> 8); }

// Every third call of a trail turns it: the counter runs 1, 2, 0, 1, ...
bool TurnsOnThisCall(std::uint8_t& calls) {
  calls = calls > 1 ? 0 : static_cast<std::uint8_t>(calls + 1);
  return calls % 2 == 0;
}

}  // namespace

int CLightSteps::WaveFrame(const WaveShape& shape, int units, const PaintUnit& paint) {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  if (info.MultiColour() != 0) {
    m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
    for (int n = 0; n < units; ++n) {
      // The offset and spacing must not make the sum negative, as % would then give a negative
      // index. With offset 0 and spacing 12, position 190 puts unit 1 at 202 % 192 = 10.
      const int at = (m_effectStep + shape.offset + shape.wheelSpacing * n) % kColourWheelCycle;
      paint(n, Word(ColourWheel[static_cast<size_t>(at)], level));
    }
    return LedColourCount();
  }
  // A leftover position of 150 restarts at 0 and, going forward, moves on to curveStep; without
  // the flag WrapStep itself turns it into 0.
  if (shape.restartCurve && m_effectStep >= kWavePeriod) m_effectStep = 0;
  m_effectStep = WrapStep(info.Direction(), kWavePeriod, m_effectStep, shape.curveStep);
  for (int n = 0; n < units; ++n) {
    const int at = (m_effectStep + shape.offset + shape.curveSpacing * n) % kWavePeriod;
    paint(n, Word(FixedColourOf(info), Scaled(level, WaveCurve[static_cast<size_t>(at)])));
  }
  return LedColourCount();
}

// The caller passes in the record it used for turning the ring, so one frame does not mix two
// records.
int CLightSteps::TrailFrame(const LightInfoRecord& info, int units, std::uint8_t fadeMode, const FirstLedOfUnit& firstLed,
                            const PaintUnit& paint) {
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const bool forward = info.Direction() != 0;
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  // The level array has kKeyPositions entries, so units beyond that are not painted.
  const int count = std::min(units, static_cast<int>(kKeyPositions));
  if (count <= 0) return 0;
  // Read before the loop, because the loop fades this level: a level of 1 still counts as lit for
  // this frame although it drops to 0.
  const bool leadingLit = m_keyLevel[static_cast<size_t>(forward ? 0 : count - 1)] != 0;
  for (int i = 0; i < count; ++i) {
    // Fading comes before painting, so in mode 6 a key just marked 255 is painted from 215, which
    // brightness level 4 scales to 214.
    FadeKeyStep(static_cast<std::uint8_t>(i), fadeMode);
    RgbColour colour = FixedColourOf(info);
    if (info.MultiColour() != 0) {
      // The byte may pass 191 here; the wheel repeats from 192 on, so 184 + 12 = 196 shows the
      // colour of entry 4.
      m_effectStep = static_cast<std::uint8_t>(m_effectStep + 12);
      // Unit i is painted after this read, so its LED still holds the earlier colour, which is
      // carried over while the brightness is worked out anew.
      colour = leadingLit ? LedRgb(firstLed(i)) : ColourWheel[m_effectStep];
    }
    paint(i, Word(colour, Scaled(level, m_keyLevel[static_cast<size_t>(i)])));
  }
  return LedColourCount();
}

int CLightSteps::LedTrailFrame(std::uint8_t& calls) {
  const LightInfoRecord info = LightInfoSnapshot();
  if (TurnsOnThisCall(calls)) {
    MarkLitKeys();
    RotateRing(info.Direction() != 0);
  }
  return TrailFrame(
      info, LedColourCount(), 6, [](int unit) { return unit; },
      [this](int unit, std::uint32_t word) { StoreLedColour(unit, word); });
}

int CLightSteps::MirrorTrailFrame(std::uint8_t& calls, const std::array<std::uint8_t, 2>* pairs, int pairCount) {
  const LightInfoRecord info = LightInfoSnapshot();
  if (TurnsOnThisCall(calls)) {
    // Marking comes before turning, so the keys light from the ring as it stood.
    MarkLitKeys();
    // The first eight ring entries turn against the light direction.
    const int by = info.Direction() != 0 ? 1 : 7;
    // Rotating eight entries left by 7 moves each one place up and entry 7 to place 0; rotating by
    // 1 moves entry 0 to place 7. Entries 8 to 22 stay where they are.
    std::rotate(m_ring.begin(), m_ring.begin() + by, m_ring.begin() + 8);
  }
  return TrailFrame(
      info, pairCount, 7, [pairs](int unit) { return pairs[unit][0]; },
      [this, pairs](int unit, std::uint32_t word) {
        StoreLedColour(pairs[unit][0], word);
        StoreLedColour(pairs[unit][1], word);
      });
}

void CLightSteps::MarkEveryLitLed() {
  // The LED count may be above or below the 23 ring entries, so the smallest size bounds all the
  // reads and writes.
  const int count = std::min({LedColourCount(), static_cast<int>(kRingSize), static_cast<int>(kKeyPositions)});
  for (int i = 0; i < count; ++i) {
    if (m_ring[static_cast<size_t>(i)] != 0) m_keyLevel[static_cast<size_t>(i)] = 255;
  }
}

RgbColour CLightSteps::LedRgb(int led) const {
  // The brightness byte is left out, and an index out of range reads as word 0 and so as black.
  const std::uint32_t w = LoadLedColour(led);
  return RgbColour{static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8 & 0xFF),
                   static_cast<std::uint8_t>(w >> 16 & 0xFF)};
}
