#include "mouse/MouseConfigBlock.h"

#include <algorithm>

namespace {

void PutWord(MouseConfigBlock& block, int at, int value) {
  const auto word = static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
  block.bytes[static_cast<size_t>(at)] = static_cast<std::uint8_t>(word & 0xFF);
  block.bytes[static_cast<size_t>(at + 1)] = static_cast<std::uint8_t>(word >> 8);
}

std::uint8_t ClampByte(int value, int limit) { return static_cast<std::uint8_t>(std::clamp(value, 0, limit)); }

}  // namespace

std::uint8_t LightModeCode(const std::vector<int>& modeCodes, int index) {
  const int at = index >= MouseConfigBlock::kLightModeLimit || index < 0 ? 0 : index;
  if (static_cast<size_t>(at) >= modeCodes.size()) return 0;
  return static_cast<std::uint8_t>(modeCodes[static_cast<size_t>(at)]);
}

std::uint8_t LightModeIndex(const std::vector<int>& modeCodes, std::uint8_t code) {
  for (size_t i = 0; i < modeCodes.size() && i < 256; ++i) {
    if (modeCodes[i] == code) return static_cast<std::uint8_t>(i);
  }
  return code;
}

MouseConfigBlock BuildMouseConfigBlock(const MouseConfigSource& source) {
  MouseConfigBlock block;
  auto& b = block.bytes;
  const LightInfoRecord& light = source.light;
  b[0] = source.currentProfile;
  b[1] = LightModeCode(source.modeCodes, light.Mode());
  b[2] = ClampByte(light.Brightness(), MouseConfigBlock::kMaxBrightness);
  b[3] = static_cast<std::uint8_t>(MouseConfigBlock::kMaxSpeed - ClampByte(light.Speed(), MouseConfigBlock::kMaxSpeed));
  b[4] = light.Direction();
  b[5] = light.MultiColour();
  b[6] = light.Red();
  b[7] = light.Green();
  b[8] = light.Blue();
  const int polling = static_cast<int>((source.system.c >> 16) & 0xFF);
  b[11] = static_cast<std::uint8_t>(polling > MouseConfigBlock::kMaxPollingIndex ? 0 : polling);
  b[12] = ClampByte(source.activeStage, MouseConfigBlock::kStageCount - 1);
  for (size_t s = 0; s < MouseConfigBlock::kStageCount && s < source.stages.size(); ++s) {
    const DpiStageRecord& r = source.stages[s];
    const int at = MouseConfigBlock::kStageOffset + MouseConfigBlock::kStageBytes * static_cast<int>(s);
    b[static_cast<size_t>(at)] = r.active;
    b[static_cast<size_t>(at + 1)] = r.separateXY;
    PutWord(block, at + 2, r.dpiX);
    PutWord(block, at + 4, r.dpiY);
    b[static_cast<size_t>(at + 6)] = r.red;
    b[static_cast<size_t>(at + 7)] = r.green;
    b[static_cast<size_t>(at + 8)] = r.blue;
  }
  b[59] = static_cast<std::uint8_t>(source.flag & 0xFF);
  PutWord(block, 60, source.width);
  PutWord(block, 62, source.height);
  for (const CorrectInfoRecord& c : source.corrections) {
    if (c.select == 0) continue;
    b[64] = c.minSq;
    b[65] = c.pixThresh;
    break;
  }
  return block;
}

MouseLightState ParseMouseConfigBlock(MouseConfigBlock& block, std::uint8_t currentProfile,
                                      const std::vector<int>& modeCodes) {
  auto& b = block.bytes;
  b[0] = currentProfile;
  b[1] = LightModeIndex(modeCodes, b[1]);
  b[9] = 0;
  MouseLightState state;
  state.mode = b[1];
  state.brightness = ClampByte(b[2], MouseConfigBlock::kMaxBrightness);
  state.speed = static_cast<std::uint8_t>(MouseConfigBlock::kMaxSpeed - ClampByte(b[3], MouseConfigBlock::kMaxSpeed));
  state.colourful = b[5];
  state.red = b[6];
  state.green = b[7];
  state.blue = b[8];
  return state;
}
