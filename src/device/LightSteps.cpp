/*
 * Renders lighting frames into an array of atomic colour words. Apart from LightsOffStep, a step
 * method here copies the light record once, moves its effect position or blink phase if it has
 * one, and fills the LEDs with a single word. The effects share m_effectStep and do not reset it
 * when they take over, so a step can start from a position another effect left behind and must
 * bring it into its own range. Key levels and the ring serve the trail effects: set ring entries
 * light keys, and FadeKeyStep darkens them again.
 */
#include "device/LightSteps.h"

#include <algorithm>

#include "platform/Tick.h"

CLightSteps::CLightSteps() = default;
CLightSteps::~CLightSteps() = default;

LightInfoRecord CLightSteps::LightInfoSnapshot() const {
  std::lock_guard<std::mutex> lock(m_lightInfoLock);
  return m_lightInfo;
}

void CLightSteps::StoreLightInfo(const LightInfoRecord& record) {
  std::lock_guard<std::mutex> lock(m_lightInfoLock);
  m_lightInfo = record;
}

// The array pointer and the count are plain members that the steps read without a lock, so this
// must not run beside them. A negative count gives an empty list; an unchanged size keeps the
// array and just zeroes it.
void CLightSteps::ResizeLedColours(int count) {
  const int size = std::max(count, 0);
  if (size != m_ledColourCount) {
    m_ledColours = size > 0 ? std::make_unique<std::atomic<std::uint32_t>[]>(static_cast<size_t>(size)) : nullptr;
    m_ledColourCount = size;
  }
  ZeroLedColours();
}

void CLightSteps::ZeroLedColours() { FillLeds(0); }

void CLightSteps::StoreLedColour(std::int64_t led, std::uint32_t word) {
  if (led < 0 || led >= m_ledColourCount) return;
  // Relaxed order is enough, as each word is complete in itself and no other data is published
  // through it.
  m_ledColours[static_cast<size_t>(led)].store(word, std::memory_order_relaxed);
}

std::uint32_t CLightSteps::LoadLedColour(std::int64_t led) const {
  if (led < 0 || led >= m_ledColourCount) return 0;
  return m_ledColours[static_cast<size_t>(led)].load(std::memory_order_relaxed);
}

void CLightSteps::FillLeds(std::uint32_t word) {
  for (int i = 0; i < m_ledColourCount; ++i) m_ledColours[static_cast<size_t>(i)].store(word, std::memory_order_relaxed);
}

std::uint8_t CLightSteps::BreathBrightness(std::uint8_t step, std::uint8_t level) {
  // At step 63 and level 2 this is 255 * 135 / 256 = 134; the product is formed as int, so it is
  // not cut to a byte before the division.
  return static_cast<std::uint8_t>(BreathingCurve[step % kBreathingPeriod] * BrightnessOfLevel(level) / 256);
}

int CLightSteps::BreathingStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  m_effectStep = WrapStep(info.Direction(), kBreathingPeriod, m_effectStep, 1);
  // The colour changes at step 0, where the curve is 0, so the jump between colours is not seen.
  // Counting up or down, the step passes 0 once a cycle.
  if (m_effectStep == 0) {
    m_effectStep2 = static_cast<std::uint8_t>(m_effectStep2 + 16);
    if (m_effectStep2 > kColourWheelCycle) m_effectStep2 = 0;
  }
  const RgbColour colour = info.MultiColour() != 0 ? ColourWheel[m_effectStep2]
                                                   : RgbColour{info.Red(), info.Green(), info.Blue()};
  FillLeds(MakeLedWord(colour.red, colour.green, colour.blue, BreathBrightness(m_effectStep, info.Brightness())));
  return m_ledColourCount;
}

int CLightSteps::BreathingFourColoursStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  m_effectStep = WrapStep(info.Direction(), kBreathingPeriod, m_effectStep, 1);
  if (m_effectStep == 0) m_effectStep2 = static_cast<std::uint8_t>(m_effectStep2 + 1);
  // Also catches a larger index left by BreathingStep, which counts in sixteens.
  if (m_effectStep2 >= kFixedColourCount) m_effectStep2 = 0;
  const RgbColour colour = FixedColours[m_effectStep2];
  FillLeds(MakeLedWord(colour.red, colour.green, colour.blue, BreathBrightness(m_effectStep, info.Brightness())));
  return m_ledColourCount;
}

int CLightSteps::StaticStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  FillLeds(MakeLedWord(info.Red(), info.Green(), info.Blue(), BrightnessOfLevel(info.Brightness())));
  return m_ledColourCount;
}

int CLightSteps::ColourCycleStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  const RgbColour colour = ColourWheel[m_effectStep];
  FillLeds(MakeLedWord(colour.red, colour.green, colour.blue, BrightnessOfLevel(info.Brightness())));
  return m_ledColourCount;
}

bool CLightSteps::AdvanceBlink(std::uint8_t speed) {
  const std::uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps. Speed 2 gives 4 * 200 = 800
  // ms as the shortest time between toggles.
  if (now - m_blinkTick < BlinkPeriodMs(speed)) return false;
  m_blinkOn = m_blinkOn != 0 ? 0 : 1;
  m_blinkTick = now;
  return true;
}

int CLightSteps::BlinkStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  if (AdvanceBlink(info.Speed())) {
    // The position moves on both toggles, to dark and to lit, so away from the wrap two successive
    // lit phases lie 32 entries apart, one segment of the wheel.
    m_effectStep = static_cast<std::uint8_t>(m_effectStep + 16);
    if (m_effectStep >= kColourWheelCycle) m_effectStep = 0;
  }
  if (m_blinkOn == 0) {
    FillLeds(0);
    return m_ledColourCount;
  }
  const RgbColour colour = info.MultiColour() != 0 ? ColourWheel[m_effectStep]
                                                   : RgbColour{info.Red(), info.Green(), info.Blue()};
  FillLeds(MakeLedWord(colour.red, colour.green, colour.blue, BrightnessOfLevel(info.Brightness())));
  return m_ledColourCount;
}

int CLightSteps::BlinkFourColoursStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  if (AdvanceBlink(info.Speed())) m_effectStep = static_cast<std::uint8_t>(m_effectStep + 1);
  // The position may come from another effect that used it over a longer range.
  if (m_effectStep >= kFixedColourCount) m_effectStep = 0;
  if (m_blinkOn == 0) {
    FillLeds(0);
    return m_ledColourCount;
  }
  const RgbColour colour = FixedColours[m_effectStep];
  FillLeds(MakeLedWord(colour.red, colour.green, colour.blue, BrightnessOfLevel(info.Brightness())));
  return m_ledColourCount;
}

int CLightSteps::LightsOffStep() {
  // The effect position and the blink phase stay as they are, so a later effect carries on from
  // them.
  FillLeds(0);
  return m_ledColourCount;
}

namespace {

// The amount shrinks with the level, which gives a quick drop and a slow tail. In mode 6 a key
// goes 255, 215, 175, 135, 95, 65, 35, 25, 17, 9 and then down by 1 a call to 0. No amount exceeds
// the lowest level of its band, so the subtraction does not pass below 0.
int FadeAmount(std::uint8_t b, std::uint8_t mode) {
  if (b == 0) return 0;
  if (mode == 29) {
    if (b >= 144) return 45;
    if (b >= 128) return 40;
    if (b >= 112) return 35;
    if (b >= 96) return 30;
    if (b >= 80) return 25;
    if (b >= 64) return 20;
    if (b >= 32) return 10;
    if (b >= 17) return 5;
    return 1;
  }
  if (b >= 128) return 40;
  if (b >= 64) return 30;
  if (b >= 32) return mode == 0 ? 15 : 10;
  if (b >= 17) return 8;
  return 1;
}

}  // namespace

void CLightSteps::FadeKeyStep(std::uint8_t position, std::uint8_t mode) {
  if (position >= kKeyPositions) return;
  const std::uint8_t b = m_keyLevel[position];
  m_keyLevel[position] = static_cast<std::uint8_t>(std::max(0, b - FadeAmount(b, mode)));
}

void CLightSteps::MarkLitKeys() {
  for (int i = 0; i < 9; ++i) {
    if (m_ring[static_cast<size_t>(i)] != 0) m_keyLevel[static_cast<size_t>(i)] = 255;
  }
}

void CLightSteps::RotateRing(bool forward) {
  // Forward moves each entry one place up and entry 22 to place 0; backward moves each one place
  // down and entry 0 to place 22.
  if (forward) {
    std::rotate(m_ring.rbegin(), m_ring.rbegin() + 1, m_ring.rend());
  } else {
    std::rotate(m_ring.begin(), m_ring.begin() + 1, m_ring.end());
  }
}

void CLightSteps::ClearKeyEffects() {
  // Both are cleared together, since a ring entry left set could raise a key level again at a
  // later MarkLitKeys.
  m_keyLevel.fill(0);
  m_ring.fill(0);
}

std::uint8_t CLightSteps::KeyBrightness(int position) const {
  return position >= 0 && position < kKeyPositions ? m_keyLevel[static_cast<size_t>(position)] : 0;
}

void CLightSteps::SetKeyBrightness(int position, std::uint8_t value) {
  if (position >= 0 && position < kKeyPositions) m_keyLevel[static_cast<size_t>(position)] = value;
}

std::uint8_t CLightSteps::RingEntry(int position) const {
  return position >= 0 && position < kRingSize ? m_ring[static_cast<size_t>(position)] : 0;
}

void CLightSteps::SetRingEntry(int position, std::uint8_t value) {
  if (position >= 0 && position < kRingSize) m_ring[static_cast<size_t>(position)] = value;
}
