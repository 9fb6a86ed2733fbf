/*
 * Turns a list of macro library indexes into the byte image for the device's macro memory, in two
 * steps. ReadMacroEvents gathers one JSON value per index from the library and the macro files.
 * PackMacroImage sizes the whole image first, refuses one that does not fit, and only then writes
 * it front to back. Both keep the order of the list, so record i of the image belongs to index i
 * of the request.
 */
#include "device/MacroImage.h"

#include "device/JsonFileHelper.h"
#include "panels/MacroEvent.h"
#include "platform/Text.h"

namespace {

void PutU16(std::vector<std::uint8_t>& image, std::size_t at, std::size_t value) {
  image[at] = static_cast<std::uint8_t>(value & 0xFF);
  image[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::size_t EventCount(const Json::Value& events) { return events.isArray() ? events.size() : 0; }

}  // namespace

std::vector<Json::Value> ReadMacroEvents(CJsonFileHelper& json, const CDuiString& folder, const std::vector<int>& indexes,
                                         bool* hasLibrary) {
  std::vector<Json::Value> macros;
  const Json::Value library = json.ReadJson(folder + L"macro.config");
  if (hasLibrary != nullptr) *hasLibrary = !library.isNull();
  if (library.isNull()) return macros;
  const Json::Value& info = library.isObject() ? library["MacroInfo"] : Json::Value::nullSingleton();
  for (int index : indexes) {
    Json::Value events;
    if (info.isArray() && index >= 0 && index < static_cast<int>(info.size()) && info[index].isObject()) {
      const Json::Value& guid = info[index]["Guid"];
      // The id becomes part of a file path, so one without the time stamp form stops here.
      if (guid.isString() && macro::IsTimeStampId(guid.asString())) {
        const Json::Value doc = json.ReadJson(folder + CDuiString(platform::Utf8ToWide(guid.asString())) + L".mac");
        if (doc.isObject() && doc["Events"].isArray()) events = doc["Events"];
      }
    }
    // Pushed even when null, so that macros[i] still answers indexes[i].
    macros.push_back(events);
  }
  return macros;
}

MacroImageBuild PackMacroImage(const std::vector<Json::Value>& macros, std::size_t memoryBytes) {
  MacroImageBuild build;
  if (macros.empty()) return build;
  const std::size_t n = macros.size();
  // Macros of 3 and 1 events give 16 + 6 * 2 = 28 bytes, then 4 * 4 more: 44.
  std::size_t total = 16 + 6 * n;
  for (const Json::Value& events : macros) total += 4 * EventCount(events);
  if (total > memoryBytes) {
    // The + 1 keeps the result above 0, which would mean built: 2 bytes too many give 0 + 1 = 1.
    build.result = static_cast<int>((total - memoryBytes) / 4 + 1);
    return build;
  }
  // The length fields are 16 bits wide: a memory that large cannot be described either.
  if (total > 0xFFFF) {
    build.result = static_cast<int>((total - 0xFFFF) / 4 + 1);
    return build;
  }
  std::vector<std::uint8_t>& image = build.image;
  // The zero fill supplies the bytes no later line writes: 6 to 15 and the two after each event
  // count.
  image.assign(total, 0);
  PutU16(image, 0, 0x55AA);
  PutU16(image, 2, total);
  PutU16(image, 4, n);
  // The first record follows the offset table. With the two macros above the records start at 20
  // and 36, and the cursor ends at 44, the total.
  std::size_t cursor = 16 + 2 * n;
  for (std::size_t i = 0; i < n; ++i) {
    PutU16(image, 16 + 2 * i, cursor);
    const Json::Value& events = macros[i];
    const std::size_t e = EventCount(events);
    PutU16(image, cursor, e);
    cursor += 4;
    for (std::size_t j = 0; j < e; ++j) {
      macro::ParseMacroEvent(events[static_cast<Json::ArrayIndex>(j)], image.data() + cursor + 4 * j);
    }
    cursor += 4 * e;
  }
  return build;
}
