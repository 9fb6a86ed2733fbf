// The macro editor in a headless window, built from the program's own skin, with its library in
// a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <json/reader.h>

#include "../device/TempDir.h"
#include "device/JsonMacroFileStore.h"
#include "panels/MacroActionRow.h"
#include "panels/MacroControlUI.h"
#include "panels/MacroEvent.h"
#include "platform/Text.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

namespace macrotest {

inline std::wstring ReadSkin(const char* relative) {
  std::ifstream in(std::string(LOMAR_SOURCE_DIR) + "/resources/skin/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return platform::Utf8ToWide(s.str());
}

inline Json::Value ParseJson(const std::string& text) {
  Json::CharReaderBuilder b;
  std::unique_ptr<Json::CharReader> r(b.newCharReader());
  Json::Value v;
  std::string errors;
  if (!r->parse(text.data(), text.data() + text.size(), &v, &errors)) return Json::Value();
  return v;
}

// A language key as the window shows it.
inline std::wstring Tr(const wchar_t* id) { return DuiLib::CResourceManager::GetInstance()->GetText(id).str(); }

class MacroTags : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(LPCTSTR tag) override {
    return std::wstring(tag) == L"CMacroControlUI" ? CMacroControlUI::CreateMacroControlUI() : nullptr;
  }
};

class MacroEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DuiLib::CResourceManager::GetInstance()->LoadLanguage(
        platform::Utf8ToWide(std::string(LOMAR_SOURCE_DIR) + "/resources/skin/lan_en.xml").c_str());
    DuiLib::RegisterWindowControls();
    ASSERT_NE(m_host.Load(ReadSkin("XML/CustomControlXML/MacroControl.xml").c_str(), &m_tags, 760, 420), nullptr);
    m_panel = static_cast<CMacroControlUI*>(m_host.Manager().FindControl(L"MacroControlItem"));
    ASSERT_NE(m_panel, nullptr);
    m_panel->SetFileStore(&m_store);
    m_panel->SetMacroFolder(m_dir.Folder());
  }

  // A library of the given names with fresh ids, loaded into the panel.
  void LoadLibrary(const std::vector<std::string>& names) {
    Json::Value library(Json::objectValue);
    for (const std::string& n : names) {
      Json::Value e;
      e["MacroName"] = n;
      e["Guid"] = m_store.MakeTimeStamp();
      library["MacroInfo"].append(e);
    }
    if (!names.empty()) m_store.WriteJson(m_dir.Folder() + L"macro.config", library);
    m_panel->LoadMacroList();
  }
  Json::Value Library() { return m_store.ReadJson(m_dir.Folder() + L"macro.config"); }
  std::string GuidOf(int index) { return Library()["MacroInfo"][index]["Guid"].asString(); }
  Json::Value MacroFile(int index) { return ParseJson(m_dir.Read(GuidOf(index) + ".mac")); }
  void Select(int index) {
    m_panel->NameList()->SelectItem(index);
    m_panel->OnMacroSelected();
  }
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> out;
    for (const CDuiString& n : m_panel->GetMacroNames()) out.push_back(n.str());
    return out;
  }
  DuiLib::CControlUI* Row(int i) { return m_panel->ActionList()->GetItemAt(i); }
  std::wstring DelayText(int i) { return macro::RowDelayEdit(Row(i))->GetText().str(); }
  std::wstring NameText(int i) { return macro::RowNameLabel(Row(i))->GetText().str(); }
  std::wstring ActionText(int i) { return macro::RowActionLabel(Row(i))->GetText().str(); }
  Json::Value RowEvent(int i) { return macro::ParseEventText(Row(i)->GetUserData()); }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_host.Manager().FindControl(name); }

  TempDir m_dir;
  CJsonMacroFileStore m_store;
  MacroTags m_tags;
  DuiLib::CHeadlessHost m_host;
  CMacroControlUI* m_panel = nullptr;
};

}  // namespace macrotest
