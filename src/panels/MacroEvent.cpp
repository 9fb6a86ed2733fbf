#include "panels/MacroEvent.h"

#include <cctype>
#include <climits>
#include <cstdint>

namespace macro {

std::string ScalarText(const Json::Value& value) {
  if (value.isString()) return value.asString();
  if (value.isBool()) return value.asBool() ? "1" : "0";
  if (value.isIntegral()) return value.isInt64() ? std::to_string(value.asInt64()) : std::to_string(value.asUInt64());
  if (value.isDouble()) {
    const double d = value.asDouble();
    if (d >= -1e15 && d <= 1e15) return std::to_string(static_cast<long long>(d));
    return d < 0 ? "-1" : std::to_string(kDelayMax);
  }
  return std::string();
}

int ParseDelayText(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  bool digits = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    digits = true;
    if (value <= kDelayMax) value = value * 10 + (text[i] - '0');
  }
  if (!digits || negative) return 0;
  return value > kDelayMax ? kDelayMax : static_cast<int>(value);
}

int ReadDelay(const Json::Value& event) {
  if (!event.isObject()) return 0;
  return ParseDelayText(ScalarText(event["Delay"]));
}

int ReadInt(const Json::Value& event, const char* key) {
  if (!event.isObject()) return 0;
  const Json::Value& v = event[key];
  if (v.isInt()) return v.asInt();
  if (v.isIntegral() && v.isUInt()) return v.asUInt() <= INT_MAX ? static_cast<int>(v.asUInt()) : 0;
  return 0;
}

bool IsDown(const Json::Value& event) {
  if (!event.isObject()) return false;
  const Json::Value& v = event["Action"];
  return v.isString() && v.asString() == "down";
}

bool ParseMacroEvent(Json::Value event, std::uint8_t* step) {
  const int delay = ReadDelay(event);
  step[0] = static_cast<std::uint8_t>(delay & 0xFF);
  step[1] = static_cast<std::uint8_t>((delay >> 8) & 0xFF);
  step[2] = static_cast<std::uint8_t>((ReadInt(event, "Type") & 0xFF) | (IsDown(event) ? 0x80 : 0));
  step[3] = static_cast<std::uint8_t>(ReadInt(event, "Button") & 0xFF);
  return true;
}

bool IsTimeStampId(const std::string& id) {
  // year _ month _ day _ hour _ minute _ second _ millisecond: 1+ digits, then 2,2,2,2,2,3.
  static const int kWidths[] = {0, 2, 2, 2, 2, 2, 3};
  std::size_t pos = 0;
  for (int field = 0; field < 7; ++field) {
    if (field > 0) {
      if (pos >= id.size() || id[pos] != '_') return false;
      ++pos;
    }
    const std::size_t start = pos;
    while (pos < id.size() && std::isdigit(static_cast<unsigned char>(id[pos]))) ++pos;
    const std::size_t width = pos - start;
    if (field == 0 ? (width < 1 || width > 6) : width != static_cast<std::size_t>(kWidths[field])) return false;
  }
  return pos == id.size();
}

namespace {

bool Fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

bool IsIntegerInRange(const Json::Value& v) { return v.isIntegral() && !v.isBool() && (v.isInt() || v.isUInt()); }

}  // namespace

bool CheckMacroDocument(const Json::Value& doc, std::string* why) {
  if (!doc.isObject()) return Fail(why, "the file is not a macro file");
  if (!doc.isMember("Events")) return true;
  const Json::Value& events = doc["Events"];
  if (!events.isArray()) return Fail(why, "\"Events\" is not a list");
  for (Json::ArrayIndex i = 0; i < events.size(); ++i) {
    const Json::Value& e = events[i];
    const std::string at = "event " + std::to_string(i + 1) + ": ";
    if (!e.isObject()) return Fail(why, at + "not an object");
    if (!IsIntegerInRange(e["Type"])) return Fail(why, at + "\"Type\" is not an integer");
    if (!IsIntegerInRange(e["Button"])) return Fail(why, at + "\"Button\" is not an integer");
    if (!e["Action"].isString()) return Fail(why, at + "\"Action\" is not a text");
    const Json::Value& d = e["Delay"];
    if (!d.isString() && !IsIntegerInRange(d)) return Fail(why, at + "\"Delay\" is not a number");
  }
  return true;
}

}  // namespace macro
