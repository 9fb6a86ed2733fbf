// CMorvantaKeyboardDevice: the keyboard's page. Besides the base device page's operations it owns
// the keyboard's PC-rendered light effects (KeyboardLight*.cpp): one step routine per light mode
// that renders every LED into the per-LED colour list, the moving fronts and key-reactive modes
// fed by the sync interface's key events, and the audio-reactive modes fed by the main window.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

#include "device/LightTickCounter.h"
#include "device/MorvantaUSBDevice.h"

// What one pass of the light thread did.
enum class KeyboardLightPass {
  kIdle,      // the mode's step is not due yet
  kStep,      // the mode's step ran
  kSequence,  // modes 0, 28 and above 30: the light sequence plays on every pass
};

class CMorvantaKeyboardDevice : public CMorvantaUSBDevice {
 public:
  explicit CMorvantaKeyboardDevice(hid::CHidBus* bus = nullptr);

  static DuiLib::CControlUI* CreateMorvantaKeyboardDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  // A sync interface that arrives again replaces the open channel of its link.
  bool ReplacesOpenSyncChannel() const override { return true; }


  // --- Light effects -------------------------------------------------------------------------
  // Light thread. BeginLightTicks starts the tick count from the clock; LightPass counts the
  // tick of one pass and runs mode m's step when it is due at speed index s (both from the
  // keyboard's light state), under the effect lock.
  void BeginLightTicks();
  KeyboardLightPass LightPass(std::uint8_t mode, std::uint8_t speedIndex);
  // The timing rule alone: whether mode m's step is due with the ticks counted so far (the
  // count restarts when it is). Mode 29 every second tick; a threshold of 0 on every pass.
  static KeyboardLightPass DecideLightPass(std::uint8_t mode, std::uint8_t speedIndex, CLightTickCounter& ticks);
  // The speed table row of a mode (26 and 27 borrow the rows of 5 and 23); -1 for none.
  static int SpeedRowOfMode(std::uint8_t mode);
  // Runs mode m's step now, under the effect lock; modes without a step do nothing.
  void RunModeStep(std::uint8_t mode);

  // A change of light mode (or mode 19 applied again): clears the effect state and gives the
  // new mode its start state, under the effect lock. Mode 19's colours come from the custom
  // colour group, which its caller loads.
  void StartLightMode(std::uint8_t mode, std::uint8_t previousMode);

  // Framework and ambient modes. The steps run on the light thread inside RunModeStep; the start
  // states (ResetEffectState, the Init and Seed operations) take the effect lock themselves, so
  // the UI thread may call them while the light thread runs.
  virtual void ResetEffectState();
  virtual void InitColourIndices();
  int BreathingStep() override;
  int StaticStep() override;
  virtual void ColumnWaveStep();
  virtual void RowWaveStep();
  virtual void SpiralWaveStep();
  virtual void SnakeStep();
  virtual void InitDiagonalRain();
  virtual void DiagonalRainStep();
  virtual void TwinkleStep();
  virtual void InitColumnRain();
  virtual void ColumnRainStep();
  virtual void CustomColoursStep();
  virtual std::uint8_t FindOrderedKey(std::uint8_t led);
  virtual void RingWaveStep();
  virtual void ColumnDriftStep();
  virtual void PresetColourStep();
  virtual void RadarSweepStep();
  virtual void KeyColourCycleStep();

  // Moving fronts and key-reactive modes. OnKeyEvent arrives on the sync thread and takes the
  // effect lock; the others run under it.
  virtual void LightFronts();
  virtual void AdvanceDiagonalFronts();
  virtual void AdvanceHorizontalFronts();
  virtual void OnKeyEvent(int code, int action);
  virtual void DispatchReactiveKey(int position, int action);
  virtual void SeedCornerFronts();
  virtual void CornerBounceStep();
  virtual void StartRipple(int position, int action);
  virtual void ReactiveRippleStep();
  virtual void ReactiveKeyEvent(int position, int action);
  virtual void ReactiveGlowStep();
  virtual void ReactiveAreaKeyEvent(int position, int action);
  virtual int IsNearHeldKey(int column, int row, int position);
  virtual void SeedBottomFronts();
  virtual void BottomBounceStep();
  virtual void GatherBurstStep();
  virtual void StartLineRipple(int position, int action);
  virtual void ReactiveLineStep();

  // Audio-reactive modes. The level buffer and the audio colour are written on the UI thread
  // and taken by the light thread under the audio lock.
  void OnAudioLevels(const std::int32_t* levels, int count) override;
  void OnAudioColours(const std::int32_t* values, int count) override;
  void SetAudioLightSettings(std::uint32_t a, std::uint32_t b, std::uint8_t c) override;
  AudioLightRecord GetAudioLightSettings() override;
  virtual void ResetAudioBuffers();
  virtual void AudioStep();
  virtual void AudioColumnBarsStep();
  virtual void AudioRowBarsStep();
  virtual void AudioSplitBarsStep();
  virtual void AudioRingsStep();
  virtual void AudioColumnPeaksStep();
  virtual void AudioRowPeaksStep();
  virtual void AudioBeatRippleStep();
  virtual void AudioColourStep();

  // What the tests and the page read of the effect state.
  std::uint8_t EffectStep() const { return m_effectStep; }
  std::uint8_t ColourIndex(int led) const;
  std::uint8_t KeyState(int led) const;
  std::uint8_t KeyHeld(int led) const;
  std::uint8_t Front(int front, int column) const;
  std::uint8_t FrontPhase() const { return m_frontPhase; }
  std::uint8_t RainPhase(int led) const;
  std::int32_t BeatSum() const { return m_beatSum; }
  std::int32_t AudioLevel(int band);
  // The effects' random numbers (0 to 32767), from a generator of the page's own.
  void SeedEffectRandom(std::uint32_t seed);

  static constexpr int kAudioBands = 25;
  static constexpr int kAudioColourValues = 6;

 private:
  // Helpers of the steps (KeyboardLightEffects.cpp).
  int EffectRandom();
  void DrawKey(int led, const LightInfoRecord& info);
  void PaintLed(int led, RgbColour colour, std::uint8_t brightness);
  static RgbColour FixedColourOf(const LightInfoRecord& info);
  static RgbColour WheelColour(int index);
  bool FindKeyCell(int position, int& column, int& row) const;
  std::uint8_t FrontUnion(int column) const;
  void SeedFrontsAt(int column, int row);
  void LightKey(int led, bool colourful);
  // Helpers of the audio steps (KeyboardLightAudio.cpp).
  std::array<std::int32_t, 25> TakeAudioLevels();
  AudioLightRecord AudioRecordSnapshot();
  void AudioBarKey(int led, const AudioLightRecord& record, RgbColour wheel, std::uint8_t level);
  void AudioRestKey(int led, const AudioLightRecord& record, RgbColour wheel, std::uint8_t level);
  bool AudioKeyDark(int column, int row, std::uint8_t threshold) const;

  // Effect state of the keyboard's modes, shared by the light thread, the sync thread's key
  // events and the UI thread's mode changes; every access holds m_effectLock. The per-key levels
  // and colour indices and the step counters are the base page's.
  std::recursive_mutex m_effectLock;
  CLightTickCounter m_lightTicks;
  std::minstd_rand m_effectRandom{1};
  std::uint8_t m_frontPhase = 0;
  std::array<std::array<std::uint8_t, 23>, 4> m_fronts{};
  std::array<std::uint8_t, 170> m_keyState{};
  std::array<std::uint8_t, 170> m_keyHeld{};
  std::array<std::uint8_t, 170> m_rainPhase{};
  std::array<std::int32_t, 23> m_peakFlags{};
  std::int32_t m_beatSum = 0;
  // Written by the UI thread, taken by the light thread: guarded by m_audioLock (taken after
  // m_effectLock when both are needed).
  std::mutex m_audioLock;
  std::array<std::int32_t, 25> m_audioLevels{};
  std::array<std::int32_t, 6> m_audioColour{};
  AudioLightRecord m_audioLightShared;
};
