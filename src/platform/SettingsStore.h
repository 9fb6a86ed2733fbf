// The user's settings store, in place of the registry: string and DWORD values under keys such
// as "SOFTWARE\LOMAR TZ40 PRO", kept in one small JSON file in the user's configuration folder.
// Every change rewrites the file whole and atomically, under a lock shared by our processes.
// A file that cannot be read as settings reads as "no value" and is moved aside, never
// overwritten, so that nothing of it is lost silently. Keys and value names compare without
// regard to ASCII case, as the registry's do.
#pragma once

#include <string>

#include "platform/Types.h"

namespace Json {
class Value;
}

namespace platform {

class CSettingsStore {
 public:
  // Results, with the registry's numbers.
  static constexpr LONG kOk = 0;            // ERROR_SUCCESS
  static constexpr LONG kNotFound = 2;      // ERROR_FILE_NOT_FOUND
  static constexpr LONG kWrongType = 13;    // ERROR_INVALID_DATA
  static constexpr LONG kWriteFailed = 29;  // ERROR_WRITE_FAULT

  // The store whose file lives in folder (made when first written).
  explicit CSettingsStore(std::string folder);
  // The user's store: $XDG_CONFIG_HOME/<product>/settings.json.
  static CSettingsStore& User();

  LONG ReadString(const std::wstring& key, const std::wstring& name, std::wstring* value) const;
  LONG ReadDword(const std::wstring& key, const std::wstring& name, DWORD* value) const;
  LONG WriteString(const std::wstring& key, const std::wstring& name, const std::wstring& value);
  LONG WriteDword(const std::wstring& key, const std::wstring& name, DWORD value);
  LONG DeleteValue(const std::wstring& key, const std::wstring& name);
  // Makes the key when it is missing.
  LONG CreateKey(const std::wstring& key);

  std::string FilePath() const { return m_folder + "/settings.json"; }

 private:
  // Reads the file; a corrupt one is moved aside and reads as empty.
  bool Load(Json::Value* root) const;
  bool Save(const Json::Value& root) const;
  template <typename Change>
  LONG Modify(Change change);

  std::string m_folder;
};

// The installed application version, as the build gives it ("1.0.0").
std::wstring InstalledAppVersion();

}  // namespace platform
