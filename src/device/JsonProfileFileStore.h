// CJsonProfileFileStore: the profile list panel's files through the program's JSON file helper.
#pragma once

#include "device/JsonFileHelper.h"
#include "panels/ProfileFileStore.h"

class CJsonProfileFileStore : public IProfileFileStore {
 public:
  // The one store the device pages hand to their profile panels.
  static CJsonProfileFileStore& Instance();

  Json::Value ReadJson(const CDuiString& path) override { return m_json.ReadJson(path); }
  int WriteJson(const CDuiString& path, const Json::Value& value) override { return m_json.WriteJson(path, value); }
  std::string MakeTimeStamp() override { return m_json.MakeTimeStamp(); }
  bool RemoveFile(const CDuiString& path) override;
  bool FileExists(const CDuiString& path) override;

 private:
  CJsonFileHelper m_json;
};
