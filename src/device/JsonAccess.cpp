#include "device/JsonAccess.h"

#include <cmath>
#include <limits>

namespace jsonaccess {

const Json::Value& Get(const Json::Value& obj, const char* key) {
  if (!obj.isObject()) return Json::Value::nullSingleton();
  const Json::Value* found = obj.find(key, key + std::char_traits<char>::length(key));
  return found != nullptr ? *found : Json::Value::nullSingleton();
}

const Json::Value& At(const Json::Value& arr, std::int64_t index) {
  if (!arr.isArray() || index < 0 || index >= static_cast<std::int64_t>(arr.size())) return Json::Value::nullSingleton();
  return arr[static_cast<Json::ArrayIndex>(index)];
}

const Json::Value& Touch(Json::Value& obj, const char* key) {
  if (!obj.isObject()) return Json::Value::nullSingleton();
  return obj[key];
}

std::int64_t ToInteger(const Json::Value& v) {
  if (v.isBool()) return v.asBool() ? 1 : 0;
  if (v.isInt64()) return v.asInt64();
  if (v.isUInt64()) return static_cast<std::int64_t>(v.asUInt64());  // beyond int64: keep the low bits
  if (v.isDouble()) {
    const double d = v.asDouble();
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(d);
  }
  return 0;
}

std::uint8_t ToFlag(const Json::Value& v) {
  if (v.isBool()) return v.asBool() ? 1 : 0;
  if (v.isNumeric()) return v.isDouble() ? (v.asDouble() != 0.0 ? 1 : 0) : (ToInteger(v) != 0 ? 1 : 0);
  return 0;
}

std::string ToText(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

Json::Value& AsObject(Json::Value& v) {
  if (!v.isObject()) v = Json::Value(Json::objectValue);
  return v;
}

Json::Value& ObjectMember(Json::Value& obj, const char* key) { return AsObject(AsObject(obj)[key]); }

Json::Value& ArrayMember(Json::Value& obj, const char* key) {
  Json::Value& member = AsObject(obj)[key];
  if (!member.isArray()) member = Json::Value(Json::arrayValue);
  return member;
}

Json::Value& Element(Json::Value& arr, unsigned index) {
  if (!arr.isArray()) arr = Json::Value(Json::arrayValue);
  return arr[static_cast<Json::ArrayIndex>(index)];
}

}  // namespace jsonaccess
