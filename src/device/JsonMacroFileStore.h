// CJsonMacroFileStore: the macro editor's file access through the program's JSON file helper,
// which writes every file whole and atomically.
#pragma once

#include "device/JsonFileHelper.h"
#include "panels/MacroFileStore.h"

class CJsonMacroFileStore : public IMacroFileStore {
 public:
  Json::Value ReadJson(const CDuiString& path) override { return m_json.ReadJson(path); }
  int WriteJson(const CDuiString& path, const Json::Value& value) override { return m_json.WriteJson(path, value); }
  std::string MakeTimeStamp() override { return m_json.MakeTimeStamp(); }

 private:
  CJsonFileHelper m_json;
};
