// CMorvantaMousePadDevice: the mouse pad's page. It renders the pad's light modes on the PC
// (PadLightEffects.cpp): a light thread steps the mode of the pad's light state, plays the light
// sequence and renders the per-LED custom effects after every pass.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "device/BasicProfiledata.h"
#include "device/LightSequencePlayer.h"
#include "device/MorvantaUSBDevice.h"
#include "device/PerLedEffects.h"
#include "device/SyncReader.h"
#include "mouse/MorvantaMouseDevice.h"

// The pad's on-board light block: 21 bytes of a 50-byte profile slot. Byte 1 is the light mode
// (the device's mode code on the wire, the light-mode index in the page's copy), 2 the
// brightness, 3 the speed (4 minus the copy's speed index on the wire), 4 the direction, 5 the
// colourful flag, 6..8 R, G, B; the other bytes are carried unchanged.
struct MousePadConfigBlock {
  static constexpr int kSize = 21;
  static constexpr int kReadSize = 48;
  static constexpr int kProfileStride = 50;
  static constexpr int kMode = 1;
  static constexpr int kBrightness = 2;
  static constexpr int kSpeed = 3;
  static constexpr int kDirection = 4;
  static constexpr int kColourful = 5;
  static constexpr int kRed = 6;
  static constexpr std::uint8_t kMaxSpeed = 4;
  std::array<std::uint8_t, kSize> bytes{};
};

class CMorvantaMousePadDevice : public CMorvantaUSBDevice {
 public:
  explicit CMorvantaMousePadDevice(hid::CHidBus* bus = nullptr);
  ~CMorvantaMousePadDevice() override;

  static DuiLib::CControlUI* CreateMorvantaMousePadDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // --- Page and connect sequence (PadPage.cpp) ---------------------------------------------------
  int InitDevice() override;
  // Binds the light buttons of "mousepad_device_key_light", the profile list and the lighting
  // panel; a page without its skin binds nothing and has no buttons.
  virtual void BuildPanel();
  // Reads the information block, loads the profile, shows it and starts the light thread.
  void OnDeviceOpened() override;
  bool ReadDeviceInfo();
  void RefreshPanel() override;
  void LoadNameLists() override;
  void RestoreDefaultProfile() override;
  void ReadPowerStatus() override;
  // Every LED of the pad whose ring entry is set is lit at full level.
  void MarkLitKeys() override;
  CBasicProfiledata& ProfileData() { return m_profile; }
  const DeviceInfoBlock& DeviceInfo() const { return m_deviceInfo; }
  std::vector<int> DeviceModeCodes() const { return m_deviceModeCodes; }
  const std::vector<CDuiString>& MacroNames() const { return m_macroNames; }
  const std::vector<CDuiString>& CustomLightNames() const { return m_customLightNames; }
  const std::vector<CDuiString>& AreaLightNames() const { return m_areaLightNames; }
  std::array<std::uint8_t, 6> PowerStatus() const { return m_powerStatus; }

  // --- On-board light block and sync ------------------------------------------------------------
  static constexpr int kPadKind = 3;
  static constexpr std::uint16_t kSyncResync = 0x0401;
  static constexpr std::uint16_t kSyncCounted = 0x0404;
  static constexpr UINT kDeviceSyncDelayMs = 500;
  static constexpr DWORD kSyncStopWaitMs = 1000;
  static constexpr UINT kProfileIndexMessage = 0xD00;

  // Reads the current on-board profile's light block into the copy (mode code -> mode index,
  // device speed -> speed index). Fails (0), leaving the copy as it was, when the channel is
  // closed or a read fails; 1 with the on-board profile index in profile otherwise.
  int ReadConfigBlock(int& profile);
  // Writes the copy to the block of the given profile, converted back to the device's codes.
  int WriteConfigBlock(int profile, int currentProfile, int flag, int screenWidth, int screenHeight) override;
  void OnDeviceSync() override;
  void StartSyncThread(int kind) override;
  void StopSyncThread(int kind) override;
  bool IsSyncThreadRunning() const { return m_syncReader.Running(); }
  std::uint32_t CountedSyncReports() const { return m_countedSyncReports.load(); }
  std::uint32_t SyncEventCount() const { return m_syncReader.EventCount(); }
  void SetDeviceModeCodes(const std::vector<int>& codes) { m_deviceModeCodes = codes; }
  MousePadConfigBlock ConfigCopy() const;
  MousePadConfigBlock PreviousConfigCopy() const;
  void SetConfigCopy(const MousePadConfigBlock& block);

  // --- Profile lighting --------------------------------------------------------------------------
  void BuildProfilePath() override;
  CDuiString GetDeviceProfilePath() override { return m_profilePath; }
  int LoadDeviceProfile() override;
  // The profile's light record goes into the light state and the block copy (all but the
  // direction); its per-LED list and its light document's sequence go to the light effects.
  int ApplyProfileLighting() override;

  // --- Light effects -----------------------------------------------------------------------------
  // The light mode and speed (0..4) the pad's light thread renders, as its configuration gives them.
  void SetPadLightState(std::uint8_t mode, std::uint8_t speed);
  void StartLightThread();
  void StopLightThread();
  // One pass of the light thread: the pass count grows by one; the mode's step runs when the
  // count reaches the mode's threshold; the per-LED effects are rendered after it.
  MouseLightPass LightPass();
  int WaveStep();
  int MirrorTrailStep();
  int TrailStep();

 private:
  CBasicProfiledata* PageProfile() override { return &m_profile; }
  void HandleSyncEvent(std::uint16_t code);

  CBasicProfiledata m_profile;
  std::array<std::uint8_t, 6> m_powerStatus{};
  CDuiString m_profilePath;
  CDuiString m_lightEffectsPath;
  mutable std::mutex m_configLock;
  MousePadConfigBlock m_configCopy;
  MousePadConfigBlock m_previousCopy;
  int m_onboardProfile = 0;
  CSyncReader m_syncReader;
  std::atomic<std::uint32_t> m_countedSyncReports{0};

  std::mutex m_padLightLock;
  std::uint8_t m_padMode = 0;
  std::uint8_t m_padSpeed = 0;
  std::recursive_mutex m_effectLock;
  std::uint32_t m_passCount = 0;
  std::uint8_t m_trailCalls = 0;
};
