// CMorvantaMouseDevice: the mouse's page and the driver of one mouse (on its cable, or through
// its 2.4 GHz receiver). At connect it reads the device information and the default key code
// table, loads the profile, reads the on-board configuration block and starts its light thread.
// It shows and edits the five DPI stages (MouseDpiStages.cpp), reads and writes the
// configuration block (MouseConfig.cpp) and renders the mouse's light modes on the PC
// (MouseLightEffects.cpp).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "device/JsonMacroFileStore.h"
#include "device/LightSequencePlayer.h"
#include "device/LightTickCounter.h"
#include "device/MacroImage.h"
#include "device/MorvantaUSBDevice.h"
#include "device/MouseProfiledata.h"
#include "device/PerLedEffects.h"
#include "device/SyncReader.h"
#include "mouse/MouseConfigBlock.h"
#include "mouse/MouseDpiRule.h"
#include "platform/Sync.h"

class CMacroControlUI;
class CShootControlUI;

// What one pass of a mouse or pad light thread did.
enum class MouseLightPass {
  kIdle,      // the mode's step is not due yet
  kStep,      // the mode's step ran
  kSequence,  // the light sequence played
};

// A row of the mouse's standard key table: the key code table entry of one standard key.
struct StandardMouseKey {
  std::uint8_t type = 0;
  std::uint8_t param = 0;
  std::uint8_t code = 0;
  const wchar_t* name = nullptr;
};

class CMorvantaMouseDevice : public CMorvantaUSBDevice {
 public:
  static constexpr int kDpiStageCount = 5;
  static constexpr int kStandardKeyCount = 11;
  static constexpr int kKeyTableBytes = 512;
  static constexpr int kNoKeySlot = 170;

  explicit CMorvantaMouseDevice(hid::CHidBus* bus = nullptr);
  ~CMorvantaMouseDevice() override;

  static DuiLib::CControlUI* CreateMorvantaMouseDevice();
  static const std::array<StandardMouseKey, kStandardKeyCount>& StandardMouseKeyTable();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  // A sync interface that arrives again replaces the open channel of its link.
  bool ReplacesOpenSyncChannel() const override { return true; }

  // --- Page and connect sequence ---------------------------------------------------------------
  int InitDevice() override;
  virtual void BuildPanel();
  void OnDeviceOpened() override;
  void OnDeviceSync() override;
  // Reads the information block and the default key code table; false where a step failed.
  bool ReadDeviceInfo();
  void MapStandardKeys();
  int LoadDeviceProfile() override;
  void RestoreDefaultProfile() override;
  void BuildProfilePath() override;
  CDuiString GetDeviceProfilePath() override;
  int ApplyProfileLighting() override;
  void RefreshPanel() override;
  void LoadNameLists() override;
  void SendLiveColours() override;
  void SwitchFunctionTab(int tab) override;
  // Reads the 6-byte power status (command 0x1A); byte 3 then tells whether the mouse answers
  // through its receiver. The power widget shows it and the owner window hears the battery byte.
  void ReadPowerStatus() override;
  std::array<std::uint8_t, 6> PowerStatus() const { return m_powerStatus; }
  void ClearKeyEffects() override;

  // The key list and downloads (MouseKeys.cpp).
  // The key-settings list (MouseKeyList.cpp): one row per key with the key's name and the text
  // of its assignment in the current language, the same two texts in the key button's tooltip,
  // and the logo button's tooltip naming the light mode.
  void RefreshKeySettingsList() override;
  void SetKeyRowText(int key, const CDuiString& text);
  void RefreshLogoToolTip();
  // The text of an assignment in the current language; empty where the list shows none.
  CDuiString KeySettingText(const KeyAction& action);
  // Binds the key-assignment panel's controls for a mouse, with the macro names it offers.
  void BindKeySetPanel();
  // The macro editor of the page (MouseMacros.cpp): bound to the device folder's macro library,
  // so that the main window's macro commands reach a mouse as they reach a keyboard.
  void BindMacroPanel();
  CMacroControlUI* GetMacroPanel() override;
  std::vector<KeyAssignRecord> GetKeyAssignments() override;
  void SetKeyAssignments(const std::vector<KeyAssignRecord>& keys) override;
  void SetSelectedKeyAssignment(const KeyAssignRecord& record) override;
  void SelectKey(int key) override;
  void MarkChangedKeys() override;
  void ClearChangedKeyMarks() override;
  std::vector<int> GetMacroList() override;
  void RepairMacroKeys() override;
  // 1 sent; 0 when the channel is closed, the receiver link was lost or the info block could
  // not be read; the command result when the key table write failed.
  int UploadKeyAssignments(int page, const std::vector<KeyAssignRecord>& keys) override;
  int UploadStoredKeyAssignments(int page) override;
  int UploadMacros(const std::vector<int>& macros) override;
  // The recoil data of the four guns (command 0x17). 0 sent; k > 0 the image is k 4-byte events
  // too large for the device; a MacroUploadResult below 0 when it could not be sent.
  virtual int UploadShootData();
  // The recoil image of the four guns' "Events" arrays, checked against the device's capacity.
  MacroImageBuild BuildShootImage();
  // --- Windows-side settings and the settings tab (MouseSystemSettings.cpp) --------------------
  // The controls read as 0 when the skin lacks them. The settings are kept in the profile and
  // the polling rate is written to the mouse; nothing is changed on the desktop.
  void SelectSettingsTab(int tab) override;
  void SelectPollingRate(int index);
  int GetPointerSpeed();
  int GetPointerPrecision();
  void SetScrollSettings(int pageScroll, int lines);
  int IsPageScroll();
  int GetScrollLines();
  int GetDoubleClickSpeed();
  int GetDoubleClickSpeedMax();
  // Keeps the three words in the page and in the profile data (not saved, nothing sent).
  void SetSystemSettings(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  MouseSystemSettings GetSystemSettings() const { return m_systemSettings; }
  SystemApply OnSystemControl(SystemControl control, int index) override;
  // The stored settings shown in their controls (no events).
  void ShowSystemSettings();

  // --- DPI stages --------------------------------------------------------------------------------
  std::vector<DpiStageRecord> GetDpiStages() const { return m_dpiStages; }
  void SetDpiStages(const std::vector<DpiStageRecord>& stages);
  void SelectDpiStage(int stage);
  int IsDpiStageEnabled(int stage);
  void SetDpiStageEnabled(int stage, int flag);
  int GetDpiSliderValue(int stage);
  void SetDpiStageValue(int stage, int reg);
  int DpiToRegister(int stage);
  std::uint32_t GetDpiStageColour(int stage);
  void SetDpiStageColour(int stage, std::uint32_t argb);
  bool GetDpiStageOptionColour(int stage, std::uint32_t& argb) override;
  bool ApplyDpiStageColour(int stage, std::uint32_t argb) override;
  // The main window's handlers of the stage controls: the control's value goes into the stages.
  bool OnDpiStageControl(DpiStageControl control, int stage) override;
  const CMouseDpiRule& DpiRule() const { return m_dpiRule; }

  // --- On-board configuration block --------------------------------------------------------------
  // 1 done, 0 failed (closed, receiver link lost, read failed).
  int ReadConfigBlock(int& profile);
  // 1 done; 0 when the channel is closed or the receiver link was lost; the command result of a
  // write that failed.
  int WriteConfigBlock(int profile, int currentProfile, int flag, int width, int height) override;
  MouseConfigBlock ConfigBlock() const;
  MouseLightState ConfigLightState() const;
  int CurrentOnBoardProfile() const;

  // --- Sync interfaces (kind 2 the cable's, kind 6 the receiver's) -------------------------------
  static constexpr UINT kDeviceSyncDelayMs = 50;
  static constexpr DWORD kSyncStopWaitMs = 500;
  void StartSyncThread(int kind) override;
  void StopSyncThread(int kind) override;
  bool IsSyncThreadRunning(int kind) const;
  std::uint32_t SyncEventCount(int kind) const;
  // One event code of the given interface, on its reader's thread: re-read requests and profile
  // events are handed to the UI thread, the cable's ripple lights the LEDs.
  void HandleSyncEvent(int kind, std::uint16_t code);
  // A profile event (0x10p: profile p; 0x11sp: profile p, DPI stage s) kept for the UI thread.
  void OnProfileEvent(std::uint16_t code);
  // Takes a kept profile event into the on-board state, then shows the panels again.
  void OnEntryRefresh() override;

  // --- Light effects -----------------------------------------------------------------------------
  void StartLightThread();
  void StopLightThread();
  // One pass of the light thread: counts the tick and runs the step of the mouse's light mode
  // when it is due.
  MouseLightPass LightPass();
  void BeginLightTicks();
  int WaveStep();
  int ColumnTrailStep();
  int ReactiveStep();
  // Lights every LED as a ripple start; only in light mode 6.
  void RandomRipple();
  std::uint8_t RipplePhase(int led) const;

  // --- What tests and the main window read -------------------------------------------------------
  const std::map<int, int>& StandardKeyMap() const { return m_standardKeyMap; }
  const std::array<std::uint8_t, kKeyTableBytes>& RawKeyTable() const { return m_rawKeyTable; }
  CMouseProfiledata& ProfileData() { return m_profile; }
  const DeviceInfoBlock& DeviceInfo() const { return m_deviceInfo; }
  DuiLib::CControlUI* GetMouseLightButton(int index) const;
  size_t MouseLightButtonCount() const { return m_mouseLightButtons.size(); }
  DuiLib::CControlUI* GetLogoButton() const { return m_logoButton; }
  CShootControlUI* GetShootPanel() const { return m_shootPanel; }
  std::vector<int> DeviceModeCodes() const { return m_deviceModeCodes; }

 private:
  CBasicProfiledata* PageProfile() override { return &m_profile; }
  DuiLib::CControlUI* Control(const std::wstring& name);
  DuiLib::CControlUI* StageControl(const wchar_t* prefix, int stage);
  void BindSelectPanel(DuiLib::CContainerUI* panel);
  void SetDpiRanges();
  void UpdateLightState(const LightInfoRecord& info);
  // Probes the receiver link when the commands go through the receiver.
  bool LinkUp();
  // The key slot of standard key row k; kNoKeySlot where the row has none (or is absent).
  int KeySlotOf(int row) const;
  int MacroCount();
  void PaintGroup(int group, std::uint32_t word);

  std::vector<KeyAssignRecord> m_keyList;
  std::vector<DpiStageRecord> m_dpiStages;
  MouseSystemSettings m_systemSettings;
  std::vector<KeyAssignRecord> m_secondKeyList;
  CMouseProfiledata m_profile;

  // The on-board state the device reported, read by the light thread: guarded by m_configLock.
  mutable std::mutex m_configLock;
  int m_currentProfile = 0;
  MouseLightState m_configLight;
  MouseConfigBlock m_configBlock;

  std::map<int, int> m_standardKeyMap;
  std::array<std::uint8_t, kKeyTableBytes> m_rawKeyTable{};
  CMouseDpiRule m_dpiRule;
  DuiLib::CControlUI* m_keySetPanel = nullptr;
  CMacroControlUI* m_macroPanel = nullptr;
  CShootControlUI* m_shootPanel = nullptr;
  CJsonMacroFileStore m_fileStore;
  DuiLib::CControlUI* m_hintControl = nullptr;
  std::vector<DuiLib::CControlUI*> m_mouseLightButtons;
  DuiLib::CControlUI* m_logoButton = nullptr;
  DuiLib::CControlUI* m_lightButtonPanel = nullptr;
  std::map<std::wstring, DuiLib::CControlUI*> m_controls;
  std::array<std::uint8_t, 6> m_powerStatus{};
  std::uint8_t m_pageScroll = 0;
  std::uint8_t m_scrollLines = 0;
  CDuiString m_profilePath;
  CDuiString m_lightEffectsPath;

  // Light effects: its tick count, the step state shared with the sync thread's
  // ripple (guarded by m_effectLock), the sequence player and the per-LED passes.
  std::recursive_mutex m_effectLock;
  CLightTickCounter m_lightTicks;
  std::array<std::uint8_t, kKeyPositions> m_ripplePhase{};
  std::uint32_t m_rippleSeed = 1;

  // Sync readers and the profile event they keep for the UI thread.
  CSyncReader& ReaderOf(int kind);
  const CSyncReader& ReaderOf(int kind) const;
  CSyncReader m_cableReader;
  CSyncReader m_receiverReader;
  static constexpr std::uint32_t kNoProfileEvent = 0xFFFFFFFFu;
  std::atomic<std::uint32_t> m_pendingProfileEvent{kNoProfileEvent};
};
