#include "app/AudioStyleSet.h"

#include <string>

#include "platform/Text.h"

namespace {

const char* const kInfo = "AudioLightInfo";

std::string NameKey(int group) { return "nStyleName" + std::to_string(group + 1); }
std::string ChannelKey(char channel, int group) { return std::string("nStyle") + channel + std::to_string(group); }

std::uint8_t LowByte(const Json::Value& info, const std::string& key) {
  const Json::Value& v = info[key];
  if (v.isInt()) return static_cast<std::uint8_t>(v.asInt() & 0xFF);
  if (v.isUInt()) return static_cast<std::uint8_t>(v.asUInt() & 0xFF);
  if (v.isInt64()) return static_cast<std::uint8_t>(v.asInt64() & 0xFF);
  return 0;
}

}  // namespace

AudioStyleSet ReadAudioStyleSet(const Json::Value& device) {
  AudioStyleSet set;
  if (!device.isObject() || !device.isMember(kInfo) || !device[kInfo].isObject()) return set;
  const Json::Value& info = device[kInfo];
  set.styleIndex = LowByte(info, "nAudioStyle");
  for (int i = 0; i < AudioStyleSet::kGroups; ++i) {
    const Json::Value& name = info[NameKey(i)];
    if (name.isString()) set.styleNames[static_cast<size_t>(i)] = platform::Utf8ToWide(name.asString()).c_str();
    AudioStyleColour& c = set.styleColours[static_cast<size_t>(i)];
    c.r = LowByte(info, ChannelKey('R', i));
    c.g = LowByte(info, ChannelKey('G', i));
    c.b = LowByte(info, ChannelKey('B', i));
  }
  return set;
}

void WriteAudioStyleSet(Json::Value& device, const AudioStyleSet& set) {
  if (!device.isObject()) device = Json::Value(Json::objectValue);
  Json::Value info(Json::objectValue);
  info["nAudioStyle"] = static_cast<int>(set.styleIndex);
  for (int i = 0; i < AudioStyleSet::kGroups; ++i) {
    info[NameKey(i)] = platform::WideToUtf8(set.styleNames[static_cast<size_t>(i)].str());
    const AudioStyleColour& c = set.styleColours[static_cast<size_t>(i)];
    info[ChannelKey('R', i)] = static_cast<int>(c.r);
    info[ChannelKey('G', i)] = static_cast<int>(c.g);
    info[ChannelKey('B', i)] = static_cast<int>(c.b);
  }
  device[kInfo] = info;
}

int CurrentStyleGroup(const AudioStyleSet& set) {
  return set.styleIndex < AudioStyleSet::kGroups ? set.styleIndex : 0;
}

std::array<std::int32_t, 3> StyleColourForRecorder(const AudioStyleSet& set) {
  const AudioStyleColour& c = set.styleColours[static_cast<size_t>(CurrentStyleGroup(set))];
  return {c.r, c.g == 0 ? 1 : c.g, c.b};
}
