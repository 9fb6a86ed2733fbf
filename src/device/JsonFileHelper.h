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
  // The largest file read by default; no file of the program comes near it.
  static constexpr long kMaxFileBytes = 256L * 1024 * 1024;

  // The whole file as text, up to its first zero byte; empty when it cannot be opened or read,
  // is not a regular file or is larger than maxBytes. Never waits on a pipe or a device.
  std::string readjsonFile(const CDuiString& path, long maxBytes = kMaxFileBytes);
  // The parsed document; null when the file is missing, empty, too large or not valid JSON
  // (nested past the parser's depth limit included).
  Json::Value ReadJson(const CDuiString& path, long maxBytes = kMaxFileBytes);
  // True when something other than an empty regular file is at path: a file that holds bytes,
  // whether or not it can be read, or a pipe, folder or device node in the file's place.
  static bool HoldsSomething(const CDuiString& path);
  // Renames what is at path to "<path>.broken-<time stamp>" so that the user can still recover
  // it by hand; the new name, or empty when it could not be moved.
  CDuiString KeepAside(const CDuiString& path);
  // Removes, from folder and the folders below it, the temporary files of saves that were cut
  // short by the end of the process that wrote them ("<name>.tmp-<pid>" or
  // "<name>.tmp-<pid>-<n>", pid no longer running). The number removed.
  static int RemoveStaleTemporaries(const std::string& folder);
  // Replaces the file with the styled text of the value and one more line end. The file is
  // written to a temporary file in the same folder, flushed to disk and renamed over the old
  // one, so a failure or a crash never leaves half a file. 0 on success, -1 on failure (the
  // old file is then unchanged). A regular file that is replaced keeps its mode; any other new
  // file gets the user's default mode.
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
