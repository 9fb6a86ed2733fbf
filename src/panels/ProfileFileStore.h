// IProfileFileStore: how the profile list panel reads, writes and removes its files. The panel is
// a view and does not know where the program keeps its file helpers; the device layer gives it
// one (whole-file JSON reads, atomic whole-file writes, the program's time-stamp ids).
#pragma once

#include <string>

#include <json/value.h>

#include "uikit/UIString.h"

class IProfileFileStore {
 public:
  virtual ~IProfileFileStore() = default;
  // The parsed document; null when the file is missing, empty or not JSON.
  virtual Json::Value ReadJson(const CDuiString& path) = 0;
  // Replaces the file whole; 0 on success, -1 on failure (the old file is then unchanged).
  virtual int WriteJson(const CDuiString& path, const Json::Value& value) = 0;
  // A fresh id "%d_%02d_%02d_%02d_%02d_%02d_%03d" of the local time, never repeated.
  virtual std::string MakeTimeStamp() = 0;
  // True when the file is gone afterwards (also when it was not there).
  virtual bool RemoveFile(const CDuiString& path) = 0;
  virtual bool FileExists(const CDuiString& path) = 0;
};
