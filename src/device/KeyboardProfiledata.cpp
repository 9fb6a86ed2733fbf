#include "device/KeyboardProfiledata.h"

#include <algorithm>

#include "device/JsonAccess.h"
#include "platform/Types.h"

using namespace jsonaccess;

namespace {

void WriteColour(Json::Value& element, const CustomLightColour& c) {
  AsObject(element);
  element["Red"] = c.red;
  element["Green"] = c.green;
  element["Blue"] = c.blue;
  element["Alpha"] = c.alpha;
}

CustomLightColour ReadColour(const Json::Value& element) {
  return CustomLightColour{ToByte(Get(element, "Red")), ToByte(Get(element, "Green")), ToByte(Get(element, "Blue")),
                           ToByte(Get(element, "Alpha"))};
}

bool ValidGroup(int group) { return group >= 0 && group < CKeyboardProfiledata::kMaxCustomLightGroups; }

}  // namespace

void CKeyboardProfiledata::SetSystemStages(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m_systemSettings = {a, b, c};
  Json::Value& stages = ObjectMember(m_entry, "SystemStages");
  stages["Repeat"] = LOWORD(a);
  stages["RepeatDelay"] = HIWORD(a);
  stages["Key6Flag"] = LOWORD(b);
  stages["PollingRate"] = HIWORD(b);
  stages["WFlag"] = LOWORD(c);
  stages["WinFlag"] = HIWORD(c);
}

KeyboardSystemSettings CKeyboardProfiledata::GetSystemStages() {
  m_systemSettings = {};
  const Json::Value& stages = Touch(m_entry, "SystemStages");
  if (!stages.isObject()) return m_systemSettings;
  auto pair = [&](const char* low, const char* high) {
    return MAKELONG(ToWord(Get(stages, low)), ToWord(Get(stages, high)));
  };
  m_systemSettings.a = pair("Repeat", "RepeatDelay");
  m_systemSettings.b = pair("Key6Flag", "PollingRate");
  m_systemSettings.c = pair("WFlag", "WinFlag");
  return m_systemSettings;
}

void CKeyboardProfiledata::SetFrameIntervalTime(int milliseconds) { AsObject(m_entry)["FrameIntervalTime"] = milliseconds; }

int CKeyboardProfiledata::GetFrameIntervalTime() { return ToInt32(Touch(m_entry, "FrameIntervalTime")); }

void CKeyboardProfiledata::SetCustomLightColors(const std::vector<CustomLightColour>& colours, int group) {
  if (!ValidGroup(group)) return;
  m_customColours = colours;
  Json::Value& groups = ArrayMember(ObjectMember(m_entry, "CustomLightMode"), "LightColorInfo");
  Json::Value& target = Element(groups, static_cast<unsigned>(group));
  const size_t count = std::min<size_t>(colours.size(), kMaxListLength);
  for (size_t i = 0; i < count; ++i) WriteColour(Element(target, static_cast<unsigned>(i)), colours[i]);
}

std::vector<CustomLightColour> CKeyboardProfiledata::GetCustomLightColors(int group, int count) {
  m_customColours.clear();
  if (!ValidGroup(group) || count <= 0) return m_customColours;
  const unsigned n = std::min<unsigned>(static_cast<unsigned>(count), kMaxListLength);
  Json::Value& groups = ArrayMember(ObjectMember(m_entry, "CustomLightMode"), "LightColorInfo");
  Json::Value& target = Element(groups, static_cast<unsigned>(group));
  if (!target.isArray()) target = Json::Value(Json::arrayValue);
  for (unsigned i = 0; i < n; ++i) {
    Json::Value& element = Element(target, i);
    if (!element.isObject()) WriteColour(element, CustomLightColour{});
    m_customColours.push_back(ReadColour(element));
  }
  return m_customColours;
}

void CKeyboardProfiledata::SetCustomLightGroupIndex(int group) {
  m_customGroup = group;
  ObjectMember(m_entry, "CustomLightMode")["CustomLightModeGroupIndex"] = group;
}

int CKeyboardProfiledata::GetCustomLightGroupIndex() {
  const int stored = ToInt32(Get(Get(m_entry, "CustomLightMode"), "CustomLightModeGroupIndex"));
  m_customGroup = std::clamp(stored, 0, kMaxCustomLightGroups - 1);
  return m_customGroup;
}
