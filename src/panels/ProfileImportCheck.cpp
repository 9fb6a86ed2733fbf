/*
 * Tests an id's form character by character and a profile document's structure step by step. The
 * import check goes from the general to the specific: the required members, the "Device" array,
 * the first entry's members against the kind table, and last against the template's first entry.
 * The first failed test gives the result, so the order decides which reason is reported.
 */
#include "panels/ProfileImportCheck.h"

#include <array>
#include <cctype>
#include <initializer_list>

namespace {

// Members of a profile entry that belong to some device kinds only (1 keyboard, 2 mouse, 3 pad,
// 7 headset), as the kinds' default profiles hold them. An entry with a member of another kind
// was made for another device.
struct KindMember {
  const char* name;
  std::array<int, 2> kinds;  // 0 for unused
};

constexpr KindMember kKindMembers[] = {
    {"CustomLightMode", {1, 0}},   {"FrameIntervalTime", {1, 0}},   {"KeyList", {1, 2}},
    {"SystemStages", {1, 2}},      {"CorrectInfo", {2, 0}},         {"DPIStages", {2, 0}},
    {"ReportStages", {2, 0}},      {"EQHzValueInfo", {7, 0}},       {"CustomEQNameInfo", {7, 0}},
    {"CustomEQHzValueInfo", {7, 0}}, {"SystemSetStages", {7, 0}},
};

// A name that is not in the table never counts as foreign. "KeyList" passes for kinds 1 and 2 and
// is foreign to 3 and 7.
bool BelongsToOtherKind(const std::string& member, int kind) {
  for (const KindMember& row : kKindMembers) {
    if (member != row.name) continue;
    return row.kinds[0] != kind && row.kinds[1] != kind;
  }
  return false;
}

// Integers and reals count as one type. Values that are none of the four tested types also match
// each other.
bool SameType(const Json::Value& a, const Json::Value& b) {
  if (a.isObject() || b.isObject()) return a.isObject() && b.isObject();
  if (a.isArray() || b.isArray()) return a.isArray() && b.isArray();
  if (a.isString() || b.isString()) return a.isString() && b.isString();
  if (a.isNumeric() || b.isNumeric()) return a.isNumeric() && b.isNumeric();
  return true;
}

bool HasMember(const Json::Value& doc, const char* name) {
  return doc.isMember(name) && !doc[name].isNull();
}

// Checks the range itself, so callers may pass a position past the end.
bool DigitsAt(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return false;
  for (size_t i = at; i < at + count; ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  return true;
}

}  // namespace

bool IsProfileIdForm(std::string_view id) {
  const size_t first = id.find('_');
  if (first == std::string_view::npos || first == 0 || first > 9 || !DigitsAt(id, 0, first)) return false;
  size_t at = first;
  // Each round takes "_" and two digits: for "2024_01_02_03_04_05_678", at goes from 4 to 19, and
  // the last part ends at 23, the length.
  for (int field = 0; field < 5; ++field) {
    if (at >= id.size() || id[at] != '_' || !DigitsAt(id, at + 1, 2)) return false;
    at += 3;
  }
  if (at >= id.size() || id[at] != '_' || !DigitsAt(id, at + 1, 3)) return false;
  return at + 4 == id.size();
}

ProfileImportResult CheckImportedProfile(const Json::Value& doc, const Json::Value& templ, int deviceKind) {
  if (!doc.isObject() || !HasMember(doc, "profilename") || !HasMember(doc, "profileUUID")) {
    return ProfileImportResult::NotAProfile;
  }
  const Json::Value& devices = doc["Device"];
  if (!devices.isArray() || devices.empty()) return ProfileImportResult::BadShape;
  for (const Json::Value& entry : devices) {
    if (!entry.isObject()) return ProfileImportResult::BadShape;
  }
  const Json::Value& entry = devices[0];
  for (const std::string& member : entry.getMemberNames()) {
    if (BelongsToOtherKind(member, deviceKind)) return ProfileImportResult::OtherKind;
  }
  // Without a usable template entry there is nothing to compare with, so the tests above decide
  // alone.
  if (!templ.isObject() || !templ["Device"].isArray() || !templ["Device"][0].isObject()) {
    return ProfileImportResult::Accepted;
  }
  const Json::Value& model = templ["Device"][0];
  for (const std::string& member : model.getMemberNames()) {
    // Only the template's members are demanded; further members of the entry do not matter here.
    if (!entry.isMember(member)) return ProfileImportResult::OtherKind;
    if (!SameType(entry[member], model[member])) return ProfileImportResult::BadShape;
  }
  return ProfileImportResult::Accepted;
}
