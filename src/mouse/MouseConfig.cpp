// The mouse's on-board configuration block: read at connect and on every sync request, written
// after every setting change. Through the receiver every step of an exchange is preceded by the
// link probe, and a probe that is not answered ends the exchange there.
#include "mouse/MorvantaMouseDevice.h"
#include "platform/Trace.h"

MouseConfigBlock CMorvantaMouseDevice::ConfigBlock() const {
  std::lock_guard<std::mutex> lock(m_configLock);
  return m_configBlock;
}

MouseLightState CMorvantaMouseDevice::ConfigLightState() const {
  std::lock_guard<std::mutex> lock(m_configLock);
  return m_configLight;
}

int CMorvantaMouseDevice::CurrentOnBoardProfile() const {
  std::lock_guard<std::mutex> lock(m_configLock);
  return m_currentProfile;
}

int CMorvantaMouseDevice::ReadConfigBlock(int& profile) {
  SetLightSynced(false);
  if (m_commandTransport.IsOpen() == 0) return 0;
  if (!LinkUp()) return 0;
  std::uint8_t current = 0;
  if (m_commandTransport.ReadConfigData(&current, 1, 0) != CMD_OK) return 0;
  MouseConfigBlock block;
  if (m_commandTransport.ReadConfigData(block.bytes.data(), MouseConfigBlock::kSize,
                                        current * MouseConfigBlock::kProfileStride) != CMD_OK) {
    return 0;
  }
  profile = current;
  const MouseLightState state = ParseMouseConfigBlock(block, current, m_deviceModeCodes);
  {
    std::lock_guard<std::mutex> lock(m_configLock);
    m_currentProfile = current;
    m_configBlock = block;
    m_configLight = state;
  }
  LightInfoRecord info = LightInfoSnapshot();
  info.bytes[0] = state.mode;
  info.bytes[1] = state.brightness;
  info.bytes[2] = state.speed;
  info.bytes[4] = state.colourful;
  info.bytes[5] = state.red;
  info.bytes[6] = state.green;
  info.bytes[7] = state.blue;
  StoreLightInfo(info);
  m_profile.SetActiveDpiStage(std::min<int>(block.bytes[12], kDpiStageCount - 1));
  m_profile.SetLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  m_profile.SaveProfile();
  return 1;
}

int CMorvantaMouseDevice::WriteConfigBlock(int profile, int currentProfile, int flag, int width, int height) {
  MouseConfigSource source;
  source.currentProfile = static_cast<std::uint8_t>(currentProfile);
  source.light = m_profile.GetLightInfo();
  source.modeCodes = m_deviceModeCodes;
  source.system = m_profile.GetSystemStages();
  source.activeStage = m_profile.GetActiveDpiStage();
  source.stages = m_profile.GetDpiStages();
  source.corrections = m_profile.GetCorrectInfo();
  source.flag = flag;
  source.width = width;
  source.height = height;
  const MouseConfigBlock block = BuildMouseConfigBlock(source);
  if (m_commandTransport.IsOpen() != 0) {
    if (!LinkUp()) return 0;
    m_commandTransport.BeginTransfer();
  }
  if (!LinkUp()) return 0;
  const int written = m_commandTransport.WriteConfigData(block.bytes.data(), MouseConfigBlock::kSize,
                                                         profile * MouseConfigBlock::kProfileStride);
  if (!LinkUp()) return 0;
  m_commandTransport.EndTransfer();
  if (written != CMD_OK) {
    Trace(L"mouse: the configuration block was not written (%d)\n", written);
    return written;
  }
  return 1;
}
