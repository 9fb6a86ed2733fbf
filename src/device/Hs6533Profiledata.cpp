#include "device/Hs6533Profiledata.h"

#include <algorithm>
#include <array>

#include "device/JsonAccess.h"
#include "device/TextUtils.h"

using namespace jsonaccess;

namespace {

// The JSON key of each audio setting, in the order of HeadsetAudioSettings.
constexpr std::array<const char*, 8> kAudioKeys = {"MagicEnable",      "MagicType",       "EqType",
                                                   "CustomEqSeletIndex", "MicInSelect",   "MicInValue",
                                                   "MicMoniterSelect", "MicMoniterValue"};

std::array<std::int32_t*, 8> Fields(HeadsetAudioSettings& s) {
  return {&s.magicEnable, &s.magicType, &s.eqType, &s.customEqSelectIndex,
          &s.micInSelect, &s.micInValue, &s.micMonitorSelect, &s.micMonitorValue};
}

}  // namespace

void CHs6533Profiledata::SetSystemSetStages(HeadsetAudioSettings settings) {
  Json::Value& stages = ObjectMember(m_entry, "SystemSetStages");
  const auto fields = Fields(settings);
  for (size_t i = 0; i < kAudioKeys.size(); ++i) stages[kAudioKeys[i]] = *fields[i];
  m_audio = settings;
}

HeadsetAudioSettings CHs6533Profiledata::GetSystemSetStages() {
  m_audio = {};
  if (!m_entry.isObject()) return m_audio;
  const Json::Value& stages = Get(m_entry, "SystemSetStages");
  if (!stages.isObject()) return m_audio;
  const auto fields = Fields(m_audio);
  for (size_t i = 0; i < kAudioKeys.size(); ++i) *fields[i] = ToInt32(Get(stages, kAudioKeys[i]));
  return m_audio;
}

int CHs6533Profiledata::PresetElement(int eqType) {
  if (eqType == kCustomEqType) return -1;
  if (eqType >= 1 && eqType <= 12) return eqType;
  return 1;
}

std::vector<int> CHs6533Profiledata::ReadBands(const char* member, int element) {
  std::vector<int> values;
  Json::Value& list = ArrayMember(m_entry, member);
  const bool present = list.size() > static_cast<Json::ArrayIndex>(element) && !list[element].isNull();
  if (!present) {
    // A preset the profile lacks reads as zeros and is added to the entry, band 0 holding 0.
    Json::Value& bands = Element(list, static_cast<unsigned>(element));
    Element(bands, kBandCount - 1);
    AsObject(bands[0])["value"] = 0;
    return std::vector<int>(kBandCount, 0);
  }
  const Json::Value& bands = list[element];
  for (int b = 0; b < kBandCount; ++b) values.push_back(ToInt32(Get(At(bands, b), "value")));
  return values;
}

void CHs6533Profiledata::WriteBands(const char* member, int element, const std::vector<int>& values) {
  Json::Value& bands = Element(ArrayMember(m_entry, member), static_cast<unsigned>(element));
  const size_t n = std::min<size_t>(values.size(), kBandCount);
  for (size_t b = 0; b < n; ++b) AsObject(Element(bands, static_cast<unsigned>(b)))["value"] = values[b];
}

void CHs6533Profiledata::SetEqValues(int eqType, const std::vector<int>& values) {
  const int element = PresetElement(eqType);
  if (element < 0) return;
  WriteBands("EQHzValueInfo", element, values);
}

std::vector<int> CHs6533Profiledata::GetEqValues(int eqType) {
  const int element = PresetElement(eqType);
  if (element < 0) return {};
  return ReadBands("EQHzValueInfo", element);
}

void CHs6533Profiledata::SetCustomEqNames(const std::vector<CDuiString>& names) {
  Json::Value list(Json::nullValue);
  for (const CDuiString& name : names) {
    Json::Value item(Json::objectValue);
    item["Name"] = WideToUtf8(name);
    list.append(item);
  }
  AsObject(m_entry)["CustomEQNameInfo"] = list;
}

std::vector<CDuiString> CHs6533Profiledata::GetCustomEqNames() {
  std::vector<CDuiString> names;
  if (!m_entry.isObject()) return names;
  const Json::Value& list = Get(m_entry, "CustomEQNameInfo");
  if (!list.isArray()) return names;
  for (Json::ArrayIndex i = 0; i < list.size() && i < kMaxListLength; ++i) {
    names.push_back(Utf8ToDuiString(ToText(Get(list[i], "Name"))));
  }
  return names;
}

void CHs6533Profiledata::SetCustomEqValues(int index, const std::vector<int>& values) {
  if (index < 0 || index >= kMaxCustomEq) return;
  WriteBands("CustomEQHzValueInfo", index, values);
}

std::vector<int> CHs6533Profiledata::GetCustomEqValues(int index) {
  if (index < 0 || index >= kMaxCustomEq) return {};
  return ReadBands("CustomEQHzValueInfo", index);
}
