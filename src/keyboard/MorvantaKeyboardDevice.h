// CMorvantaKeyboardDevice: the keyboard's page and the driver of one keyboard. Once its command
// channel is open it reads the keyboard out (device information, key code and LED tables), maps
// the picture's key positions to the keyboard's key slots and LEDs, loads the profile, reads the
// on-board configuration block of the current profile, fills its panels and writes the block
// back with the PC clock.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <vector>

#include "device/KeyboardProfiledata.h"
#include "device/MorvantaUSBDevice.h"
#include "keyboard/KeyboardConfigBlock.h"
#include "keyboard/KeyboardKeyLayout.h"

class CMorvantaKeyboardDevice : public CMorvantaUSBDevice {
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
  void SaveDeviceProfile() override;
  void SetLightFileIndex(int index) override;
  void SetLightSettings(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3) override;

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
  int GetFrameInterval() const { return m_frameInterval; }
  void SetFrameInterval(int milliseconds);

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

  // --- Operations of features that come later; empty until they do -----------------------------
  virtual void RefreshKeyLabels() {}
  virtual void ClearChangedKeyMarks() {}
  virtual void StartLightThread() {}
  virtual void StopLightThread() {}
  virtual void StopSyncThread(int) {}
  virtual void SelectCustomGroup(int) {}
  virtual void ReadCustomColours() {}
  virtual void LoadCustomGroupColours() {}
  virtual void SetWinLockOption(bool) {}
  virtual void SetWFlagOption(bool) {}
  virtual void SetSixKeyOption(bool) {}
  virtual void SetRepeatRate(int) {}
  virtual void SelectRepeatDelay(int) {}
  virtual void ClearRepeatInput() {}
  virtual void SetRepeatInputTip() {}
  virtual void SelectPollingRate(int) {}

 protected:
  // A sync interface that arrives again replaces the open channel of its link.
  bool ReplacesOpenSyncChannel() const override { return true; }
  // A new light mode (or mode 19 again) starts: the effects' start states.
  virtual void BeginLightMode(std::uint8_t mode, std::uint8_t previousMode, bool fromDevice);

 private:
  void BindKeyButtons(DuiLib::CControlUI* container);
  DuiLib::CControlUI* FindKeyPanel();
  void UpdateFrameBudget();
  std::uint8_t DeviceModeOf(std::uint8_t modeIndex) const;
  std::tm Now() const;

  CKeyboardProfiledata m_profile;
  std::vector<KeyAssignRecord> m_keyList;
  std::vector<KeyAssignRecord> m_secondProfileKeys;
  std::vector<KeyAssignRecord> m_secondLayerKeys;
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
};
