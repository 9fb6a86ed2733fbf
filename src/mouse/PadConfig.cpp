// The pad's on-board light block and its sync interface.
#include <algorithm>

#include "device/TextUtils.h"
#include "mouse/MorvantaMousePadDevice.h"
#include "platform/Trace.h"
#include "platform/Window.h"

int CMorvantaMousePadDevice::ReadConfigBlock(int& profile) {
  SetLightSynced(false);
  {
    std::lock_guard<std::mutex> lock(m_configLock);
    m_previousCopy = m_configCopy;
  }
  // Without a channel there is nothing new to convert: the copy already holds indices.
  if (m_commandTransport.IsOpen() == 0) return 0;
  std::uint8_t current = 0;
  if (m_commandTransport.ReadConfigData(&current, 1, 0) != CMD_OK) return 0;
  std::array<std::uint8_t, MousePadConfigBlock::kReadSize> raw{};
  if (m_commandTransport.ReadConfigData(raw.data(), MousePadConfigBlock::kReadSize,
                                        current * MousePadConfigBlock::kProfileStride) != CMD_OK) {
    return 0;
  }
  MousePadConfigBlock block;
  std::copy_n(raw.begin(), MousePadConfigBlock::kSize, block.bytes.begin());
  std::uint8_t& mode = block.bytes[MousePadConfigBlock::kMode];
  const auto found = std::find(m_deviceModeCodes.begin(), m_deviceModeCodes.end(), static_cast<int>(mode));
  if (found != m_deviceModeCodes.end()) mode = static_cast<std::uint8_t>(found - m_deviceModeCodes.begin());
  std::uint8_t& speed = block.bytes[MousePadConfigBlock::kSpeed];
  speed = static_cast<std::uint8_t>(MousePadConfigBlock::kMaxSpeed - std::min(speed, MousePadConfigBlock::kMaxSpeed));
  {
    std::lock_guard<std::mutex> lock(m_configLock);
    m_configCopy = block;
    m_onboardProfile = current;
  }
  SetPadLightState(mode, speed);
  profile = current;
  return 1;
}

int CMorvantaMousePadDevice::WriteConfigBlock(int profile, int, int, int, int) {
  MousePadConfigBlock send = ConfigCopy();
  std::uint8_t& mode = send.bytes[MousePadConfigBlock::kMode];
  // A mode index the code list does not hold is sent as it stands rather than read past the list.
  if (mode < m_deviceModeCodes.size()) mode = static_cast<std::uint8_t>(m_deviceModeCodes[mode]);
  std::uint8_t& speed = send.bytes[MousePadConfigBlock::kSpeed];
  speed = static_cast<std::uint8_t>(MousePadConfigBlock::kMaxSpeed - std::min(speed, MousePadConfigBlock::kMaxSpeed));
  if (m_commandTransport.IsOpen() == 0) return 0;
  m_commandTransport.BeginTransfer();
  const int written = m_commandTransport.WriteConfigData(send.bytes.data(), MousePadConfigBlock::kSize,
                                                         profile * MousePadConfigBlock::kProfileStride);
  m_commandTransport.EndTransfer();
  if (written != CMD_OK) {
    Trace(L"mouse pad: the light block was not written (%d)\n", written);
    return written;
  }
  return 1;
}

void CMorvantaMousePadDevice::OnDeviceSync() {
  int profile = 0;
  if (ReadConfigBlock(profile) == 0) return;
  if (m_ownerWindow != nullptr) SendMessage(m_ownerWindow, kProfileIndexMessage, static_cast<WPARAM>(profile), 0);
}

MousePadConfigBlock CMorvantaMousePadDevice::ConfigCopy() const {
  std::lock_guard<std::mutex> lock(m_configLock);
  return m_configCopy;
}

MousePadConfigBlock CMorvantaMousePadDevice::PreviousConfigCopy() const {
  std::lock_guard<std::mutex> lock(m_configLock);
  return m_previousCopy;
}

void CMorvantaMousePadDevice::SetConfigCopy(const MousePadConfigBlock& block) {
  {
    std::lock_guard<std::mutex> lock(m_configLock);
    m_configCopy = block;
  }
  SetPadLightState(block.bytes[MousePadConfigBlock::kMode], block.bytes[MousePadConfigBlock::kSpeed]);
}

void CMorvantaMousePadDevice::StartSyncThread(int) {
  m_syncReader.Start(m_syncTransport, SyncLinkOfKind(kPadKind), [this](std::uint16_t code) { HandleSyncEvent(code); });
}

void CMorvantaMousePadDevice::StopSyncThread(int) {
  if (!m_syncReader.Stop(kSyncStopWaitMs)) Trace(L"mouse pad: the sync reader was late to stop\n");
}

void CMorvantaMousePadDevice::HandleSyncEvent(std::uint16_t code) {
  // Runs on the reader's thread: it only asks the UI thread for the re-read.
  if (code == kSyncResync) {
    RequestDeviceSync(kDeviceSyncDelayMs);
    return;
  }
  if (code == kSyncCounted) ++m_countedSyncReports;
}

void CMorvantaMousePadDevice::BuildProfilePath() {
  const CDuiString folder = GetDeviceDataDir();
  // Only a time-stamp id names a file: any other leaves no profile file to load or save into.
  m_profilePath = IsProfileFileId(m_profileId) ? folder + m_profileId + L".Json" : CDuiString();
  m_lightEffectsPath = folder + m_lightDocumentName + L".config";
  m_profile.SetProfilePath(m_profilePath);
  m_profile.SetLightEffectsPath(m_lightEffectsPath);
}

int CMorvantaMousePadDevice::LoadDeviceProfile() {
  BuildProfilePath();
  if (!IsProfileFileId(m_profileId)) {
    Trace(L"mouse pad: profile id \"%ls\" is not a time stamp; no profile is loaded\n", m_profileId.GetData());
    return 0;
  }
  m_profile.SetDefaultProfilePath(GetDefaultDataFile());
  m_profile.LoadProfile(m_profilePath);
  ApplyProfileLighting();
  return 1;
}

int CMorvantaMousePadDevice::ApplyProfileLighting() {
  const LightInfoRecord info = m_profile.GetLightInfo();
  StoreLightInfo(info);
  MousePadConfigBlock block = ConfigCopy();
  block.bytes[MousePadConfigBlock::kMode] = info.Mode();
  block.bytes[MousePadConfigBlock::kBrightness] = info.Brightness();
  block.bytes[MousePadConfigBlock::kSpeed] = info.Speed();
  block.bytes[MousePadConfigBlock::kColourful] = info.MultiColour();
  block.bytes[MousePadConfigBlock::kRed] = info.Red();
  block.bytes[MousePadConfigBlock::kRed + 1] = info.Green();
  block.bytes[MousePadConfigBlock::kRed + 2] = info.Blue();
  SetConfigCopy(block);
  SetLedRecords(m_profile.GetLightList());
  m_profile.LoadLightEffects(m_lightEffectsPath);
  SetLightSequence(m_profile.GetLedEffectList());
  return 1;
}
