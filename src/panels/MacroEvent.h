// One macro action (a MacroEvent: {"Type", "Button", "Action", "Delay"}) as the macro files, the
// editor's rows and the device download read it, and its 4-byte device form (MacroStep).
//
// Macro files come from users (imports) and from older versions, so every read here is safe:
// a member of the wrong JSON type never throws, and a delay is always 0 to 65535.
#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

namespace macro {

constexpr int kDelayMax = 65535;
constexpr int kTypeModifier = 9;
constexpr int kTypeKey = 10;
constexpr int kTypeMouseButton = 1;
constexpr int kTypeMoveX = 4;
constexpr int kTypeMoveY = 5;

// The text of a scalar as the JSON library converts it (an integer gives its digits); empty for
// anything else.
std::string ScalarText(const Json::Value& value);
// A decimal text as the C library reads it (leading blanks skipped, an optional sign, digits,
// the rest ignored; no digits give 0), clamped into 0..65535: a negative value gives 0, a larger
// one 65535.
int ParseDelayText(const std::string& text);
// "Delay" of an event (string or number) by the rules above.
int ReadDelay(const Json::Value& event);
// An integer member: an integral number in the int range gives its value, anything else 0.
int ReadInt(const Json::Value& event, const char* key);
// "Action" is "down"; any other text, or no text, counts as "up".
bool IsDown(const Json::Value& event);

// Packs one event: [0] delay low byte, [1] delay high byte, [2] "Type" low byte with bit 7 set
// for "down", [3] "Button" low byte. Always true.
bool ParseMacroEvent(Json::Value event, std::uint8_t* step);

// Whether a macro id has the time-stamp form "%d_%02d_%02d_%02d_%02d_%02d_%03d" (digits only,
// so it can name nothing but a file directly in the data folder).
bool IsTimeStampId(const std::string& id);

// Checks a macro file before it is imported: an object whose "Events", when present, is an array
// of objects each with an integer "Type" and "Button", a string "Action" and a "Delay" that is
// a string or an integer. On failure why names the first fault.
bool CheckMacroDocument(const Json::Value& doc, std::string* why);

}  // namespace macro
