// The keyboard page's on-board configuration block: reading the current profile's block into the
// page and writing the page's settings back with the PC clock.
#include <algorithm>

#include "keyboard/MorvantaKeyboardDevice.h"

namespace {

using Block = KeyboardConfigBlock;
using State = KeyboardLightState;

std::uint8_t Level(std::uint8_t value) { return std::min<std::uint8_t>(value, 4); }

}  // namespace

std::tm CMorvantaKeyboardDevice::Now() const {
  if (m_clock) return m_clock();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::uint8_t CMorvantaKeyboardDevice::DeviceModeOf(std::uint8_t modeIndex) const {
  // A mode the list does not hold goes out as its index, as a code the list lacks comes in.
  if (modeIndex >= m_deviceModeCodes.size()) return modeIndex;
  return static_cast<std::uint8_t>(m_deviceModeCodes[modeIndex]);
}

int CMorvantaKeyboardDevice::ReadConfigBlock(int& profile) {
  StoreLightSynced(false);
  m_previousLightState = m_lightState;
  if (m_commandTransport.IsOpen() == 0) return 0;
  std::uint8_t current = 0;
  Block block;
  if (m_commandTransport.ReadConfigData(&current, 1, 0) != CMD_OK ||
      m_commandTransport.ReadConfigData(block.bytes.data(), Block::kSize, current * Block::kProfileStride) != CMD_OK) {
    m_lightState = m_previousLightState;
    return 0;
  }
  block[Block::kProfile] = current;
  profile = current;

  // The device's mode code becomes the mode index: the first equal entry of the mode list.
  const auto code = std::find(m_deviceModeCodes.begin(), m_deviceModeCodes.end(), block[Block::kMode]);
  if (code != m_deviceModeCodes.end()) block[Block::kMode] = static_cast<std::uint8_t>(code - m_deviceModeCodes.begin());
  block[Block::kCleared] = 0;
  m_configBlock = block;

  // Levels beyond the tables the light steps index are taken as the highest.
  m_lightState[State::kProfile] = current;
  m_lightState[State::kMode] = block[Block::kMode];
  m_lightState[State::kBrightness] = Level(block[Block::kBrightness]);
  m_lightState[State::kSpeed] = static_cast<std::uint8_t>(4 - Level(block[Block::kSpeed]));
  m_lightState[State::kDirection] = block[Block::kDirection];
  m_lightState[State::kColourful] = block[Block::kColourful];
  m_lightState[State::kRed] = block[Block::kRed];
  m_lightState[State::kGreen] = block[Block::kGreen];
  m_lightState[State::kBlue] = block[Block::kBlue];
  m_lightState[State::kZzccMode] = block[Block::kZzccMode];
  m_lightState[State::kCustomGroup] = block[Block::kCustomGroup];
  m_reportedFrameCount = block[Block::kSlot1Frames];

  LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t previousMode = info.Mode();
  if (m_lightState[State::kMode] == Block::kHostMode) {
    m_lightState[State::kMode] = previousMode;  // the PC renders this mode: it stays
  } else {
    info.bytes[0] = m_lightState[State::kMode];
  }
  info.bytes[1] = m_lightState[State::kBrightness];
  info.bytes[2] = m_lightState[State::kSpeed];
  info.bytes[3] = m_lightState[State::kDirection];
  info.bytes[4] = m_lightState[State::kColourful];
  info.bytes[5] = m_lightState[State::kRed];
  info.bytes[6] = m_lightState[State::kGreen];
  info.bytes[7] = m_lightState[State::kBlue];
  info.bytes[11] = m_lightState[State::kZzccMode];
  info.bytes[12] = m_lightState[State::kCustomGroup];
  StoreLightInfo(info);
  if (info.Mode() != previousMode || info.Mode() == 19) BeginLightMode(info.Mode(), previousMode, true);
  WakeLightThread();  // the keyboard's mode (and the sync ended above) may change the light use

  // Key6Flag, WinFlag and WFlag come from the keyboard; Repeat, RepeatDelay and PollingRate stay.
  KeyboardSystemSettings& s = m_systemSettings;
  s.b = (s.b & 0xFFFF0000u) | block[Block::kKey6Flag];
  s.c = static_cast<std::uint32_t>(block[Block::kWFlag]) | static_cast<std::uint32_t>(block[Block::kWinFlag]) << 16;
  m_frameInterval = block.FrameInterval();

  m_profile.SetFrameIntervalTime(m_frameInterval);
  m_profile.SetSystemStages(s.a, s.b, s.c);
  m_profile.SetLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  m_profile.SaveProfile();
  return 1;
}

int CMorvantaKeyboardDevice::WriteConfigBlock(int profile, int value, int, int, int) {
  Block block = m_configBlock;
  const KeyboardSystemSettings s = m_profile.GetSystemStages();
  block[Block::kWFlag] = static_cast<std::uint8_t>(LOWORD(s.c));
  block[Block::kKey6Flag] = static_cast<std::uint8_t>(LOWORD(s.b));
  block[Block::kWinFlag] = static_cast<std::uint8_t>(HIWORD(s.c));
  block[Block::kPollingRate] = static_cast<std::uint8_t>(HIWORD(s.b));

  const LightInfoRecord info = m_profile.GetLightInfo();
  std::uint8_t mode = DeviceModeOf(info.Mode());
  if (mode == 29 || mode == 30) mode = Block::kHostMode;
  block[Block::kMode] = mode;
  block[Block::kBrightness] = info.Brightness();
  block[Block::kSpeed] = static_cast<std::uint8_t>(4 - Level(info.Speed()));
  block[Block::kDirection] = info.Direction();
  block[Block::kColourful] = info.MultiColour();
  block[Block::kRed] = info.Red();
  block[Block::kGreen] = info.Green();
  block[Block::kBlue] = info.Blue();
  block[Block::kCleared] = 0;
  block[Block::kZzccMode] = info.ZzccMode();
  block[Block::kCustomGroup] = info.CustomGroup();
  block[Block::kProfile] = static_cast<std::uint8_t>(value);
  block.SetClock(Now());
  block.SetFrameInterval(m_frameInterval);

  if (m_commandTransport.IsOpen() == 0) return CMD_CLOSED;
  // The three commands always go out; the first that failed is the answer.
  const int begun = m_commandTransport.BeginTransfer();
  const int written = m_commandTransport.WriteConfigData(block.bytes.data(), Block::kSize, profile * Block::kProfileStride);
  const int ended = m_commandTransport.EndTransfer();
  for (const int result : {begun, written, ended}) {
    if (result != CMD_OK) return result;
  }
  return CMD_OK;
}
