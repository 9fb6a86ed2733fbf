// Checks of a profile document before it may replace or join a device's profiles: the id form
// that may become a file name, and whether an imported document is a profile of the device kind.
#pragma once

#include <string_view>

#include <json/value.h>

// Why an imported profile is refused; Accepted when it may be used.
enum class ProfileImportResult {
  Accepted = 0,
  NotAProfile,   // not an object, or "profilename"/"profileUUID" missing
  BadShape,      // "Device" is not a non-empty array of objects, or a member has the wrong type
  OtherKind,     // the entry holds members of another device kind or lacks those of this kind
  NoPanel,       // the panel has no profile list to add to
  WriteFailed,   // the files could not be written
};

// True for ids in the form the program makes: digits "_" two digits (five times) "_" three digits.
bool IsProfileIdForm(std::string_view id);

// Whether doc, a document read from a file the user chose, may be imported on a page of the given
// kind whose template profile is templ. Only the shape is judged, never the values.
ProfileImportResult CheckImportedProfile(const Json::Value& doc, const Json::Value& templ, int deviceKind);
