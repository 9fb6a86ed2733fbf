// IJsonFileStore: how a panel reads and writes the JSON files it edits. The device pages hand
// their panels the program's file helper behind this interface, so that every file a panel
// writes is written whole and atomically like every other file of the program.
#pragma once

#include <json/value.h>

#include "uikit/UIString.h"

class IJsonFileStore {
 public:
  virtual ~IJsonFileStore() = default;
  // The parsed document; null when the file is missing, empty, too large or not JSON.
  virtual Json::Value ReadJson(const CDuiString& path) = 0;
  // 0 when the file was replaced whole, -1 when it was not (it is then unchanged).
  virtual int WriteJson(const CDuiString& path, const Json::Value& value) = 0;
};
