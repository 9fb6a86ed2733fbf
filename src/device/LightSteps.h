// CLightSteps: the lighting steps that every device page inherits. A step computes one frame
// from the device's LightInfoRecord: it advances the effect state and writes every per-LED
// colour word (red | green << 8 | blue << 16 | brightness << 24). The device classes' light
// threads call a step when its tick is due and then stream the colours to the device.
//
// The light thread, the lighting synchronisation and the UI thread share the colour words and
// the light record: the words are atomics and the record is copied under a lock once a frame.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "device/DeviceRecords.h"
#include "device/LightTables.h"

class CLightSteps {
 public:
  static constexpr int kKeyPositions = 170;
  static constexpr int kRingSize = 23;

  CLightSteps();
  virtual ~CLightSteps();
  CLightSteps(const CLightSteps&) = delete;
  CLightSteps& operator=(const CLightSteps&) = delete;

  // Each step returns the number of LEDs written.
  virtual int BreathingStep();
  virtual int BreathingFourColoursStep();
  virtual int StaticStep();
  virtual int ColourCycleStep();
  virtual int BlinkStep();
  virtual int BlinkFourColoursStep();
  virtual int LightsOffStep();

  // Shared pieces of the device classes' own effects.
  virtual void FadeKeyStep(std::uint8_t position, std::uint8_t mode);
  virtual void MarkLitKeys();
  virtual void RotateRing(bool forward);
  virtual void ClearKeyEffects();

  static std::uint8_t WrapStep(std::uint8_t up, std::uint8_t period, std::uint8_t current, std::uint8_t step) {
    return ::WrapStep(up, period, current, step);
  }

  // The light record the steps render.
  LightInfoRecord LightInfoSnapshot() const;
  void StoreLightInfo(const LightInfoRecord& record);

  // Per-LED colour words. Resizing zeroes every word; it is done while setting the page up,
  // before any light thread runs.
  void ResizeLedColours(int count);
  void ZeroLedColours();
  int LedColourCount() const { return m_ledColourCount; }
  // Out-of-range indexes are ignored (set) or give 0 (get).
  void StoreLedColour(std::int64_t led, std::uint32_t word);
  std::uint32_t LoadLedColour(std::int64_t led) const;

  std::uint8_t KeyBrightness(int position) const;
  void SetKeyBrightness(int position, std::uint8_t value);
  std::uint8_t RingEntry(int position) const;
  void SetRingEntry(int position, std::uint8_t value);

 protected:
  void FillLeds(std::uint32_t word);
  // The breathing brightness at the current step.
  static std::uint8_t BreathBrightness(std::uint8_t step, std::uint8_t level);
  // True when the blink phase toggled on this call.
  bool AdvanceBlink(std::uint8_t speed);

  mutable std::mutex m_lightInfoLock;
  LightInfoRecord m_lightInfo;

  std::unique_ptr<std::atomic<std::uint32_t>[]> m_ledColours;
  int m_ledColourCount = 0;

  // Effect state: position in the curve or wheel, colour index of the breathing steps, a byte
  // for the keyboard's audio steps, the blink phase and the tick of its last toggle.
  std::uint8_t m_effectStep = 0;
  std::uint8_t m_effectStep2 = 0;
  std::uint8_t m_effectStep3 = 0;
  std::uint8_t m_blinkOn = 0;
  std::uint32_t m_blinkTick = 0;

  // Per-LED reactive brightness (0-255) and colour-wheel index of the per-key effects.
  std::array<std::uint8_t, kKeyPositions> m_keyLevel{};
  std::array<std::uint8_t, kKeyPositions> m_colourIndex{};
  std::array<std::uint8_t, kRingSize> m_ring{};
};
