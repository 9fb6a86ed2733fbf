// The audio-light style file "AudioFile.json": the user's copy in the user data folder, seeded
// from the default copy in the program folder's DefaultData.
#pragma once

#include <json/value.h>

#include "device/JsonFileHelper.h"
#include "uikit/UIString.h"

// The "Device" member (an object) of the user's file. When the user's file has none, the default
// file is written whole as the user's file and its "Device" member is taken. When the default
// file has no usable "Device" member either, nothing is written, so a user's file is never
// replaced by an empty document, and the result is null. A user's file that holds something
// unusable (not a document, too large, or without a "Device" object) is renamed aside
// ("AudioFile.json.broken-<time stamp>") before the default replaces it.
Json::Value LoadAudioDevice(CJsonFileHelper& json, const CDuiString& userFile, const CDuiString& defaultFile);
