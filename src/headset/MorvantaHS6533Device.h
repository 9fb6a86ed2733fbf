// CMorvantaHS6533Device: the page and driver of the headset built on the 6533 USB audio chip.
// Its small on-board block (21 bytes) carries the lighting state over the command channel; its
// audio settings (microphone and monitor volume and mute, the equaliser with twelve presets and up
// to twenty named custom ones, the voice changer) go through the audio chip configuration library
// (CConfLib) and are kept in the profile. Without the library or the headset's sound card the
// audio controls stay disabled and the page says why.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "device/HeadsetAudioOperations.h"
#include "device/Hs6533Profiledata.h"
#include "device/LightSequencePlayer.h"
#include "device/MorvantaUSBDevice.h"
#include "device/PerLedEffects.h"
#include "device/SyncReader.h"
#include "headset/ConfLib.h"
#include "headset/HeadsetLightFrame.h"

class CMagicControlUI;
class CVoice6533ControlUI;

// What one pass of the headset's light thread did.
enum class HeadsetLightPass {
  kIdle,      // the mode's step is not due yet
  kStep,      // the mode's step ran
  kSequence,  // the light sequence played
};

class CMorvantaHS6533Device : public CMorvantaUSBDevice, public IHeadsetAudioOperations {
 public:
  static constexpr int kConfigBlockSize = 21;
  static constexpr int kValueBufferSize = 1024;
  static constexpr int kValueBufferCount = 5;
  static constexpr int kMaxCustomEq = CHs6533Profiledata::kMaxCustomEq;
  static constexpr int kBandCount = CHs6533Profiledata::kBandCount;
  // Messages to the owner window: the on-board profile index after a block read, the battery
  // byte after a power read.
  static constexpr UINT kProfileIndexMessage = 0xD00;
  static constexpr UINT kBatteryLevelMessage = 0xD01;

  // Why the audio controls are unavailable, or that they are.
  enum class AudioState { NotStarted, NoLibrary, InitFailed, NoCard, Ready };

  explicit CMorvantaHS6533Device(hid::CHidBus* bus = nullptr);
  ~CMorvantaHS6533Device() override;

  static DuiLib::CControlUI* CreateMorvantaHS6533Device();
  // The band gains of preset 1-12; an empty list for any other number.
  static std::vector<int> PresetGains(int preset);

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  int InitDevice() override;
  int ApplyProfileLighting() override;
  void OnDeviceOpened() override;
  void OnDeviceSync() override;
  // Paints the light buttons and sends the LEDs' colours as the twelve light output reports on
  // the command channel, only while host light control is on. Results are not checked.
  void SendLiveColours() override;
  void ReadPowerStatus() override;
  int LoadDeviceProfile() override;
  void RefreshPanel() override;
  void RestoreDefaultProfile() override;
  int WriteConfigBlock(int profile, int currentProfile, int flag, int screenWidth, int screenHeight) override;
  void LoadNameLists() override;
  void BuildProfilePath() override;
  CDuiString GetDeviceProfilePath() override;

  // The on-board block: read it (the profile index is returned), and the block as kept.
  int ReadConfigBlock();
  const std::array<std::uint8_t, kConfigBlockSize>& ConfigBlock() const { return m_block; }
  const std::array<std::uint8_t, kConfigBlockSize>& PreviousConfigBlock() const { return m_previousBlock; }

  void BuildPanel();
  // The audio start: load the library, start it, list its devices, find the endpoints, reset the
  // chip's defaults and read the state back.
  void InitAudio();
  void ReadBackAudio();
  AudioState GetAudioState() const { return m_audioState; }
  // Where the binding is (tests give their own); the program's one by default.
  void SetConfLib(CConfLib* lib) { m_conf = lib != nullptr ? lib : &CConfLib::Instance(); }

  // Audio operations of the main window.
  void ToggleMagicVoice() override;
  void SelectMagicVoice(int n) override;
  void ToggleMicMute() override;
  void SetMicVolume() override;
  void ToggleMonitorMute() override;
  void SetMonitorVolume() override;
  void SetEqBand(int band) override;
  void ApplyEqPreset(int n) override;
  void ApplyCustomEq() override;
  int SaveCustomEq() override;
  void DeleteCustomEq() override;
  bool LastSaveRefusedFull() const override { return m_lastSaveFull; }

  // --- Light effects (HeadsetLightEffects.cpp) ---------------------------------------------------
  // The light thread computes the LEDs' colours; SendLiveColours (the entry's poll timer, on the
  // UI thread) sends them. The thread touches no control.
  static constexpr DWORD kLightStopWaitMs = 1000;
  // Starts the light thread (a running one is stopped first).
  void StartLightThread();
  void StopLightThread();
  // The light mode (the mode index of block byte 1) and speed index (byte 3, 0..4) the light
  // thread renders. The page sets them whenever its block changes; the thread reads a copy.
  void SetLightState(std::uint8_t mode, std::uint8_t speed);
  // One pass of the light thread: the pass count grows by one; the mode's step runs when the
  // count reaches the speed's threshold (8, 6, 4, 2, 1 passes); the sequence modes play on every
  // pass; the per-LED effects are rendered after every pass.
  HeadsetLightPass LightPass();
  int WaveStep();
  int TrailStep();
  int MirrorTrailStep();
  // Every LED of the colour list whose ring entry is set gets the full fading level (not only
  // the first nine ring positions, as the base form does).
  void MarkLitKeys() override;

  // --- Sync interface (HeadsetSync.cpp) ----------------------------------------------------------
  static constexpr std::uint16_t kSyncResync = 0x0401;
  static constexpr UINT kDeviceSyncDelayMs = 500;
  static constexpr DWORD kSyncStopWaitMs = 1000;
  void StartSyncThread(int kind) override;
  void StopSyncThread(int kind) override;
  bool IsSyncThreadRunning() const { return m_syncReader.Running(); }
  std::uint32_t SyncEventCount() const { return m_syncReader.EventCount(); }

  const HeadsetAudioSettings& AudioSettings() const { return m_audio; }
  const std::vector<int>& EqBands() const { return m_eqBands; }
  const std::vector<CDuiString>& CustomEqNames() const { return m_customEqNames; }
  int IsMicMuted() const { return m_micMuted; }
  int IsMonitorMuted() const { return m_monitorMuted; }
  CHs6533Profiledata& Profile() { return m_profile; }
  CMagicControlUI* MagicPanel() const { return m_magicPanel; }
  CVoice6533ControlUI* VoicePanel() const { return m_voicePanel; }

 private:
  CBasicProfiledata* PageProfile() override { return &m_profile; }
  // Property calls on the endpoints with the page's value buffers.
  int SetInt(ConfLibDevice& endpoint, const wchar_t* name, std::int32_t value, const std::int32_t* args = nullptr,
             int argCount = 0);
  int SetFloat(ConfLibDevice& endpoint, const wchar_t* name, float value, std::int32_t channel);
  // 0 and the answer's number on success.
  int GetNumber(ConfLibDevice& endpoint, const wchar_t* name, double* value, const std::int32_t* args = nullptr,
                int argCount = 0);
  bool AudioReady() const { return m_audioState == AudioState::Ready; }
  void ResetChipDefaults();
  void ShowAudioState();
  // Writes the ten gains to the chip, with the equaliser on.
  void WriteEqToChip(const std::vector<int>& gains);
  void ShowBands(const std::vector<int>& gains);
  std::vector<int> SliderBands();
  // Stores the eight settings and saves the profile.
  void StoreAndSave();
  bool ToggleMute(int& flag, const wchar_t* property, std::int32_t& select, bool monitor);
  // The light thread's copy of the block's mode and speed, taken from the block.
  void PublishLightState();
  // On the sync reader's thread: a re-read request goes to the UI thread, other codes are ignored.
  void HandleSyncEvent(std::uint16_t code);

  CHs6533Profiledata m_profile;
  HeadsetAudioSettings m_audio;
  std::array<std::uint8_t, kConfigBlockSize> m_block{};
  CHeadsetLightFrame m_lightFrame;
  std::array<std::uint8_t, kConfigBlockSize> m_previousBlock{};
  std::vector<int> m_eqBands;
  std::vector<CDuiString> m_customEqNames;
  std::vector<std::vector<std::uint8_t>> m_valueBuffers;
  int m_micMuted = 0;
  int m_monitorMuted = 0;
  CMagicControlUI* m_magicPanel = nullptr;
  CVoice6533ControlUI* m_voicePanel = nullptr;
  CConfLib* m_conf = &CConfLib::Instance();
  AudioState m_audioState = AudioState::NotStarted;
  bool m_audioStarted = false;
  bool m_lastSaveFull = false;

  // Light effects: the mode and speed the thread renders (under m_lightStateLock), the thread,
  // its pass count and step state (under m_effectLock), the sequence player and per-LED passes.
  std::mutex m_lightStateLock;
  std::uint8_t m_lightMode = 0;
  std::uint8_t m_lightSpeed = 0;
  std::recursive_mutex m_effectLock;
  std::uint32_t m_passCount = 0;
  std::uint8_t m_trailCalls = 0;
  CSyncReader m_syncReader;
};
