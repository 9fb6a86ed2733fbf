// CPerLedEffects: the per-LED custom effects of a profile's "LightList": entry n gives LED n
// its own effect (breathing, static, blink, colour cycle or off). Each pass renders the entries
// of one type and keeps its own per-LED state (phase, colour index, counter, on/off and the time
// of the last toggle); a restart puts that state back to its start. The page holds the list
// under its per-LED lock while a pass runs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "device/DeviceRecords.h"
#include "device/LightSteps.h"

class CPerLedEffects {
 public:
  static constexpr int kMaxLeds = 170;
  enum Type : std::uint8_t { kBreathing = 0, kStatic = 1, kBlink = 2, kColourCycle = 3, kOff = 4 };

  void Breathing(CLightSteps& leds, const std::vector<LightInfoRecord>& list, bool restart);
  void Static(CLightSteps& leds, const std::vector<LightInfoRecord>& list);
  void ColourCycle(CLightSteps& leds, const std::vector<LightInfoRecord>& list, bool restart);
  void Blink(CLightSteps& leds, const std::vector<LightInfoRecord>& list, bool restart);
  void Off(CLightSteps& leds, const std::vector<LightInfoRecord>& list);
  // Every pass in turn: breathing, static, colour cycle, blink, off.
  void Render(CLightSteps& leds, const std::vector<LightInfoRecord>& list);

  std::uint8_t BreathPhase(int led) const { return At(m_breathPhase, led); }
  std::uint8_t CycleIndex(int led) const { return At(m_cycleIndex, led); }
  bool BlinkOn(int led) const { return At(m_blinkOn, led) != 0; }

 private:
  static std::uint8_t At(const std::array<std::uint8_t, kMaxLeds>& a, int led) {
    return led >= 0 && led < kMaxLeds ? a[static_cast<size_t>(led)] : 0;
  }

  std::array<std::uint8_t, kMaxLeds> m_breathPhase{};
  std::array<std::uint8_t, kMaxLeds> m_breathIndex{};
  std::array<std::uint8_t, kMaxLeds> m_cycleCounter{};
  std::array<std::uint8_t, kMaxLeds> m_cycleIndex{};
  std::array<std::uint8_t, kMaxLeds> m_cycleThreshold{};
  std::array<std::uint8_t, kMaxLeds> m_blinkOn{};
  std::array<std::uint8_t, kMaxLeds> m_blinkIndex{};
  std::array<std::uint32_t, kMaxLeds> m_blinkTick{};
  std::array<std::uint32_t, kMaxLeds> m_blinkPeriod{};
};
