/*
 * Works out the colours of LEDs that each have their own effect, one animation step per call. Each
 * pass writes only the LEDs whose entry has its type in byte 0, so the passes of one Render do not
 * overwrite each other. Breathing and colour cycle advance by call count, so their pace follows
 * the caller's rate, while blink follows the tick clock. Render never restarts anything; a restart
 * is asked of the single passes.
 */
#include "device/PerLedEffects.h"

#include <algorithm>

#include "platform/Tick.h"

namespace {

// Passes per step of the per-LED modes at speed 0..4; other speeds take the fastest.
constexpr std::uint8_t kPerLedSpeeds[5] = {8, 6, 4, 2, 1};

// The clamp keeps the value inside the five-entry speed table: a stored 9 counts as 4.
std::uint8_t Speed(const LightInfoRecord& e) { return std::min<std::uint8_t>(e.bytes[2], 4); }
std::uint8_t Level(const LightInfoRecord& e) { return BrightnessOfLevel(e.bytes[1]); }
bool Colourful(const LightInfoRecord& e) { return e.bytes[4] != 0; }
bool Present(const LightInfoRecord& e) { return e.bytes[10] != 0; }
RgbColour ColourOf(const LightInfoRecord& e) { return RgbColour{e.bytes[5], e.bytes[6], e.bytes[7]}; }
std::uint32_t Word(RgbColour c, std::uint8_t brightness) { return MakeLedWord(c.red, c.green, c.blue, brightness); }

// Goes back to 0 past 191 instead of keeping the remainder: 182 + 14 = 196 gives 0, not 4.
std::uint8_t NextWheel(std::uint8_t index, int by) {
  const int next = index + by;
  return static_cast<std::uint8_t>(next > 191 ? 0 : next);
}

// The state arrays have kMaxLeds places, so list entries beyond that are ignored.
size_t Bound(const std::vector<LightInfoRecord>& list) { return std::min<size_t>(list.size(), CPerLedEffects::kMaxLeds); }

}  // namespace

void CPerLedEffects::Breathing(CLightSteps& leds, const std::vector<LightInfoRecord>& list, bool restart) {
  if (restart) {
    m_breathPhase.fill(0);
    m_breathIndex.fill(0);
  }
  for (size_t n = 0; n < Bound(list); ++n) {
    const LightInfoRecord& e = list[n];
    if (e.bytes[0] != kBreathing || !Present(e)) continue;
    // Adds 4 to 8 per call, held in an int so the sum is compared with the period before it is
    // narrowed to a byte.
    int phase = m_breathPhase[n] + Speed(e) + 4;
    if (phase >= kBreathingPeriod) {
      phase = 0;
      m_breathIndex[n] = NextWheel(m_breathIndex[n], 1);
    }
    m_breathPhase[n] = static_cast<std::uint8_t>(phase);
    const RgbColour c = Colourful(e) ? ColourWheel[m_breathIndex[n]] : ColourOf(e);
    // Scales the brightness by the curve in 256ths: a curve value of 128 with brightness 200 gives
    // 25600 >> 8 = 100.
    leds.StoreLedColour(static_cast<std::int64_t>(n), Word(c, static_cast<std::uint8_t>(BreathingCurve[m_breathPhase[n]] * Level(e) >> 8)));
  }
}

void CPerLedEffects::Static(CLightSteps& leds, const std::vector<LightInfoRecord>& list) {
  for (size_t n = 0; n < Bound(list); ++n) {
    if (list[n].bytes[0] == kStatic) leds.StoreLedColour(static_cast<std::int64_t>(n), Word(ColourOf(list[n]), Level(list[n])));
  }
}

void CPerLedEffects::Off(CLightSteps& leds, const std::vector<LightInfoRecord>& list) {
  for (size_t n = 0; n < Bound(list); ++n) {
    if (list[n].bytes[0] == kOff) leds.StoreLedColour(static_cast<std::int64_t>(n), 0);
  }
}

void CPerLedEffects::ColourCycle(CLightSteps& leds, const std::vector<LightInfoRecord>& list, bool restart) {
  for (size_t n = 0; n < Bound(list); ++n) {
    const LightInfoRecord& e = list[n];
    if (e.bytes[0] != kColourCycle || !Present(e)) continue;
    if (restart) {
      m_cycleCounter[n] = 0;
      m_cycleIndex[n] = 0;
      // The speed is read only on a restart, so a changed speed needs one to take effect. Speed 0
      // moves to the next colour every 8 passes, speed 4 on every pass.
      m_cycleThreshold[n] = kPerLedSpeeds[Speed(e)];
    }
    m_cycleCounter[n] = static_cast<std::uint8_t>(m_cycleCounter[n] + 1);
    if (m_cycleCounter[n] >= m_cycleThreshold[n]) {
      m_cycleCounter[n] = 0;
      m_cycleIndex[n] = NextWheel(m_cycleIndex[n], 1);
    }
    leds.StoreLedColour(static_cast<std::int64_t>(n), Word(ColourWheel[m_cycleIndex[n]], Level(e)));
  }
}

void CPerLedEffects::Blink(CLightSteps& leds, const std::vector<LightInfoRecord>& list, bool restart) {
  const std::uint32_t now = GetTickCount();
  for (size_t n = 0; n < Bound(list); ++n) {
    const LightInfoRecord& e = list[n];
    if (restart) {
      m_blinkPeriod[n] = BlinkPeriodMs(Speed(e));
      m_blinkTick[n] = now;
      m_blinkOn[n] = 0;
      m_blinkIndex[n] = 0;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (now - m_blinkTick[n] >= m_blinkPeriod[n]) {
      m_blinkOn[n] = m_blinkOn[n] != 0 ? 0 : 1;
      m_blinkTick[n] = now;
      // Moves on both toggles, so from a restart the lit phases use colours 14, 42, 70 and so on
      // up to 182, then 14 again.
      m_blinkIndex[n] = NextWheel(m_blinkIndex[n], 14);
    }
    // Checked after the timing, so every LED's blink clock keeps running and one switched to blink
    // later joins the running rhythm.
    if (e.bytes[0] != kBlink) continue;
    if (m_blinkOn[n] == 0) {
      leds.StoreLedColour(static_cast<std::int64_t>(n), 0);
      continue;
    }
    const RgbColour c = Colourful(e) ? ColourWheel[m_blinkIndex[n]] : ColourOf(e);
    leds.StoreLedColour(static_cast<std::int64_t>(n), Word(c, Level(e)));
  }
}

void CPerLedEffects::Render(CLightSteps& leds, const std::vector<LightInfoRecord>& list) {
  Breathing(leds, list, false);
  Static(leds, list);
  ColourCycle(leds, list, false);
  Blink(leds, list, false);
  Off(leds, list);
}
