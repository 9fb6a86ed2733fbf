// CJsonFileHelper: the one way the program reads and writes its files. Every configuration,
// profile, macro, screen-frame and colour file is a JSON document read whole and written whole.
// Text in the files is UTF-8.
#pragma once

#include <functional>
#include <string>

#include <json/value.h>

#include "uikit/UIString.h"

class CJsonFileHelper {
 public:
  // Local time as "%d_%02d_%02d_%02d_%02d_%02d_%03d"; two stamps of this process never match.
  std::string MakeTimeStamp();
  // The whole file as text, up to its first zero byte; empty when it cannot be opened or read.
  std::string readjsonFile(const CDuiString& path);
  // The parsed document; null when the file is missing, empty or not valid JSON.
  Json::Value ReadJson(const CDuiString& path);
  // Replaces the file with the styled text of the value and one more line end. The file is
  // written to a temporary file in the same folder, flushed to disk and renamed over the old
  // one, so a failure or a crash never leaves half a file. 0 on success, -1 on failure (the
  // old file is then unchanged).
  int WriteJson(const CDuiString& path, const Json::Value& value);
  // The file name without folder and extension: "C:\a\b\Profile 1.json" gives "Profile 1".
  CDuiString GetFileTitle(const CDuiString& path);

  // The exact text WriteJson puts in a file.
  static std::string StyledText(const Json::Value& value);
  // Parses a document; null for empty or invalid text.
  static Json::Value ParseText(const std::string& text);

  // For tests: runs between the complete temporary file and the rename.
  static void SetBeforeRenameHook(std::function<void()> hook);
};
