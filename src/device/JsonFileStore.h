// CJsonFileStore: the program's JSON file helper offered to the panels as their file store.
#pragma once

#include "device/JsonFileHelper.h"
#include "panels/JsonFileStore.h"

class CJsonFileStore : public IJsonFileStore {
 public:
  Json::Value ReadJson(const CDuiString& path) override { return m_json.ReadJson(path); }
  int WriteJson(const CDuiString& path, const Json::Value& value) override { return m_json.WriteJson(path, value); }

 private:
  CJsonFileHelper m_json;
};
