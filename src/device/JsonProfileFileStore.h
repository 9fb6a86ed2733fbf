// CJsonProfileFileStore: the profile list panel's files through the program's JSON file helper.
#pragma once

#include "device/JsonFileHelper.h"
#include "panels/ProfileFileStore.h"

class CJsonProfileFileStore : public IProfileFileStore {
 public:
  // The one store the device pages hand to their profile panels.
  static CJsonProfileFileStore& Instance();

  // Profile files live only in a device's data folder, which is an absolute path. A relative
  // path means the folder could not be made (no data root, a bad kind name): such a path would
  // resolve against the working directory, so it is neither read nor written nor removed.
  Json::Value ReadJson(const CDuiString& path) override;
  int WriteJson(const CDuiString& path, const Json::Value& value) override;
  std::string MakeTimeStamp() override { return m_json.MakeTimeStamp(); }
  bool RemoveFile(const CDuiString& path) override;
  bool FileExists(const CDuiString& path) override;

 private:
  static bool IsAbsolute(const CDuiString& path);

  CJsonFileHelper m_json;
};
