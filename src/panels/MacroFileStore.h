// IMacroFileStore: how the macro editor reads and writes its files. The device page that owns the
// editor gives it the program's JSON file helper behind this interface, so the panel writes its
// files whole and atomically without depending on the device layer.
#pragma once

#include <string>

#include <json/value.h>

#include "uikit/UIString.h"

class IMacroFileStore {
 public:
  virtual ~IMacroFileStore() = default;
  // The parsed document; null when the file is missing, empty or not valid JSON.
  virtual Json::Value ReadJson(const CDuiString& path) = 0;
  // Replaces the file whole; 0 on success, -1 when it could not be written (it is then unchanged).
  virtual int WriteJson(const CDuiString& path, const Json::Value& value) = 0;
  // A new local-time stamp id "%d_%02d_%02d_%02d_%02d_%02d_%03d", never the same twice.
  virtual std::string MakeTimeStamp() = 0;
};
