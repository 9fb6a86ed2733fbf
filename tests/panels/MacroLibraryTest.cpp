// The macro library of the editor: names for new and imported macros, rename and delete with the
// library file kept row for row, the 50-macro limit, ids that must be time stamps, and imports
// that are checked before anything is added.
#include "MacroTestSupport.h"

#include <filesystem>

using macrotest::MacroEditorTest;
using macrotest::ParseJson;

namespace {

TEST_F(MacroEditorTest, NewMacrosTakeTheFirstFreeNameIgnoringCase) {
  LoadLibrary({"macro_1", "Macro_2"});
  EXPECT_EQ(m_panel->AddMacro().str(), L"macro_3");
  EXPECT_EQ(m_panel->GetSelectedMacroIndex(), 2);
  Select(0);
  EXPECT_EQ(m_panel->DeleteSelectedMacro(), 0);
  EXPECT_EQ(m_panel->AddMacro().str(), L"macro_1");
  // The names are served as they stand after each change, and the file holds the same rows.
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Macro_2", L"macro_3", L"macro_1"}));
  const Json::Value info = Library()["MacroInfo"];
  ASSERT_EQ(info.size(), 3u);
  for (Json::ArrayIndex i = 0; i < 3; ++i) {
    EXPECT_EQ(platform::Utf8ToWide(info[i]["MacroName"].asString()), Names()[i]);
    EXPECT_TRUE(macro::IsTimeStampId(info[i]["Guid"].asString()));
    EXPECT_EQ(platform::Utf8ToWide(info[i]["Guid"].asString()), m_panel->NameList()->GetItemAt(i)->GetUserData().str());
  }
}

TEST_F(MacroEditorTest, AFullLibraryRefusesTheFifty_firstMacro) {
  std::vector<std::string> names;
  for (int i = 0; i < CMacroControlUI::kMaxMacros; ++i) names.push_back("m" + std::to_string(i));
  LoadLibrary(names);
  const std::string before = m_dir.Read("macro.config");
  EXPECT_TRUE(m_panel->AddMacro().IsEmpty());
  m_dir.Write("keys.mac", R"({"Events":[]})");
  EXPECT_TRUE(m_panel->ImportMacroFile(m_dir.Path("keys.mac")).IsEmpty());
  EXPECT_EQ(m_dir.Read("macro.config"), before);
  EXPECT_EQ(m_panel->NameList()->GetCount(), CMacroControlUI::kMaxMacros);
}

TEST_F(MacroEditorTest, RenameResults) {
  LoadLibrary({"alpha", "beta"});
  int index = 7;
  EXPECT_TRUE(m_panel->RenameSelectedMacro(&index).IsEmpty());
  EXPECT_EQ(index, -1);  // nothing selected
  Select(1);
  auto* edit = static_cast<DuiLib::CEditUI*>(Find(L"macro_edit_macroname"));
  struct Case {
    const wchar_t* text;
    int index;
    const wchar_t* result;
  } cases[] = {{L"   ", -1, L"IsEmpty"}, {L"BETA", 1, L""}, {L"Alpha", 1, L""}, {L"gamma", 1, L"gamma"}};
  for (const Case& c : cases) {
    edit->SetText(c.text);
    EXPECT_EQ(m_panel->RenameSelectedMacro(&index).str(), c.result) << c.text;
    EXPECT_EQ(index, c.index) << c.text;
  }
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"alpha", L"gamma"}));
  EXPECT_EQ(Library()["MacroInfo"][1]["MacroName"].asString(), "gamma");
}

TEST_F(MacroEditorTest, DeletingKeepsTheLibraryRowForRowAndRemovesTheFile) {
  LoadLibrary({"m0", "m1", "m2", "m3", "m4"});
  const Json::Value before = Library()["MacroInfo"];
  Select(2);
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  ASSERT_TRUE(m_dir.Exists(GuidOf(2) + ".mac"));
  const std::string file = GuidOf(2) + ".mac";
  EXPECT_EQ(m_panel->DeleteSelectedMacro(), 2);
  EXPECT_FALSE(m_dir.Exists(file));
  const Json::Value after = Library()["MacroInfo"];
  ASSERT_EQ(after.size(), 4u);
  const int kept[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[kept[i]]);
  EXPECT_EQ(Names()[2], L"m3");
}

TEST_F(MacroEditorTest, DeletingTheLastMacroDisablesTheMacroControls) {
  LoadLibrary({"only"});
  Select(0);
  EXPECT_TRUE(Find(L"macro_btn_export")->IsEnabled());
  EXPECT_EQ(m_panel->DeleteSelectedMacro(), 0);
  EXPECT_EQ(m_panel->NameList()->GetCount(), 0);
  EXPECT_EQ(m_panel->DeleteSelectedMacro(), -1);
  for (const wchar_t* name : {L"macro_action_layout", L"mouse_move_layout", L"macro_btn_export", L"macro_btn_name_sub",
                              L"macro_btn_name_edit"}) {
    EXPECT_FALSE(Find(name)->IsEnabled()) << name;
  }
  EXPECT_TRUE(Find(L"macro_edit_macroname")->GetText().IsEmpty());
}

TEST_F(MacroEditorTest, IdsThatAreNotTimeStampsNameNoFile) {
  // A library file edited by hand points one entry outside the folder and one at another name.
  std::filesystem::create_directories(m_dir.Native("inner"));
  m_panel->SetMacroFolder(m_dir.Path("inner/"));
  m_dir.Write("victim.mac", R"({"Events":[{"Type":1,"Button":1,"Action":"down","Delay":"1"}]})");
  m_dir.Write("inner/macro.config",
              R"({"MacroInfo":[{"MacroName":"a","Guid":"../victim"},{"MacroName":"b","Guid":"x"},{"MacroName":"c","Guid":7}]})");
  m_panel->LoadMacroList();
  ASSERT_EQ(m_panel->NameList()->GetCount(), 3);
  Select(0);
  EXPECT_EQ(m_panel->ActionList()->GetCount(), 0);  // nothing read from outside the folder
  EXPECT_EQ(m_panel->SaveSelectedMacro(), -1);
  EXPECT_EQ(m_panel->DeleteSelectedMacro(), 0);
  EXPECT_TRUE(m_dir.Exists("victim.mac"));
  EXPECT_EQ(m_dir.Read("victim.mac").find("Events"), 2u);
}

TEST_F(MacroEditorTest, ImportNamesClashesWithGrowingSuffixesAndCopiesTheFile) {
  LoadLibrary({"keys", "KEYS_1", "keys_1_2"});
  const std::string text = "{\n\t\"Events\" : [ {\"Type\":10,\"Button\":4,\"Action\":\"down\",\"Delay\":\"20\"} ]\n}\n";
  std::filesystem::create_directories(m_dir.Native("picked"));
  m_dir.Write("picked/keys.mac", text);
  std::string why = "unset";
  EXPECT_EQ(m_panel->ImportMacroFile(m_dir.Path("picked/keys.mac"), &why).str(), L"keys_1_2_3");
  EXPECT_TRUE(why.empty());
  EXPECT_EQ(m_panel->GetSelectedMacroIndex(), 3);
  EXPECT_EQ(m_dir.Read(GuidOf(3) + ".mac"), text);  // copied as it stands
  ASSERT_EQ(m_panel->ActionList()->GetCount(), 1);
  EXPECT_EQ(NameText(0), macrotest::Tr(L"keyboard_key_A"));
  EXPECT_TRUE(m_panel->ImportMacroFile(CDuiString()).IsEmpty());
}

struct BadImport {
  const char* name;
  const char* content;  // null: the file does not exist
  const char* why;
};

class MacroImportRefusal : public MacroEditorTest, public ::testing::WithParamInterface<BadImport> {};

TEST_P(MacroImportRefusal, ChangesNothing) {
  LoadLibrary({"first"});
  Select(0);
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  std::filesystem::create_directories(m_dir.Native("picked"));
  const std::string library = m_dir.Read("macro.config");
  const int files = m_dir.CountFiles();
  if (GetParam().content != nullptr) m_dir.Write(std::string("picked/") + GetParam().name, GetParam().content);
  std::string why;
  EXPECT_TRUE(m_panel->ImportMacroFile(m_dir.Path(std::string("picked/") + GetParam().name), &why).IsEmpty());
  EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
  EXPECT_EQ(m_dir.Read("macro.config"), library);
  EXPECT_EQ(m_dir.CountFiles(), files);
  EXPECT_EQ(m_panel->NameList()->GetCount(), 1);
  EXPECT_EQ(m_panel->GetSelectedMacroIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MacroImportRefusal,
    ::testing::Values(BadImport{"missing.mac", nullptr, "cannot be read"},
                      BadImport{"empty.mac", "", "not valid JSON"},
                      BadImport{"garbage.mac", "\x01\x02 not json", "not valid JSON"},
                      BadImport{"array.mac", "[1,2,3]", "not a macro file"},
                      BadImport{"events.mac", R"({"Events":"many"})", "not a list"},
                      BadImport{"string_type.mac", R"({"Events":[{"Type":"ten","Button":4,"Action":"down","Delay":"1"}]})", "\"Type\""},
                      BadImport{"string_button.mac", R"({"Events":[{"Type":10,"Button":"4","Action":"down","Delay":"1"}]})", "\"Button\""},
                      BadImport{"number_action.mac", R"({"Events":[{"Type":10,"Button":4,"Action":0,"Delay":"1"}]})", "\"Action\""},
                      BadImport{"object_delay.mac", R"({"Events":[{"Type":10,"Button":4,"Action":"up","Delay":{}}]})", "\"Delay\""},
                      BadImport{"null_event.mac", R"({"Events":[null]})", "not an object"}),
    [](const auto& info) {
      std::string n = info.param.name;
      return n.substr(0, n.find('.'));
    });

TEST_F(MacroEditorTest, ExportCopiesTheFileAndANeverSavedMacroGivesAnEmptyFile) {
  LoadLibrary({"one"});
  EXPECT_EQ(m_panel->ExportMacroFile(m_dir.Path("out.mac")), -1);  // nothing selected
  Select(0);
  EXPECT_EQ(m_panel->ExportMacroFile(m_dir.Path("never.mac")), 0);
  EXPECT_EQ(m_dir.Read("never.mac"), "");
  m_panel->InsertLeftButtonDown();
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  EXPECT_EQ(m_panel->ExportMacroFile(m_dir.Path("out.mac")), 0);
  EXPECT_EQ(m_dir.Read("out.mac"), m_dir.Read(GuidOf(0) + ".mac"));
  EXPECT_EQ(m_panel->ExportMacroFile(CDuiString()), -1);
}

}  // namespace
