// CMorvantaKeyboardDevice: the keyboard's page and the driver of one keyboard. Once its command
// channel is open it reads the keyboard out (device information, key code and LED tables), maps
// the picture's key positions to the keyboard's key slots and LEDs, loads the profile, reads the
// on-board configuration block of the current profile, fills its panels and writes the block
// back with the PC clock. It also owns the keyboard's PC-rendered light effects
// (KeyboardLight*.cpp): one step routine per light mode that renders every LED into the per-LED
// colour list, the moving fronts and key-reactive modes fed by the sync interface's key events,
// and the audio-reactive modes fed by the main window;
// and the keyboard's 160 x 96 screen (KeyboardScreen*.cpp): its editor window, the frames of its
// two animation slots, their upload, and pictures and animations in and out.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "device/JsonMacroFileStore.h"
#include "device/KeyboardProfiledata.h"
#include "device/LightSequencePlayer.h"
#include "device/LightTickCounter.h"
#include "device/MorvantaUSBDevice.h"
#include "device/PerLedEffects.h"
#include "device/ScreenPage.h"
#include "device/SyncReader.h"
#include "keyboard/KeyboardConfigBlock.h"
#include "keyboard/KeyboardKeyLayout.h"
#include "keyboard/ScreenFrame.h"

class CScreenFrameStore;
class CScreenMediaModule;
class ScreenWnd;
namespace DuiLib {
class CScreenViewControlUI;
class CContainerUI;
}

class CKeySetControlUI;

// What one pass of the light thread did.
enum class KeyboardLightPass {
  kIdle,      // the mode's step is not due yet
  kStep,      // the mode's step ran
  kSequence,  // modes 0, 28 and above 30: the light sequence plays on every pass
};

class CMorvantaKeyboardDevice : public CMorvantaUSBDevice, public IScreenPage {
 public:
  explicit CMorvantaKeyboardDevice(hid::CHidBus* bus = nullptr);
  ~CMorvantaKeyboardDevice() override;

  static DuiLib::CControlUI* CreateMorvantaKeyboardDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // --- Page: panels, connect sequence, profile --------------------------------------------------
  // The most LEDs (key slots) the page's 512-byte key tables hold.
  static constexpr int kMaxLeds = 512 / 3;
  static constexpr std::uint8_t kNoSlot = 255;

  int InitDevice() override;
  virtual int BuildPanel();
  void OnDeviceOpened() override;
  void OnDeviceSync() override;
  bool IsReceiverLinkUp() override;
  int LoadDeviceProfile() override;
  void RefreshPanel() override;
  void RestoreDefaultProfile() override;
  int ApplyProfileLighting() override;
  void SendLiveColours() override;
  void LoadNameLists() override;
  void SwitchFunctionTab(int tab) override;
  void BuildProfilePath() override;
  CDuiString GetDeviceProfilePath() override;

  // The device information and the key tables, then the key maps. False when the channel is
  // closed or the keyboard reports more LEDs than the tables hold (the maps then stay as they were).
  bool ReadDeviceInfo();
  void BuildKeyMaps();
  // Device key slot and LED of a picture position, kNoSlot for none.
  std::uint8_t KeySlotOf(int position) const;
  std::uint8_t KeyLedOf(int position) const;

  // The three system settings words: Repeat | RepeatDelay << 16, Key6Flag | PollingRate << 16,
  // WFlag | WinFlag << 16; stored in the profile too.
  void SetSystemSettings(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  KeyboardSystemSettings GetSystemSettings() const { return m_systemSettings; }
  // The interval in the page and the profile, 60 to 65535 ms; the profile is saved and the edit
  // shows it.
  int GetFrameInterval() const { return m_frameInterval; }
  void SetFrameInterval(int milliseconds) override;
  static constexpr int kMinFrameIntervalMs = 60;
  static constexpr int kMaxFrameIntervalMs = 65535;

  CKeyboardProfiledata& Profile() { return m_profile; }
  const std::vector<int>& DeviceModeCodes() const { return m_deviceModeCodes; }
  const std::vector<CDuiString>& DefaultLightNames() const { return m_defaultLightNames; }
  const std::vector<CDuiString>& AreaLightNames() const { return m_areaLightNames; }
  const std::vector<CDuiString>& CustomLightNames() const { return m_customLightNames; }
  const std::vector<CDuiString>& MacroNames() const { return m_macroNames; }
  const DeviceInfoBlock& DeviceInfo() const { return m_deviceInfo; }
  int GetFrameBudget() const { return m_frameBudget; }
  int GetMaxFrames() const { return m_maxFrames; }
  int GetScreenSlot() const { return m_screenSlot; }
  // The event the sync thread leaves for the next sync pass; 0x0402: the keyboard switched its
  // on-board profile.
  static constexpr std::uint32_t kSyncProfileSwitched = 0x0402;
  void SetSyncFlag(std::uint32_t event) { m_syncFlag = event; }
  std::uint32_t GetSyncFlag() const { return m_syncFlag.load(); }

  // --- Page: on-board configuration block -------------------------------------------------------
  // Reads the current on-board profile's block into the light state, the light record, the
  // system settings, the frame interval and the profile. 1 when read; 0 when the channel is
  // closed or a read failed, and then nothing changed.
  int ReadConfigBlock(int& profile);
  // Writes a block built from the last block read, the profile and the PC clock at offset
  // profile x 50, byte 0 := value. 1 when the keyboard took it, 0 when the channel is closed,
  // else the failed command's result. The last three arguments are not used.
  int WriteConfigBlock(int profile, int value, int flag, int screenWidth, int screenHeight) override;
  const KeyboardConfigBlock& ConfigBlockCopy() const { return m_configBlock; }
  KeyboardConfigBlock& ConfigBlockCopy() { return m_configBlock; }
  const KeyboardLightState& LightState() const { return m_lightState; }
  int ReportedFrameCount() const { return m_reportedFrameCount; }
  // Where the clock of written blocks comes from: local time unless a test sets another.
  void SetClockSource(std::function<std::tm()> clock) { m_clock = std::move(clock); }

  // --- Key assignments and key labels (KeyboardKeys.cpp) ---------------------------------------
  // The key lists hold one record per picture position; a list read from a profile may be
  // shorter than the picture, and every loop stops at its end.
  static constexpr int kUploadedKeyPositions = 126;
  int UploadKeyAssignments(int page, const std::vector<KeyAssignRecord>& keys) override;
  int UploadStoredKeyAssignments(int page) override;
  void SelectKey(int position) override;
  void SetSelectedKeyAssignment(const KeyAssignRecord& record) override;
  bool RevertSelectedKeyAssignment(KeyAssignRecord& now) override;
  void MarkChangedKeys() override;
  void ClearChangedKeyMarks() override;
  void RefreshKeyLabels() override;
  // The second key layer (command 0x27): a key picked with SelectSecondKey takes the panel's
  // edits into the second-layer list until a key of the first layer is picked again. The list
  // starts from the keys' defaults the first time a second-layer key is picked.
  int UploadSecondKeyTable(int page, const std::vector<KeyAssignRecord>& keys) override;
  int UploadStoredSecondKeyTable(int page) override;
  void SelectSecondKey(int position) override;
  const std::vector<KeyAssignRecord>& GetSecondLayerKeys() const { return m_secondLayerKeys; }
  void UpdateKeyLabel(int position, const CDuiString& text);
  // The text a key's assignment shows in its button's tooltip; empty for none.
  CDuiString KeyLabelText(const KeyAction& action);

  // --- Threads (KeyboardThreads.cpp) ----------------------------------------------------------
  // The light thread renders the PC-driven light modes: every millisecond it counts the tick and
  // runs the current mode's step when due. Starting it again restarts it; stopping joins it.
  virtual void StartLightThread();
  virtual void StopLightThread();
  // Stops the light thread and both sync readers. The destructor does; a class derived from this
  // page calls it first in its own destructor, so that no thread calls into a half-destroyed page.
  void StopThreads();
  // One pass of the light thread: nothing while the command channel is closed or the keyboard
  // follows the synchronised lighting; else the current mode's step when it is due.
  KeyboardLightPass RunLightThreadPass();
  // How long the light thread waits before its next pass.
  DWORD LightPassWaitMs() const;
  // Besides the light control, the custom-colour mode keeps the thread rendering: its LED list
  // is the colours the editor stores.
  bool LightOutputUsed() const override;
  // The readers of the cable's and the receiver's sync interface.
  void StartSyncThread(int kind) override;
  void StopSyncThread(int kind) override;
  bool IsSyncThreadRunning(int kind) const;
  // Event codes the reader of that kind has handled since it started.
  std::uint32_t SyncEventCount(int kind) const { return ReaderOf(kind).EventCount(); }
  // What a reader does with one event code; it runs on the reader's thread and touches no
  // control: re-read requests arm the entry's sync timer, key events go to the reactive
  // effects, profile switches are kept for the UI thread.
  void HandleSyncEvent(std::uint16_t code);
  // Classes 0x10 and 0x11 while the command channel is open: the keyboard's new on-board
  // profile (and for 0x11 its stage) is kept and the panel refresh requested. Any thread.
  void OnKeyboardProfileEvent(std::uint16_t code);
  // On the UI thread (the entry's refresh timer): the kept profile switch reaches the light state
  // and the block copy, then the panels show it.
  void OnEntryRefresh() override;
  void ApplyProfileEvent();
  std::uint32_t IgnoredSyncReports() const { return m_ignoredSyncReports.load(); }

  // --- System settings (KeyboardSystemSettings.cpp) -------------------------------------------
  // The system page's controls, found by name on first use. The selections raise no events.
  virtual void SelectPollingRate(int index);
  virtual void SetWinLockOption(bool on);
  bool IsWinLockOption();
  virtual void SetWFlagOption(bool on);
  bool IsWFlagOption();
  virtual void SetSixKeyOption(bool on);
  bool IsSixKeyOption();
  virtual void SetRepeatRate(int rate);
  int GetRepeatRate();
  virtual void SelectRepeatDelay(int index);
  void ShowRepeatDelay(int index);
  void ClearRepeatInput() override;
  SystemApply OnSystemControl(SystemControl control, int index) override;
  virtual void SetRepeatInputTip();

  // --- Custom per-key colours (KeyboardCustomColours.cpp) --------------------------------------
  // The colour list (per key position) holds the current custom group; the keyboard keeps each
  // group in its custom colour memory, 3 bytes per LED at group x 512.
  void PaintCustomKey(int position) override;
  void SelectCustomGroup(int group) override;
  void FillCustomColours(bool lit) override;
  void ReloadCustomColours() override;
  void RestoreCustomColours() override;
  // The current group from the keyboard into the list and the profile. False when the read failed
  // (nothing changed).
  virtual bool ReadCustomColoursFromDevice();
  virtual void ReadCustomColours() { ReadCustomColoursFromDevice(); }
  // Mode 19 only: the list to the keyboard. The result of the write, 0 when nothing was sent.
  int WriteCustomColours();
  virtual void LoadCustomGroupColours();

 protected:
  // A sync interface that arrives again replaces the open channel of its link.
  bool ReplacesOpenSyncChannel() const override { return true; }

  // ---- screen: begin (KeyboardScreen*.cpp) ----
 public:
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
  int ReadFrameIntervalEdit() override;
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

  int GetFrameCount() const { return m_frameCount; }
  int GetCurrentFrame() const { return m_currentFrame; }
  void SetCurrentFrame(int index) { m_currentFrame = index; }
  ScreenWnd* GetScreenEditor() const { return m_screenWnd.get(); }
  // The picture and video module the imports and exports load (the program's by default).
  void SetScreenMediaModule(CScreenMediaModule* module) { m_screenMedia = module; }
  DuiLib::CScreenViewControlUI* FrameThumbnail(int index);
  CScreenFrameStore& FrameStore();
  // The configuration block bytes an upload sets (33 slot to play, 34 and 46 the frame counts),
  // which the configuration block written next carries.
  const std::uint8_t* ScreenConfigBytes() const { return m_configBlock.bytes.data(); }

 private:
  DuiLib::CContainerUI* FrameContainer();
  DuiLib::CControlUI* ScreenControl(DuiLib::CControlUI*& cache, const wchar_t* name);
  DuiLib::CScreenViewControlUI* MakeThumbnail(int index, const ScreenFrame& frame);
  void RemoveThumbnails();
  void RepaintEditor();
  void CopyFrameToEditor(const ScreenFrame& frame);
  void ShowTip(bool show, const wchar_t* textId);
  // picture: packed RGB of the screen's size.
  void CopyPictureToEditor(const void* picture);
  // The loaded media module, or null (and a trace) when it cannot be loaded.
  CScreenMediaModule* ScreenMedia();
  int SendScreenImage(const std::vector<std::uint8_t>& image, bool longWait);
  // Joins the screen's workers and destroys the editor (at the page's end).
  void ReleaseScreen();

  std::unique_ptr<CScreenFrameStore> m_frameStore;
  std::unique_ptr<ScreenWnd> m_screenWnd;
  CScreenMediaModule* m_screenMedia = nullptr;
  std::thread m_frameLoader;
  int m_frameCount = 1;
  int m_currentFrame = 0;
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

  // Custom lighting over the modes is the base page's: the light sequence of the profile's
  // light-effect file plays in modes 0, 28 and above 30; the per-LED effects of the profile's
  // "LightList" are drawn over whatever the pass drew.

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
  // True while the keyboard is connected, its light output is used and not synchronised, and
  // its light mode is one of the audio modes (29, 30).
  bool NeedsAudioFrames() const override;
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

  // --- Macros (KeyboardMacros.cpp) -----------------------------------------------------------
  // Binds the page's macro editor "MacroControlItem" to the device data folder and loads its
  // library.
  void BindMacroPanel();
  CMacroControlUI* GetMacroPanel() override;
  // The library indexes the current keys use, each once, in key order.
  std::vector<int> GetMacroList() override;
  // Packs those macros into the device's macro memory (command 0x15): 0 sent or nothing to send,
  // k > 0 the image is k events too large (nothing sent), MacroUploadResult codes below 0.
  int UploadMacros(const std::vector<int>& macros) override;
  // Keys bound to a macro that no longer exists take their default action.
  void RepairMacroKeys() override;
  // The current key list; setting it also writes it into the profile.
  std::vector<KeyAssignRecord> GetKeyAssignments() override;
  void SetKeyAssignments(const std::vector<KeyAssignRecord>& keys) override;

 private:
  CMacroControlUI* m_macroPanel = nullptr;
  CJsonMacroFileStore m_macroFiles;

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
  // Used by the light thread only (the sequence) and under m_ledRecordLock (the per-LED passes).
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

 protected:
  // A new light mode (or mode 19 again) starts: the effects' start states.
  virtual void BeginLightMode(std::uint8_t mode, std::uint8_t previousMode, bool fromDevice);

 private:
  CBasicProfiledata* PageProfile() override { return &m_profile; }
  void BindKeyButtons(DuiLib::CControlUI* container);
  DuiLib::CControlUI* FindKeyPanel();
  void UpdateFrameBudget();
  std::uint8_t DeviceModeOf(std::uint8_t modeIndex) const;
  std::tm Now() const;

  CKeyboardProfiledata m_profile;
  std::vector<KeyAssignRecord> m_keyList;
  // Staged and not yet sent edits: per position, the record it held before the first of them.
  std::map<int, KeyAssignRecord> m_unsentKeyEdits;
  CKeySetControlUI* m_keySetPanel = nullptr;
  std::vector<KeyAssignRecord> m_secondProfileKeys;
  std::vector<KeyAssignRecord> m_secondLayerKeys;
  bool m_editingSecondLayer = false;
  // Marks the key buttons for the key picked in a list and shows its record on the key-set panel.
  void ShowKeySelection(const std::vector<KeyAssignRecord>& list, int position);
  std::map<int, KeyAssignRecord> m_unsentSecondEdits;
  std::vector<std::uint32_t> m_keyValues;
  KeyboardSystemSettings m_systemSettings;
  int m_frameInterval = 0;
  KeyboardLightState m_lightState;
  KeyboardLightState m_previousLightState;
  KeyboardConfigBlock m_configBlock;
  std::array<std::uint8_t, 512> m_keyCodeTable{};
  std::array<std::uint8_t, 512> m_keyLedTable{};
  int m_reportedFrameCount = 0;
  int m_screenSlot = 0;
  int m_maxFrames = 0;
  int m_frameBudget = 0;
  DuiLib::CControlUI* m_frameIntervalEdit = nullptr;
  // Live colours wait after a failed send until this tick instead of stopping the UI thread.
  std::uint64_t m_liveColoursResume = 0;
  std::function<std::tm()> m_clock;
  std::atomic<std::uint32_t> m_syncFlag{0};

  // Threads.
  DWORD LightThreadStep();
  CSyncReader& ReaderOf(int kind);
  const CSyncReader& ReaderOf(int kind) const;
  CSyncReader m_cableReader;
  CSyncReader m_receiverReader;
  std::atomic<std::uint32_t> m_ignoredSyncReports{0};
  // A profile switch a reader saw, waiting for the UI thread: profile | stage << 8 | 1 << 16
  // when the stage came too, kNoProfileEvent for none.
  static constexpr std::uint32_t kNoProfileEvent = 0xFFFFFFFFu;
  std::atomic<std::uint32_t> m_pendingProfileEvent{kNoProfileEvent};

  // System page controls, cached once found.
  DuiLib::CControlUI* FindSystemControl(DuiLib::CControlUI*& cache, const wchar_t* name);
  DuiLib::CControlUI* m_pollingRateOptions[4] = {};
  DuiLib::CControlUI* m_repeatDelayOptions[4] = {};
  DuiLib::CControlUI* m_winLockOption = nullptr;
  DuiLib::CControlUI* m_wFlagOption = nullptr;
  DuiLib::CControlUI* m_sixKeyOption = nullptr;
  DuiLib::CControlUI* m_repeatRateSlider = nullptr;
  DuiLib::CControlUI* m_repeatDelayLabel = nullptr;
  DuiLib::CControlUI* m_repeatInput = nullptr;

  // Custom colours.
  std::array<std::uint8_t, 512> BuildCustomColourBlock() const;
  int CurrentCustomGroup() const;
  int CustomLedCount() const;
  std::vector<CustomLightColour> ColourListOf() const;
  void SetColourList(const std::vector<CustomLightColour>& colours);
  void WriteProfileColoursToKeyboard();
};
