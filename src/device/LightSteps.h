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
#include <functional>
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
  // The moving effects that the pages with a strip or ring of LEDs render alike
  // (LightWaveTrail.cpp). A "unit" is what one position of the effect lights: one LED, a pair
  // of LEDs mirrored about the middle, or a group. paint gives unit n its colour word; firstLed
  // names the LED whose colour stands for unit n.
  using PaintUnit = std::function<void(int unit, std::uint32_t word)>;
  using FirstLedOfUnit = std::function<int(int unit)>;
  // The wave: unit n shows the wheel (colourful) or the light's colour along the wave curve,
  // offset + n * spacing entries on from the current position.
  struct WaveShape {
    int offset = 0;
    int wheelSpacing = 0;
    int curveSpacing = 0;
    // Curve entries the one-colour wave moves a step (the colourful one moves one entry).
    std::uint8_t curveStep = 1;
    // Whether a position past the curve's end (left over from the colourful wave) starts the
    // curve again before it moves.
    bool restartCurve = false;
  };
  int WaveFrame(const WaveShape& shape, int units, const PaintUnit& paint);
  // One frame of a trail over units positions of the light record info, after the caller
  // marked the lit positions and turned the ring as its effect does: the wheel position moves one entry; each position's
  // fading level goes one fade step (fadeMode) down; its colour is the light's colour or, in
  // the colourful form, its first LED's colour while the leading position (the first going
  // forward, the last going back) is lit, else the wheel entry 12 further on for each position.
  // Gives the LED colour count, 0 without units.
  int TrailFrame(const LightInfoRecord& info, int units, std::uint8_t fadeMode, const FirstLedOfUnit& firstLed,
                 const PaintUnit& paint);
  // The trail of the pages whose units are their LEDs: every third call marks the lit keys
  // (MarkLitKeys) and turns the whole ring; fade mode 6. calls is the page's call counter.
  int LedTrailFrame(std::uint8_t& calls);
  // The mirrored trail over LED pairs taken from both ends inwards: every third call marks the
  // lit keys (MarkLitKeys) and turns the first eight ring entries against the light direction; fade
  // mode 7; both LEDs of a pair take the pair's word.
  int MirrorTrailFrame(std::uint8_t& calls, const std::array<std::uint8_t, 2>* pairs, int pairCount);
  // Every LED of the colour list whose ring entry is set gets the full fading level (not only
  // the first nine ring positions, as MarkLitKeys does).
  void MarkEveryLitLed();
  // The colour an LED's word holds.
  RgbColour LedRgb(int led) const;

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
