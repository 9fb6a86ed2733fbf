// CLightSequencePlayer: plays a page's light sequence, the list of light entries (mode,
// brightness, speed, direction, colourful flag, colour, hold time) of the profile's current
// light-effect file. Each call is one pass of the page's light thread: it draws the current
// entry's frame into the page's per-LED colours and moves to the next entry once the entry's
// hold time has passed. Every page owns a player of its own, so the counters of one page never
// disturb another's.
#pragma once

#include <cstdint>
#include <vector>

#include "device/DeviceRecords.h"
#include "device/LightSteps.h"
#include "platform/Sync.h"

// The list a player reads: the entries, the number of them the page counted, and the index of
// the current one, all guarded by the page's light lock.
struct LightSequence {
  platform::CCriticalSection* lock = nullptr;
  const std::vector<LedEffectRecord>* entries = nullptr;
  std::uint32_t* count = nullptr;
  std::uint32_t* index = nullptr;
};

class CLightSequencePlayer {
 public:
  enum Mode : std::uint8_t { kBreathing = 0, kStatic = 1, kBlink = 2, kWave = 4, kColourCycle = 5 };

  // One pass over leds.
  void Play(CLightSteps& leds, const LightSequence& sequence);

  std::uint8_t StepCounter() const { return m_step; }
  std::uint8_t TickCounter() const { return m_ticks; }
  std::uint8_t ColourCounter() const { return m_colourCounter; }

 private:
  void AdvanceStep(std::uint8_t last);
  void Breathing(CLightSteps& leds) const;
  void Static(CLightSteps& leds) const;
  void Blink(CLightSteps& leds);
  void Wave(CLightSteps& leds) const;
  void ColourCycle(CLightSteps& leds) const;

  LedEffectRecord m_entry;
  bool m_started = false;
  std::uint32_t m_lastSwitch = 0;
  std::uint8_t m_step = 0;
  std::uint8_t m_ticks = 0;
  std::uint8_t m_colourCounter = 0;
  // The breathing colour position: nothing moves it, so colourful breathing shows wheel entry 0.
  std::uint8_t m_breathColour = 0;
  bool m_blinkOn = false;
  std::uint32_t m_blinkTick = 0;
  std::uint8_t m_blinkColour = 0;
};
