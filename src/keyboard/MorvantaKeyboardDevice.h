// CMorvantaKeyboardDevice: the keyboard's page. Besides the base device page's operations it owns
// the keyboard's PC-rendered light effects (KeyboardLight*.cpp): one step routine per light mode
// that renders every LED into the per-LED colour list, the moving fronts and key-reactive modes
// fed by the sync interface's key events, and the audio-reactive modes fed by the main window;
// and the keyboard's 160 x 96 screen (KeyboardScreen*.cpp): its editor window, the frames of its
// two animation slots, their upload, and pictures and animations in and out.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "device/LightTickCounter.h"
#include "device/MorvantaUSBDevice.h"
#include "device/ScreenPage.h"
#include "keyboard/ScreenFrame.h"

class CScreenFrameStore;
class ScreenWnd;
namespace DuiLib {
class CScreenViewControlUI;
class CContainerUI;
}

// What one pass of the light thread did.
enum class KeyboardLightPass {
  kIdle,      // the mode's step is not due yet
  kStep,      // the mode's step ran
  kSequence,  // modes 0, 28 and above 30: the light sequence plays on every pass
};

class CMorvantaKeyboardDevice : public CMorvantaUSBDevice, public IScreenPage {
 public:
  explicit CMorvantaKeyboardDevice(hid::CHidBus* bus = nullptr);

  static DuiLib::CControlUI* CreateMorvantaKeyboardDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  // A sync interface that arrives again replaces the open channel of its link.
  bool ReplacesOpenSyncChannel() const override { return true; }

  // ---- screen: begin (KeyboardScreen*.cpp) ----
  ~CMorvantaKeyboardDevice() override;
  IScreenPage* ScreenPage() override { return this; }
  void DoEvent(DuiLib::TEventUI& event) override;

  void CreateScreenWindow(HWND parent, int dpi) override;
  void DestroyScreenWindow() override;
  HWND GetScreenWindow() const override;
  void PlaceScreenWindow() override;
  void ShowLoadingTip(bool show) override;
  void ShowUploadingTip(bool show) override;
  void ReloadScreenFrames() override;
  void ResetUndo() override;
  void ShowScreenFramePage() override;
  void SelectScreenFunctionPage(int page) override;
  void SelectFrame(int index) override;
  void AddFrame() override;
  int DeleteFrame() override;
  void DeleteAllFrames() override;
  void SaveCurrentFrame() override;
  void SaveAllFrames() override;
  void OnScreenSlotSelected() override;
  void SelectScreenTool() override;
  void SelectPixelSize() override;
  void UndoFrameEdit() override;
  void ClearFrame() override;
  void ClearAllFrames() override;
  void InvertFrame() override;
  void InvertAllFrames() override;
  void SetScreenPixel(int on, LPARAM position) override;
  void CopyEditorToFrame() override;
  void EnableScreenUndo() override;
  std::uint32_t GetPenColour() override;
  void SetPenColour(std::uint32_t argb) override;
  std::uint32_t GetBackgroundColour() override;
  void SetBackgroundColour(std::uint32_t argb);
  void ApplyBackgroundColour(std::uint32_t argb) override;
  int GetFrameInterval() override;
  void SetFrameInterval(int ms) override;
  int UploadCurrentFrame() override;
  int UploadAllFrames() override;
  int GetFrameLimit() const override { return m_maxFrames; }
  void DumpFramesHex() override;
  int ImportImage(const CDuiString& path) override;
  int ImportVideo(const CDuiString& path) override;
  int ExportImage(const CDuiString& path) override;
  int ExportVideo(const CDuiString& path) override;

  // The connect sequence hands the device's frame limit (information block byte 35) here; the
  // budget of the current slot is worked out from it and the editor shown again if it exists.
  void OnScreenConnect(int maxFrames);
  // Loads a slot on the calling thread and hands the frames to the UI thread; a load that a
  // newer one replaced is dropped.
  void LoadScreenFrames(unsigned generation, int slot);
  // Takes the frames of the newest load (UI thread); false when none is waiting.
  bool ApplyLoadedFrames();
  // Waits for the loading worker.
  void WaitForFrameLoad();
  void SetFrameCountLabel(int count);
  // Copies frame index into the editor, without selection or undo changes.
  void ShowFrameInEditor(int index);

  int GetScreenSlot() const { return m_screenSlot; }
  int GetFrameCount() const { return m_frameCount; }
  int GetCurrentFrame() const { return m_currentFrame; }
  void SetCurrentFrame(int index) { m_currentFrame = index; }
  int GetFrameBudget() const { return m_frameBudget; }
  ScreenWnd* GetScreenEditor() const { return m_screenWnd.get(); }
  DuiLib::CScreenViewControlUI* FrameThumbnail(int index);
  CScreenFrameStore& FrameStore();
  // The configuration block bytes an upload sets (33 slot to play, 34 and 46 the frame counts),
  // which the configuration block written next carries.
  const std::uint8_t* ScreenConfigBytes() const { return m_screenConfig; }

 private:
  DuiLib::CContainerUI* FrameContainer();
  DuiLib::CControlUI* ScreenControl(DuiLib::CControlUI*& cache, const wchar_t* name);
  DuiLib::CScreenViewControlUI* MakeThumbnail(int index, const ScreenFrame& frame);
  void RemoveThumbnails();
  void RepaintEditor();
  void CopyFrameToEditor(const ScreenFrame& frame);
  void ShowTip(bool show, const wchar_t* textId);
  void CopyPictureToEditor(const void* picture);
  int SendScreenImage(const std::vector<std::uint8_t>& image, bool longWait);

  std::unique_ptr<CScreenFrameStore> m_frameStore;
  std::unique_ptr<ScreenWnd> m_screenWnd;
  std::thread m_frameLoader;
  int m_screenSlot = 0;
  int m_frameCount = 1;
  int m_currentFrame = 0;
  int m_maxFrames = 0;
  int m_frameBudget = 0;
  int m_frameInterval = 100;
  std::uint8_t m_screenConfig[48] = {};
  std::atomic<unsigned> m_loadGeneration{0};
  std::mutex m_loadLock;
  std::vector<ScreenFrame> m_loadedFrames;
  unsigned m_loadedGeneration = 0;
  bool m_loadReady = false;
  DuiLib::CControlUI* m_frameTab = nullptr;
  DuiLib::CControlUI* m_frameCountLabel = nullptr;
  DuiLib::CControlUI* m_uploadingTip = nullptr;
  DuiLib::CControlUI* m_slotCombo = nullptr;
  DuiLib::CControlUI* m_screenSwitch = nullptr;
  DuiLib::CControlUI* m_frameOption = nullptr;
  DuiLib::CControlUI* m_uploadingOption = nullptr;
  DuiLib::CControlUI* m_toolCombo = nullptr;
  DuiLib::CControlUI* m_pixelSizeCombo = nullptr;
  DuiLib::CControlUI* m_undoBtn = nullptr;
  DuiLib::CControlUI* m_intervalEdit = nullptr;
  // ---- screen: end ----

 public:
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
