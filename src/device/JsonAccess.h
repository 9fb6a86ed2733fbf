// Reading and writing members of documents that come from files. A file may hold anything, so
// nothing here throws: a member of the wrong type reads as its neutral value, and a writer
// replaces a member of the wrong type by the object or array it needs.
#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

namespace jsonaccess {

// Upper bound of any list read from a file, and of any index that grows an array.
inline constexpr unsigned kMaxListLength = 1024;

// obj[key] when obj is an object holding the key, else a null value. Never adds anything.
const Json::Value& Get(const Json::Value& obj, const char* key);
// arr[index] when arr is an array holding the index, else a null value.
const Json::Value& At(const Json::Value& arr, std::int64_t index);
// Like the library's modifying subscript on an object (an absent key is added as null, so a
// later save shows it), but a value that is not an object is left alone and reads as null.
const Json::Value& Touch(Json::Value& obj, const char* key);

// Integers from any JSON value: numbers are truncated toward zero and cut to the width asked
// for (low bits); booleans give 0 or 1; strings, arrays, objects and null give 0.
std::int64_t ToInteger(const Json::Value& v);
inline std::uint8_t ToByte(const Json::Value& v) { return static_cast<std::uint8_t>(ToInteger(v)); }
inline std::uint16_t ToWord(const Json::Value& v) { return static_cast<std::uint16_t>(ToInteger(v)); }
inline std::int32_t ToInt32(const Json::Value& v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ToInteger(v))); }
// Nonzero numbers and true give 1.
std::uint8_t ToFlag(const Json::Value& v);
// The text of a string value; empty for anything else.
std::string ToText(const Json::Value& v);

// Makes v an object (a null or wrongly typed value becomes an empty object) and returns it.
Json::Value& AsObject(Json::Value& v);
// The member key of obj as an object, obj first made an object.
Json::Value& ObjectMember(Json::Value& obj, const char* key);
// The member key of obj as an array, obj first made an object.
Json::Value& ArrayMember(Json::Value& obj, const char* key);
// arr[index], arr first made an array; the array grows to hold the index. Callers bound the index.
Json::Value& Element(Json::Value& arr, unsigned index);

}  // namespace jsonaccess
