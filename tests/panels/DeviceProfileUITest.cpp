// The profile list panel: the list file and the profile files after each operation, the names it
// makes, the tabs by device kind, and the checks that keep foreign or malformed files out.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/writer.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "panels/DeviceProfileUI.h"
#include "platform/Text.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

using namespace DuiLib;
namespace fs = std::filesystem;

namespace {

// Profile files on the real file system, with a write failure to inject.
class CFolderStore : public IProfileFileStore {
 public:
  // A missing file and one that does not parse both give a null value, so the caller cannot tell
  // them apart.
  Json::Value ReadJson(const CDuiString& path) override {
    std::ifstream in(Native(path), std::ios::binary);
    if (!in) return Json::Value();
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &value, &errors)) return Json::Value();
    return value;
  }
  int WriteJson(const CDuiString& path, const Json::Value& value) override {
    // Fails before the file is opened, so an injected failure neither creates nor empties a file.
    if (failWrites) return -1;
    std::ofstream out(Native(path), std::ios::binary | std::ios::trunc);
    out << Json::StyledWriter().write(value);
    return out ? 0 : -1;
  }
  // The date is fixed and the last three digits count up, the first being 001. The ids are thus
  // different and repeatable, and they have the form that IsProfileIdForm accepts.
  std::string MakeTimeStamp() override {
    char text[40];
    std::snprintf(text, sizeof text, "2026_01_02_03_04_05_%03d", ++stamps);
    return text;
  }
  // Removing a file that does not exist sets no error, so it counts as success.
  bool RemoveFile(const CDuiString& path) override {
    std::error_code ec;
    fs::remove(Native(path), ec);
    return !ec;
  }
  bool FileExists(const CDuiString& path) override { return fs::is_regular_file(Native(path)); }

  static std::string Native(const CDuiString& path) { return platform::WideToUtf8(path.view()); }
  bool failWrites = false;
  int stamps = 0;
};

// Builds only the panel itself and answers null for other tags.
class PanelTags : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR tag) override {
    return std::wstring(tag) == L"CDeviceProfileUI" ? new CDeviceProfileUI : nullptr;
  }
};

// Of the nine tabs three start hidden and six visible, so the tab test sees the panel both show
// and hide tabs. The menu layout starts hidden as well.
constexpr const wchar_t* kPanelXml =
    L"<Window size=\"220,500\"><VerticalLayout>"
    L"<CDeviceProfileUI name=\"DeviceProfileItem\">"
    L"<Combo name=\"device_profile_combo\" height=\"32\" />"
    L"<Edit name=\"device_profile_name_edit\" height=\"32\" />"
    L"<VerticalLayout name=\"profile_menu_layout\" height=\"40\" visible=\"false\" />"
    L"<Option name=\"deng_Op_tab\" height=\"20\" /><Option name=\"key_Op_tab\" height=\"20\" />"
    L"<Option name=\"macro_Op_tab\" height=\"20\" /><Option name=\"system_Op_tab\" height=\"20\" />"
    L"<Option name=\"cursor_Op_tab\" height=\"20\" />"
    L"<Option name=\"6533_voice_Op_tab\" height=\"20\" visible=\"false\" />"
    L"<Option name=\"magic_Op_tab\" height=\"20\" visible=\"false\" />"
    L"<Option name=\"Virtual7.1_Op_tab\" height=\"20\" visible=\"false\" />"
    L"<Option name=\"screen_Op_tab\" height=\"20\" />"
    L"</CDeviceProfileUI></VerticalLayout></Window>";

// The template has neither profilename nor profileUUID; a profile made from it gets them from the
// panel. The FrameIntervalTime of 5 lets tests recognise template content.
constexpr const char* kKeyboardTemplate =
    R"({"Device":[{"LightInfo":{"LEDMode":1},"LightList":[],"AudioLightInfo":{},"KeyList":[1,2],)"
    R"("SystemStages":{},"CustomLightMode":{},"FrameIntervalTime":5}]})";
// A whole profile in itself, but with DPIStages, ReportStages and CorrectInfo where a keyboard has
// CustomLightMode and FrameIntervalTime. A keyboard panel must know it as another kind, not as a
// damaged file.
constexpr const char* kMouseProfile =
    R"({"profilename":"m","profileUUID":"2020_01_01_01_01_01_001","Device":[{"LightInfo":{},"LightList":[],)"
    R"("AudioLightInfo":{},"KeyList":[],"SystemStages":{},"DPIStages":{},"ReportStages":{},"CorrectInfo":[]}]})";
// The three equalizer lists start empty, so whatever the reset test finds in them was put there by
// the test.
constexpr const char* kHeadsetTemplate =
    R"({"Device":[{"LightInfo":{},"LightList":[],"AudioLightInfo":{},"EQHzValueInfo":[],)"
    R"("CustomEQNameInfo":[],"CustomEQHzValueInfo":[],"SystemSetStages":{}}]})";

class DeviceProfileUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterWindowControls();
    // The process id and the test name give each test a folder of its own, also when several runs
    // go on at once. Leftovers under the same name are cleared before use.
    m_dir = fs::temp_directory_path() / ("lomar-profiles-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    // Profiles go into dev while the template stays one level above, so JsonFiles does not count
    // the template.
    fs::create_directories(m_dir / "dev");
    Write("template.Json", kKeyboardTemplate);
  }
  void TearDown() override {
    // The panel goes first, while its files still exist, and only then the folder.
    m_host.reset();
    fs::remove_all(m_dir);
  }

  // Builds a fresh window and panel over the files now on disk, so calling it again acts like a
  // restart. A reference from an earlier call is dead afterwards, as its host is replaced.
  CDeviceProfileUI& Panel(int kind = 1) {
    m_host = std::make_unique<CHeadlessHost>();
    m_host->Load(kPanelXml, &m_tags);
    m_panel = static_cast<CDeviceProfileUI*>(m_host->Manager().FindControl(L"DeviceProfileItem"));
    // Store, kind and paths have to be set before LoadProfileList, which reads the list through
    // them and seeds the first profile when there is none.
    m_panel->SetFileStore(&m_store);
    m_panel->SetDeviceType(kind);
    // The profile folder is passed with its closing slash, the template as a complete file path.
    m_panel->SetProfilePaths(Wide((m_dir / "dev").string() + "/"), Wide((m_dir / "template.Json").string()));
    m_panel->LoadProfileList();
    return *m_panel;
  }

  static CDuiString Wide(const std::string& s) { return CDuiString(platform::Utf8ToWide(s)); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(m_dir / name, std::ios::binary | std::ios::trunc) << text;
  }
  Json::Value Read(const std::string& name) { return m_store.ReadJson(Wide((m_dir / name).string())); }
  Json::Value List() { return Read("dev/ProfileList.ini"); }
  // Goes from the list to the file by its id, so a check on the result also proves that the list
  // entry leads to a stored profile.
  Json::Value ProfileOf(int index) {
    return Read("dev/" + List()["profilelist"][index]["profileUUID"].asString() + ".Json");
  }
  int JsonFiles() const {
    int n = 0;
    // The extension is compared with its capital J, and ProfileList.ini in the same folder does
    // not count.
    for (const auto& e : fs::directory_iterator(m_dir / "dev")) n += e.path().extension() == ".Json" ? 1 : 0;
    return n;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // The list is kept in a local, because the loop walks a part of it and a temporary would be
    // gone before the first step.
    const Json::Value list = List();
    for (const Json::Value& e : list["profilelist"]) names.push_back(e["profilename"].asString());
    return names;
  }
  CComboUI* Combo() { return static_cast<CComboUI*>(m_host->Manager().FindControl(L"device_profile_combo")); }
  CDuiString Path(const std::string& name) const { return Wide((m_dir / name).string()); }

  fs::path m_dir;
  CFolderStore m_store;
  PanelTags m_tags;
  std::unique_ptr<CHeadlessHost> m_host;
  CDeviceProfileUI* m_panel = nullptr;
};

// The dev folder is empty here, so the list and the first profile are both made by
// LoadProfileList.
TEST_F(DeviceProfileUITest, FirstStartSeedsOneProfileAndSelectsIt) {
  CDeviceProfileUI& panel = Panel();
  const Json::Value list = List();
  ASSERT_EQ(list["profilelist"].size(), 1u);
  EXPECT_EQ(list["profilelist"][0]["profilename"].asString(), "Profile1");
  EXPECT_EQ(list["profilelist"][0]["profileislink"].asInt(), 0);
  // The key is spelled this way in the list file, and the test has to use the same spelling.
  EXPECT_EQ(list["profilelist"][0]["profilelinkmame"].asString(), "");
  EXPECT_EQ(list["profileselect"].asInt(), 0);
  const Json::Value profile = ProfileOf(0);
  EXPECT_EQ(profile["profilename"].asString(), "Profile1");
  EXPECT_EQ(profile["Device"][0]["FrameIntervalTime"].asInt(), 5);
  EXPECT_EQ(panel.GetSelectedIndex(), 0);
  EXPECT_EQ(panel.GetCurrentProfileId(), Wide(list["profilelist"][0]["profileUUID"].asString()));
  EXPECT_EQ(panel.GetNameEditText(), CDuiString(L"Profile1"));
}

TEST_F(DeviceProfileUITest, AddNamesTheSmallestFreeNumberAndStopsAtFifty) {
  CDeviceProfileUI& panel = Panel();
  panel.AddProfile();
  panel.AddProfile();
  // The new names start in lower case, but the seeded Profile1 still takes number 1, so counting
  // goes on with 2.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile1", "profile2", "profile3"}));
  // The list file already points at the new profile, index 2, while the panel's own selection has
  // not moved.
  EXPECT_EQ(List()["profileselect"].asInt(), 2);
  EXPECT_EQ(panel.GetSelectedIndex(), 0);  // the combo still shows the first
  EXPECT_EQ(ProfileOf(2)["profilename"].asString(), "profile3");
  EXPECT_EQ(ProfileOf(2)["profileUUID"], List()["profilelist"][2]["profileUUID"]);
  while (Combo()->GetCount() < 50) panel.AddProfile();
  // With 50 entries in the combo, one more add is refused and changes nothing.
  panel.AddProfile();
  EXPECT_EQ(List()["profilelist"].size(), 50u);
  // The limit of 50 holds for adding, not for copying, so a copy makes the fifty-first entry and
  // its file.
  panel.CopyProfile();
  EXPECT_EQ(List()["profilelist"].size(), 51u);
  EXPECT_EQ(JsonFiles(), 51);
}

TEST_F(DeviceProfileUITest, CopyKeepsTheContentUnderANewNameAndId) {
  CDeviceProfileUI& panel = Panel();
  Json::Value first = ProfileOf(0);
  // The value 42 is not in the template, so finding it in the copy proves that the copy came from
  // the profile's file.
  first["Device"][0]["FrameIntervalTime"] = 42;
  // The expression in brackets yields 0, the index of the first profile. The file is changed
  // behind the panel's back, so the copy has to read it again from disk.
  m_store.WriteJson(panel.GetProfileFilePath((panel.GetProfileCount(), 0)), first);
  panel.CopyProfile();
  panel.CopyProfile();
  // Copying leaves the selection on Profile1, so both copies start from it. "Profile1 copy" is
  // taken the second time, and another " copy" is added.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile1", "Profile1 copy", "Profile1 copy copy"}));
  EXPECT_EQ(List()["profileselect"].asInt(), 0);
  EXPECT_EQ(ProfileOf(1)["Device"][0]["FrameIntervalTime"].asInt(), 42);
  EXPECT_NE(ProfileOf(1)["profileUUID"], ProfileOf(0)["profileUUID"]);
}

TEST_F(DeviceProfileUITest, DeleteRemovesTheFileAndSelectsTheNeighbour) {
  struct Case {
    int selected;
    int expectSelect;
    std::vector<std::string> left;
  };
  // The entry before the deleted one is selected: 2 gives 1 and 1 gives 0. Deleting 0 stays at 0,
  // which is then the former second profile.
  const Case cases[] = {
      {0, 0, {"profile2", "profile3"}},
      {2, 1, {"Profile1", "profile2"}},
      {1, 0, {"Profile1", "profile3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    // Each case starts from an empty folder, otherwise Panel would load what the case before left
    // behind.
    fs::remove_all(m_dir / "dev");
    fs::create_directories(m_dir / "dev");
    CDeviceProfileUI& panel = Panel();
    panel.AddProfile();
    panel.AddProfile();
    // Adding does not move the panel's selection, so the profile to delete has to be selected
    // first.
    panel.SelectProfile(c.selected, false);
    // The id is read before the deletion, because afterwards the list no longer holds it.
    const std::string gone = List()["profilelist"][c.selected]["profileUUID"].asString();
    ASSERT_TRUE(panel.DeleteProfile());
    EXPECT_EQ(Names(), c.left);
    EXPECT_EQ(List()["profileselect"].asInt(), c.expectSelect);
    EXPECT_FALSE(fs::exists(m_dir / "dev" / (gone + ".Json")));
    EXPECT_EQ(JsonFiles(), 2);
    // The neighbour is current now, so nothing names the deleted file any more.
    EXPECT_EQ(panel.GetSelectedIndex(), c.expectSelect);
    EXPECT_EQ(panel.GetCurrentProfileId(), Wide(List()["profilelist"][c.expectSelect]["profileUUID"].asString()));
  }
}

TEST_F(DeviceProfileUITest, TheLastProfileIsNeverDeleted) {
  CDeviceProfileUI& panel = Panel();
  // The refusal must leave both the list entry and the file in place.
  EXPECT_FALSE(panel.DeleteProfile());
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile1"});
  EXPECT_EQ(JsonFiles(), 1);
}

TEST_F(DeviceProfileUITest, RenameResults) {
  CDeviceProfileUI& panel = Panel();
  panel.AddProfile();
  struct Case {
    const wchar_t* name;
    int result;
    const char* stored;
  };
  // Result 2 is a blank name, 0 a name that another profile has, compared without case, and 1 a
  // done rename. PROFILE1 is allowed because it differs from the profile's own name only in case.
  // The last row goes in as wide text and is stored as UTF-8.
  const Case cases[] = {
      {L"   ", 2, "Profile1"},
      {L"PROFILE2", 0, "Profile1"},
      {L"PROFILE1", 1, "PROFILE1"},
      {L"Game \u6e38\u620f", 1, "Game \xe6\xb8\xb8\xe6\x88\x8f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.name));
    EXPECT_EQ(panel.RenameProfile(c.name), c.result);
    // A name lives in the list, in the profile's own file and in the combo. The three must agree
    // after a refused rename as well as after a successful one.
    EXPECT_EQ(List()["profilelist"][0]["profilename"].asString(), c.stored);
    EXPECT_EQ(ProfileOf(0)["profilename"].asString(), c.stored);
    EXPECT_EQ(platform::WideToUtf8(Combo()->GetItemAt(0)->GetText().view()), c.stored);
  }
}

TEST_F(DeviceProfileUITest, ImportAddsAProfileNamedByTheFileTitle) {
  CDeviceProfileUI& panel = Panel();
  Json::Value doc = ProfileOf(0);
  // The name inside the file is ignored on import; the title of the file, Game, is used.
  doc["profilename"] = "whatever";
  doc["Device"][0]["FrameIntervalTime"] = 9;
  std::ostringstream text;
  text << Json::StyledWriter().write(doc);
  Write("Game.json", text.str());
  EXPECT_EQ(panel.ImportProfile(Path("Game.json")), ProfileImportResult::Accepted);
  EXPECT_EQ(panel.ImportProfile(Path("Game.json")), ProfileImportResult::Accepted);
  panel.SelectProfile(2, false);
  // The second import became Game(1). Renaming it frees that name, so the third import gets
  // Game(1) again and not Game(2).
  EXPECT_EQ(panel.RenameProfile(L"Game(1)x"), 1);
  EXPECT_EQ(panel.ImportProfile(Path("Game.json")), ProfileImportResult::Accepted);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile1", "Game", "Game(1)x", "Game(1)"}));
  EXPECT_EQ(ProfileOf(1)["Device"][0]["FrameIntervalTime"].asInt(), 9);
  EXPECT_EQ(ProfileOf(1)["profilename"].asString(), "Game");
  EXPECT_EQ(ProfileOf(1)["profileUUID"], List()["profilelist"][1]["profileUUID"]);
  // The selection made above stays at index 2; the import after it appended entry 3 without
  // selecting it.
  EXPECT_EQ(List()["profileselect"].asInt(), 2);
}

TEST_F(DeviceProfileUITest, ImportRefusesWhatIsNotAProfileOfThisKind) {
  struct Case {
    const char* name;
    const char* text;
    ProfileImportResult result;
  };
  // A file that does not parse, is no object or has no usable id is not a profile. One with an id
  // but a missing, empty or wrongly typed Device part has a bad shape; in the "wrong type" row
  // LightInfo is a list where an object is expected. Only a complete profile with another kind's
  // fields counts as other kind.
  const Case cases[] = {
      {"array", "[1,2]", ProfileImportResult::NotAProfile},
      {"no id", R"({"profilename":"a","Device":[{}]})", ProfileImportResult::NotAProfile},
      {"null id", R"({"profilename":"a","profileUUID":null,"Device":[{}]})", ProfileImportResult::NotAProfile},
      {"no device", R"({"profilename":"a","profileUUID":"x"})", ProfileImportResult::BadShape},
      {"empty device", R"({"profilename":"a","profileUUID":"x","Device":[]})", ProfileImportResult::BadShape},
      {"device of numbers", R"({"profilename":"a","profileUUID":"x","Device":[3]})", ProfileImportResult::BadShape},
      {"mouse", kMouseProfile, ProfileImportResult::OtherKind},
      {"wrong type",
       R"({"profilename":"a","profileUUID":"x","Device":[{"LightInfo":[],"LightList":[],"AudioLightInfo":{},)"
       R"("KeyList":[],"SystemStages":{},"CustomLightMode":{},"FrameIntervalTime":5}]})",
       ProfileImportResult::BadShape},
      {"not json", "{", ProfileImportResult::NotAProfile},
  };
  CDeviceProfileUI& panel = Panel();
  // Kept as text so that the whole list can be compared after each refusal, not just its length.
  const std::string listBefore = Json::StyledWriter().write(List());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("in.json", c.text);
    EXPECT_EQ(panel.ImportProfile(Path("in.json")), c.result);
    EXPECT_EQ(Json::StyledWriter().write(List()), listBefore);
    EXPECT_EQ(Combo()->GetCount(), 1);
    EXPECT_EQ(JsonFiles(), 1);
  }
}

TEST_F(DeviceProfileUITest, AFailedImportWriteLeavesTheListAsItWas) {
  CDeviceProfileUI& panel = Panel();
  // This document is valid for a keyboard, so the write is the only thing that can fail.
  Write("in.json", R"({"profilename":"a","profileUUID":"x","Device":[{"LightInfo":{"LEDMode":1},"LightList":[],)"
                   R"("AudioLightInfo":{},"KeyList":[1,2],"SystemStages":{},"CustomLightMode":{},"FrameIntervalTime":5}]})");
  // Set only after Panel, since loading seeds the first profile and needs to write for that.
  m_store.failWrites = true;
  EXPECT_EQ(panel.ImportProfile(Path("in.json")), ProfileImportResult::WriteFailed);
  m_store.failWrites = false;
  EXPECT_EQ(Combo()->GetCount(), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile1"});
}

TEST_F(DeviceProfileUITest, ExportWritesTheProfileOrSaysWhyNot) {
  CDeviceProfileUI& panel = Panel();
  EXPECT_EQ(panel.ExportProfile(Path("out.json")), ProfileExportResult::Done);
  // The whole documents are compared, so the export carries the name and the id along with the
  // device data.
  EXPECT_EQ(Read("out.json"), ProfileOf(0));
  // The file is removed while the list still names it. The export must then report the missing
  // profile and leave no target file behind.
  fs::remove(m_dir / "dev" / (List()["profilelist"][0]["profileUUID"].asString() + ".Json"));
  EXPECT_EQ(panel.ExportProfile(Path("gone.json")), ProfileExportResult::MissingProfile);
  EXPECT_FALSE(fs::exists(m_dir / "gone.json"));
}

TEST_F(DeviceProfileUITest, ResetReturnsToTheTemplateAndAHeadsetKeepsItsPresets) {
  // The template is replaced before Panel is called, because the seeded profile is made from it.
  Write("template.Json", kHeadsetTemplate);
  CDeviceProfileUI& panel = Panel(7);
  Json::Value profile = ProfileOf(0);
  // One value goes into a list the reset must keep and one into a list it must take from the
  // template, where it is empty.
  profile["Device"][0]["CustomEQNameInfo"].append("Mine");
  profile["Device"][0]["EQHzValueInfo"].append(3);
  m_store.WriteJson(Path("dev/" + profile["profileUUID"].asString() + ".Json"), profile);
  panel.ResetProfile();
  const Json::Value reset = ProfileOf(0);
  EXPECT_EQ(reset["Device"][0]["CustomEQNameInfo"][0].asString(), "Mine");
  EXPECT_EQ(reset["Device"][0]["EQHzValueInfo"].size(), 0u);
  // The template has no name, so the profile's own name must have been kept through the reset.
  EXPECT_EQ(reset["profilename"].asString(), "Profile1");
}

TEST_F(DeviceProfileUITest, HandEditedIdsWithSeparatorsNeverNameAFile) {
  // The form is four digits, then five groups of two, then exactly three, joined by underscores.
  // The samples below break it with two or four last digits, a slash, a missing year or an
  // extension.
  EXPECT_TRUE(IsProfileIdForm("2023_12_31_21_05_09_123"));
  for (const char* id : {"../../x", "2023_12_31_21_05_09_12", "2023_12_31_21_05_09_1234", "2023/12_31_21_05_09_123",
                         "", "_12_31_21_05_09_123", "2023_12_31_21_05_09_123.Json"}) {
    EXPECT_FALSE(IsProfileIdForm(id)) << id;
  }
  // Joined to the dev folder, the second id would lead to victim.Json one level up, which is why
  // that file is written next.
  Write("dev/ProfileList.ini",
        R"({"profilelist":[{"profilename":"A","profileUUID":"2023_12_31_21_05_09_123"},)"
        R"({"profilename":"B","profileUUID":"../victim"}],"profileselect":0})");
  Write("victim.Json", R"({"keep":1})");
  CDeviceProfileUI& panel = Panel();
  panel.SelectProfile(1, false);
  // Selecting the entry with the malformed id does not take hold, so the first profile stays
  // current for the reset and the rename that follow.
  EXPECT_EQ(panel.GetCurrentProfileId(), CDuiString(L"2023_12_31_21_05_09_123"));
  panel.ResetProfile();
  panel.RenameProfile(L"C");
  ASSERT_EQ(panel.GetProfileCount(), 2);
  EXPECT_FALSE(panel.GetProfileFilePath(0).IsEmpty());
  // An id outside the form gives an empty path, while the entry itself stays in the list and is
  // counted.
  EXPECT_TRUE(panel.GetProfileFilePath(1).IsEmpty());
  EXPECT_TRUE(panel.DeleteProfile());
  EXPECT_EQ(Read("victim.Json")["keep"].asInt(), 1);
  EXPECT_EQ(panel.GetProfileCount(), 1);
}

TEST_F(DeviceProfileUITest, ASelectionBeyondTheListFallsBackToTheFirst) {
  Write("dev/ProfileList.ini",
        R"({"profilelist":[{"profilename":"A","profileUUID":"2023_12_31_21_05_09_123"}],"profileselect":"7"})");
  CDeviceProfileUI& panel = Panel();
  EXPECT_EQ(panel.GetSelectedIndex(), 0);
  panel.SelectProfile(5, false);
  EXPECT_EQ(panel.GetSelectedIndex(), 0);
}

TEST_F(DeviceProfileUITest, TabsFollowTheDeviceKind) {
  struct Case {
    int kind;
    std::vector<bool> visible;  // the nine tabs in order
  };
  // Keyboard and mouse differ in two places: only the mouse has the cursor tab, only the keyboard
  // the screen tab. Kind 3 keeps just the first tab, and kind 7 adds the three that start hidden.
  const Case cases[] = {
      {1, {true, true, true, true, false, false, false, false, true}},
      {2, {true, true, true, true, true, false, false, false, false}},
      {3, {true, false, false, false, false, false, false, false, false}},
      {7, {true, false, false, false, false, true, true, true, false}},
  };
  // The order must match the flags in the table above, as both are read with the same index.
  const wchar_t* names[] = {L"deng_Op_tab",       L"key_Op_tab",   L"macro_Op_tab",      L"system_Op_tab", L"cursor_Op_tab",
                            L"6533_voice_Op_tab", L"magic_Op_tab", L"Virtual7.1_Op_tab", L"screen_Op_tab"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Panel(c.kind);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m_host->Manager().FindControl(names[i])->IsVisible(), c.visible[i]) << i;
  }
}

TEST_F(DeviceProfileUITest, OneTabIsHighlighted) {
  CDeviceProfileUI& panel = Panel();
  const wchar_t* names[] = {L"deng_Op_tab",       L"key_Op_tab",   L"macro_Op_tab",      L"system_Op_tab", L"cursor_Op_tab",
                            L"6533_voice_Op_tab", L"magic_Op_tab", L"Virtual7.1_Op_tab", L"screen_Op_tab"};
  // Tabs are numbered from 1, so n lights names[n - 1]. 0 and 10 lie outside and light none; 0
  // comes right after 9, which shows that the earlier highlight is cleared.
  for (int n : {1, 4, 9, 0, 10}) {
    SCOPED_TRACE(n);
    panel.SelectOperationTab(n);
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(static_cast<COptionUI*>(m_host->Manager().FindControl(names[i]))->IsSelected(), i + 1 == n);
    }
  }
  panel.ShowProfileMenu(true);
  EXPECT_TRUE(panel.IsProfileMenuVisible());
  panel.ShowProfileMenu(false);
  EXPECT_FALSE(panel.IsProfileMenuVisible());
}

}  // namespace
