/*
 * Draws one frame of a page's light sequence per call of Play. Play copies the current entry out
 * under the sequence's lock, advances the counters by that entry's mode and speed, and lets the
 * mode's drawing method write the LED words. It then takes the lock again to move the index once
 * the hold time is over. The modes share the step and tick counters, which keep their values when
 * the entry changes, so the drawing methods that use the step reduce it modulo a table period.
 */
#include "device/LightSequencePlayer.h"

#include <algorithm>

#include "platform/Tick.h"

namespace {

// Ticks per step of the sequence's modes at speed 0..4; other speeds take the fastest.
constexpr std::uint8_t kSequenceSpeeds[5] = {8, 6, 4, 2, 1};
// The colour cycle's ticks per step, speed 0..4.
constexpr std::uint8_t kColourCycleSpeeds[5] = {8, 5, 3, 1, 0};

// The head bytes used here are 0 mode, 1 brightness level, 2 speed, 3 direction, 4 colourful flag
// and 5 to 7 red, green and blue. A speed above 4 becomes 4, which keeps it inside the five-entry
// speed tables.
std::uint8_t Speed(const LedEffectRecord& e) { return std::min<std::uint8_t>(e.head[2], 4); }
std::uint8_t Level(const LedEffectRecord& e) { return BrightnessOfLevel(e.head[1]); }
bool Colourful(const LedEffectRecord& e) { return e.head[4] != 0; }
RgbColour ColourOf(const LedEffectRecord& e) { return RgbColour{e.head[5], e.head[6], e.head[7]}; }

void Fill(CLightSteps& leds, std::uint32_t word) {
  for (int i = 0; i < leds.LedColourCount(); ++i) leds.StoreLedColour(i, word);
}

std::uint32_t Word(RgbColour c, std::uint8_t brightness) { return MakeLedWord(c.red, c.green, c.blue, brightness); }

}  // namespace

void CLightSequencePlayer::AdvanceStep(std::uint8_t last) {
  // last is the highest step reached, so 127 gives 128 steps. The colour counter runs 0, 1, 2, 0
  // and moves when the step wraps.
  m_step = m_step >= last ? 0 : static_cast<std::uint8_t>(m_step + 1);
  if (m_step == 0) m_colourCounter = m_colourCounter >= 2 ? 0 : static_cast<std::uint8_t>(m_colourCounter + 1);
}

void CLightSequencePlayer::Play(CLightSteps& leds, const LightSequence& sequence) {
  if (sequence.lock == nullptr || sequence.entries == nullptr || sequence.count == nullptr || sequence.index == nullptr) {
    return;
  }
  // The first entry's hold time starts with the first pass; measured from 0 it could seem over
  // after a single frame.
  if (!m_started) {
    m_started = true;
    m_lastSwitch = GetTickCount();
  }
  {
    platform::CSingleLock lock(*sequence.lock);
    if (*sequence.index >= *sequence.count) *sequence.index = 0;
    // The count may run ahead of the list it was taken from; the list bounds what is read.
    if (*sequence.count == 0 || *sequence.index >= sequence.entries->size()) {
      leds.LightsOffStep();
      return;
    }
    m_entry = (*sequence.entries)[*sequence.index];
  }
  const std::uint32_t hold = m_entry.time < 0 ? 0 : static_cast<std::uint32_t>(m_entry.time);
  const std::uint8_t speed = Speed(m_entry);
  m_ticks = static_cast<std::uint8_t>(m_ticks + 1);
  switch (m_entry.head[0]) {
    case kBreathing:
      if (m_ticks >= kSequenceSpeeds[speed]) {
        AdvanceStep(127);
        m_ticks = 0;
      }
      Breathing(leds);
      break;
    case kStatic:
      if (m_ticks >= kSequenceSpeeds[speed]) {
        AdvanceStep(8);
        m_ticks = 0;
      }
      Static(leds);
      break;
    case kBlink:
      // The step moves on every pass whatever the speed, because Blink times itself by the clock
      // and takes from the step just the colour of its next phase.
      AdvanceStep(127);
      if (m_ticks >= kSequenceSpeeds[speed]) m_ticks = 0;
      Blink(leds);
      break;
    case kWave:
      if (m_ticks >= kSequenceSpeeds[speed]) {
        m_step = m_step >= 191 ? 0 : static_cast<std::uint8_t>(m_step + 1);
        m_ticks = 0;
      }
      Wave(leds);
      break;
    case kColourCycle:
      if (m_ticks >= kColourCycleSpeeds[speed]) {
        m_step = m_step >= 191 ? 0 : static_cast<std::uint8_t>(m_step + 1);
        m_ticks = 0;
      }
      ColourCycle(leds);
      break;
    default:
      break;  // nothing is drawn; the entry still holds for its time
  }
  if (m_ticks == 255) m_ticks = 0;
  const std::uint32_t now = GetTickCount();
  if (now - m_lastSwitch > hold) {
    // The count may have changed since the first lock, so the wrap is tested against its present
    // value; a count of 0 gives index 0.
    platform::CSingleLock lock(*sequence.lock);
    *sequence.index = *sequence.index + 1 >= *sequence.count ? 0 : *sequence.index + 1;
    m_lastSwitch = now;
  }
}

void CLightSequencePlayer::Breathing(CLightSteps& leds) const {
  const RgbColour c = Colourful(m_entry) ? ColourWheel[m_breathColour] : ColourOf(m_entry);
  Fill(leds, Word(c, static_cast<std::uint8_t>(BreathingCurve[m_step % kBreathingPeriod] * Level(m_entry) >> 8)));
}

void CLightSequencePlayer::Static(CLightSteps& leds) const { Fill(leds, Word(ColourOf(m_entry), Level(m_entry))); }

void CLightSequencePlayer::Blink(CLightSteps& leds) {
  const std::uint32_t now = GetTickCount();
  if (now - m_blinkTick >= BlinkPeriodMs(Speed(m_entry))) {
    m_blinkOn = !m_blinkOn;
    m_blinkTick = now;
    m_blinkColour = static_cast<std::uint8_t>((m_step + 14) % kColourWheelCycle);
  }
  if (!m_blinkOn) {
    Fill(leds, 0);
    return;
  }
  Fill(leds, Word(Colourful(m_entry) ? ColourWheel[m_blinkColour] : ColourOf(m_entry), Level(m_entry)));
}

void CLightSequencePlayer::Wave(CLightSteps& leds) const {
  const bool forward = m_entry.head[3] == 0;
  for (int n = 0; n < leds.LedColourCount(); ++n) {
    // Backward offsets start from 3072, a multiple of both 192 and 96, so the sum is not negative
    // up to LED 256 and the remainder is unaffected: LED 10 gives 2952, which is 72 modulo 192,
    // the same place as -120.
    const int offset = forward ? 12 * n : kColourWheelCycle * 16 - 12 * n;
    if (Colourful(m_entry)) {
      leds.StoreLedColour(n, Word(ColourWheel[static_cast<size_t>((m_step + offset) % kColourWheelCycle)], Level(m_entry)));
      continue;
    }
    const std::uint8_t curve = WaveCurve[static_cast<size_t>((m_step + offset) % kWavePeriod)];
    leds.StoreLedColour(n, Word(ColourOf(m_entry), static_cast<std::uint8_t>(curve * Level(m_entry) >> 8)));
  }
}

void CLightSequencePlayer::ColourCycle(CLightSteps& leds) const {
  Fill(leds, Word(ColourWheel[m_step % kColourWheelCycle], Level(m_entry)));
}
