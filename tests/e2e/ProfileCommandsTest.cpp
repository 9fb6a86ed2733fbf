// The profile commands of the whole program against a simulated keyboard: the profile panel's
// buttons clicked on the headless screen, the message boxes and file choosers answered by script,
// and the list file and profile files on disk checked after each command.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/writer.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramTestSupport.h"
#include "ScriptedProgramTest.h"
#include "app/MainWndProfileCommands.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKind.h"
#include "panels/DeviceProfileUI.h"
#include "platform/FileDialog.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "uikit/UICombo.h"
#include "uikit/UIEdit.h"
#include "uikit/UIHeadlessBackend.h"
#include "uikit/UIOption.h"
#include "uikit/UITestDriver.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

// The keyboard page as the tests see it: it records the configuration-block writes and the
// profile loads it is asked for.
class CProfileKeyboard : public CRecordingKeyboard {
 public:
  using CRecordingKeyboard::CRecordingKeyboard;
  // Stores the arguments before it forwards them, in parameter order, so a test can compare the
  // last entry with a plain list. The base call still runs and its result is returned, so the
  // simulated keyboard receives the block as usual.
  int WriteConfigBlock(int profile, int current, int flag, int w, int h) override {
    blockWrites.push_back({profile, current, flag, w, h});
    return CRecordingKeyboard::WriteConfigBlock(profile, current, flag, w, h);
  }
  // Takes the id the page holds on entry, before the base class loads anything. It is kept as
  // UTF-8 so that it compares directly with what IdAt() reads from the list file.
  int LoadDeviceProfile() override {
    loadedIds.push_back(platform::WideToUtf8(GetProfileId().view()));
    return CRecordingKeyboard::LoadDeviceProfile();
  }
  // One inner list per call, as {profile, current, flag, w, h}. Tests compare the size before and
  // after a step to count the writes that step caused.
  std::vector<std::vector<int>> blockWrites;
  std::vector<std::string> loadedIds;
};

// Main window that puts the recording keyboard page in place of the stock one, so the tests reach
// blockWrites and loadedIds without changing how the window builds its pages.
class CProfileMainWnd : public CRecordingMainWnd {
 public:
  using CRecordingMainWnd::CRecordingMainWnd;
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override {
    // The tag is matched without regard to case. The null test comes first because wcscasecmp must
    // not be given a null pointer; a null tag goes on to the base class.
    if (pstrClass != nullptr && wcscasecmp(pstrClass, L"MorvantaKeyboardDevice") == 0) {
      page = new CProfileKeyboard(Bus());
      // The inherited pointer is set as well, since this branch bypasses the base class for this
      // tag. Both pointers name the same object, page with the more derived type.
      keyboard = page;
      return page;
    }
    return CRecordingMainWnd::CreateControl(pstrClass);
  }
  // Null until the window builds its keyboard page, which is why SetUp waits for it before it uses
  // Page().
  CProfileKeyboard* page = nullptr;
};

// Fixture for the profile area: commands are raised on the page's controls, scripted boxes and
// choosers answer them, and the checks read the folder on disk. Page() and Panel() may be used
// once SetUp has passed its wait.
class ProfileCommandsTest : public CScriptedProgramTest<CProfileMainWnd> {
 protected:
  void SetUp() override {
    // Each case starts from a keyboard without profiles, also when the cases share a process.
    ASSERT_NO_FATAL_FAILURE(StartProgram([this](HWND, const CDuiString& text, bool isKey, int buttons) {
      // A box given by a text key is stored as the bare key, such as "message_text_27"; one given
      // by literal text gets the prefix "text:", so the two can't be confused in a comparison.
      boxes.push_back((isKey ? "" : "text:") + platform::WideToUtf8(text.view()));
      // The scripted answer applies to boxes whose buttons value is 1. Other boxes get 1 whatever
      // the test has set, so answer = 0 cancels a question without affecting them.
      return buttons == 1 ? answer : 1;
    }));
    m_devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
    // The page, its profile panel and its selection come at different moments after plugging. The
    // lines below dereference the page, so they must not run before this wait has succeeded.
    ASSERT_TRUE(m_f.PumpUntil([&] {
      return Page() != nullptr && Page()->GetProfilePanel() != nullptr && Wnd().GetSelectedDevice() == Page();
    }));
    m_folder = fs::path(platform::WideToUtf8(Page()->GetDeviceDataDir().view()));
    // These cases are about the profile area: the keyboard picture with its 170 painted key
    // buttons is put away, as painting it after every click is slow under the sanitizers.
    if (DuiLib::CControlUI* picture = Page()->GetSelectPanel()) picture->SetVisible(false);
    // The cast gives null for any other backend, and the next line stops the test then, before the
    // driver is built on a dereferenced null pointer.
    m_backend = dynamic_cast<DuiLib::CHeadlessBackend*>(Wnd().GetBackend());
    ASSERT_NE(m_backend, nullptr);
    m_driver = std::make_unique<DuiLib::CUITestDriver>(Wnd().GetPaintManager(), *m_backend);
  }
  // The driver was built on the window's paint manager and backend, so it is released first,
  // before the base class takes the program down.
  void TearDown() override {
    m_driver.reset();
    CScriptedProgramTest::TearDown();
  }

  CProfileKeyboard* Page() { return Wnd().page; }
  CDeviceProfileUI& Panel() { return *Page()->GetProfilePanel(); }
  // Searches below the keyboard page rather than in the whole window, because the pages of other
  // kinds exist beside it. Gives null when the page has no control of that name.
  DuiLib::CControlUI* OnPage(const wchar_t* name) {
    return Wnd().GetPaintManager().FindSubControlByName(Page(), name);
  }
  // A click on a control of the keyboard's page, as the control raises it: the window's routing
  // takes it from there. (Painting the full keyboard for every click is slow under the sanitizers.)
  void Click(const wchar_t* name) {
    // A failed ASSERT here leaves this helper and marks the test as failed, but the calling test
    // goes on with its next line.
    DuiLib::CControlUI* control = OnPage(name);
    ASSERT_NE(control, nullptr) << platform::WideToUtf8(name);
    ASSERT_TRUE(control->IsVisible()) << platform::WideToUtf8(name);
    // GetInterface gives null for a control that is not an option, and that decides which
    // notification is raised. A tab therefore goes through Selected(), a plain button through
    // "click".
    if (auto* option = static_cast<DuiLib::COptionUI*>(control->GetInterface(L"Option"))) {
      option->Selected(true);  // an option raises "selectchanged"
    } else {
      Wnd().GetPaintManager().SendNotify(control, L"click");
    }
    // Handles what the click has posted before returning, so the callers can check files and boxes
    // on the very next line.
    platform::PumpPendingMessages();
  }
  // The click is left out when the menu is already open, so the helper can be called from either
  // state and ends with the menu visible.
  void OpenMenu() {
    if (!Panel().IsProfileMenuVisible()) Click(L"profile_fun_spread_btn");
    ASSERT_TRUE(Panel().IsProfileMenuVisible());
  }
  // Reads the file again on each call, so the checks see what the program has saved and not what
  // it holds in memory.
  Json::Value List() { return ReadJsonFile(m_folder / "ProfileList.ini"); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // The document is held in a local because the loop runs over a reference into it; looping over
    // List()["profilelist"] directly would refer to a destroyed temporary. A list without that key
    // gives no names.
    const Json::Value list = List();
    for (const Json::Value& e : list["profilelist"]) names.push_back(e["profilename"].asString());
    return names;
  }
  std::string IdAt(int i) { return List()["profilelist"][i]["profileUUID"].asString(); }
  // Resolved through the list as it is at the time of the call. After a deletion the same index
  // names another profile's file, so a test that needs the old path must take it beforehand.
  fs::path FileOf(int i) { return m_folder / (IdAt(i) + ".Json"); }
  // Counts by the exact extension ".Json". The comparison is case-sensitive, so ProfileList.ini
  // and files ending in ".json" are not counted.
  int ProfileFiles() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(m_folder)) n += e.path().extension() == ".Json" ? 1 : 0;
    return n;
  }

  DuiLib::CHeadlessBackend* m_backend = nullptr;
  std::unique_ptr<DuiLib::CUITestDriver> m_driver;
  // What one-button-value boxes return: 1 accepts the question, 0 cancels it. The box handler
  // reads it at the time of the box, so it must be set before the click.
  int answer = 1;
};

TEST_F(ProfileCommandsTest, AddCopyRenameDeleteWithTheFilesOnDisk) {
  ASSERT_EQ(Names(), std::vector<std::string>{"Profile1"});
  EXPECT_TRUE(fs::exists(FileOf(0)));
  OpenMenu();

  answer = 0;  // a cancelled question changes nothing
  Click(L"device_add_btn");
  EXPECT_EQ(boxes, std::vector<std::string>{"message_text_27"});
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile1"});

  answer = 1;
  Click(L"device_add_btn");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile1", "profile2"}));
  EXPECT_EQ(ReadJsonFile(FileOf(1))["profilename"].asString(), "profile2");
  // The list entry and the file must carry the same id, because the file is found by the id in the
  // list.
  EXPECT_EQ(ReadJsonFile(FileOf(1))["profileUUID"].asString(), IdAt(1));

  Click(L"device_copy_btn");
  EXPECT_EQ(boxes.back(), "message_text_26");
  // The copy is of Profile1, so adding profile2 has not moved the selection. The copy goes to the
  // end of the list, not next to its source.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile1", "profile2", "Profile1 copy"}));
  // Compares the device part alone, since the name of the copy differs from its source's.
  EXPECT_EQ(ReadJsonFile(FileOf(2))["Device"], ReadJsonFile(FileOf(0))["Device"]);
  EXPECT_EQ(ProfileFiles(), 3);

  static_cast<DuiLib::CEditUI*>(OnPage(L"device_profile_name_edit"))->SetText(L"Game");
  Click(L"device_profile_edit_save_btn");
  EXPECT_EQ(Names()[0], "Game");
  EXPECT_EQ(ReadJsonFile(FileOf(0))["profilename"].asString(), "Game");
  // Differs from the existing "profile2" in case only and is still refused as a duplicate; the
  // entry keeps the name "Game".
  static_cast<DuiLib::CEditUI*>(OnPage(L"device_profile_name_edit"))->SetText(L"PROFILE2");
  Click(L"device_profile_edit_save_btn");
  EXPECT_EQ(boxes.back(), "message_text_5");
  EXPECT_EQ(Names()[0], "Game");

  // Deleting the selected first profile: its file goes, the next one becomes current and the
  // device is switched to it at once.
  const fs::path deleted = FileOf(0);
  // Taken before the click: once entry 0 is gone, this profile moves from index 1 to index 0.
  const std::string next = IdAt(1);
  Click(L"device_sub_btn");
  EXPECT_EQ(boxes.back(), "message_text_29");
  EXPECT_EQ(Names(), (std::vector<std::string>{"profile2", "Profile1 copy"}));
  EXPECT_FALSE(fs::exists(deleted));
  EXPECT_EQ(platform::WideToUtf8(Page()->GetProfileId().view()), next);
  EXPECT_EQ(Page()->loadedIds.back(), next);
  ASSERT_FALSE(Page()->blockWrites.empty());
  // The write that follows the switch: profile 0, current 0, flag 1 and the screen size.
  EXPECT_EQ(Page()->blockWrites.back(), (std::vector<int>{0, 0, 1, g_screenWidth, g_screenHeight}));
  EXPECT_EQ(ProfileFiles(), 2);
}

TEST_F(ProfileCommandsTest, ExportAndImportThroughTheFileChooser) {
  OpenMenu();
  const fs::path out = Outside("Exported.json");
  // A file left by an earlier run would bring up the replace question on the first export, so it
  // is removed first.
  fs::remove(out);
  // The answer is queued before the click, because the command runs and asks the chooser while
  // Click is still working. Each request uses up one queued answer.
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(out.string()));
  Click(L"device_export_btn");
  ASSERT_EQ(m_chooser.Requests().size(), 1u);
  EXPECT_EQ(m_chooser.Requests()[0].mode, platform::FileDialogMode::Save);
  EXPECT_EQ(m_chooser.Requests()[0].filters[0].display, L"Profile Files(*.json)");
  EXPECT_EQ(m_chooser.Requests()[0].filters[0].pattern, L"*.json;");
  EXPECT_EQ(ReadJsonFile(out), ReadJsonFile(FileOf(0)));

  // An existing file is replaced only when the user says so.
  Json::Value changed = ReadJsonFile(FileOf(0));
  // A recognisable value put straight into the stored profile. Whether it turns up in the exported
  // file shows if the export was carried out.
  changed["Device"][0]["FrameIntervalTime"] = 77;
  WriteJsonFile(FileOf(0), changed);
  answer = 0;
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(out.string()));
  Click(L"device_export_btn");
  EXPECT_EQ(boxes.back(), "file_replace_text");
  EXPECT_NE(ReadJsonFile(out)["Device"][0]["FrameIntervalTime"].asInt(), 77);
  answer = 1;
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(out.string()));
  Click(L"device_export_btn");
  EXPECT_EQ(ReadJsonFile(out)["Device"][0]["FrameIntervalTime"].asInt(), 77);

  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(out.string()));
  Click(L"device_import_btn");
  EXPECT_EQ(m_chooser.Requests().back().mode, platform::FileDialogMode::Open);
  // The exported document still holds the name "Profile1"; the new entry is called "Exported"
  // after the chosen file, Exported.json.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile1", "Exported"}));
  EXPECT_EQ(ReadJsonFile(FileOf(1))["Device"][0]["FrameIntervalTime"].asInt(), 77);
  // The imported document carried the id of profile 0. The import gives it a fresh one in both
  // list and file, otherwise both entries would point at the same file.
  EXPECT_EQ(ReadJsonFile(FileOf(1))["profileUUID"].asString(), IdAt(1));
  EXPECT_NE(IdAt(1), IdAt(0));

  // A missing profile file is reported; nothing is written.
  fs::remove(FileOf(0));
  const fs::path none = Outside("None.json");
  fs::remove(none);
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(none.string()));
  Click(L"device_export_btn");
  EXPECT_EQ(boxes.back(), "profile_export_missing_text");
  EXPECT_FALSE(fs::exists(none));

  // A cancelled chooser ends the command quietly; no chooser at all is said.
  const size_t shown = boxes.size();
  m_chooser.Push(platform::FileDialogResult::Cancelled);
  Click(L"device_import_btn");
  EXPECT_EQ(boxes.size(), shown);
  // Nothing is queued for this request, which stands for a system without a chooser. Unlike the
  // cancelled request before it, this one shows a box.
  Click(L"device_import_btn");
  EXPECT_EQ(boxes.back(), "file_dialog_missing_text");
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(ProfileCommandsTest, AMouseProfileIsRefusedAndNothingChanges) {
  OpenMenu();
  const fs::path defaults = fs::path(platform::WideToUtf8(Page()->GetDefaultDataDir().view()));
  Json::Value mouse = ReadJsonFile(defaults / "mouse.Json");
  ASSERT_TRUE(mouse.isObject());
  // The name and id are filled in, so the document differs from an importable one by its device
  // kind.
  mouse["profilename"] = "Mouse";
  mouse["profileUUID"] = "2024_01_01_00_00_00_000";
  const fs::path file = Outside("Mouse.json");
  WriteJsonFile(file, mouse);
  // The whole list is kept as text, so a change in any entry or in the selection would show, not
  // just a change in the number of entries.
  const std::string listBefore = Json::StyledWriter().write(List());
  const int filesBefore = ProfileFiles();
  const int itemsBefore = static_cast<DuiLib::CComboUI*>(OnPage(L"device_profile_combo"))->GetCount();
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(file.string()));
  Click(L"device_import_btn");
  EXPECT_EQ(boxes.back(), "profile_import_other_kind_text");
  EXPECT_EQ(Json::StyledWriter().write(List()), listBefore);
  EXPECT_EQ(ProfileFiles(), filesBefore);
  EXPECT_EQ(static_cast<DuiLib::CComboUI*>(OnPage(L"device_profile_combo"))->GetCount(), itemsBefore);
}

TEST_F(ProfileCommandsTest, PickingAProfileSwitchesTheDeviceOnceAfterTheDelay) {
  // Calls the command directly instead of clicking; the default answer 1 accepts both questions
  // and leaves Profile1, profile2 and profile3.
  Wnd().Forwarders().ConfirmAndAddProfile();
  Wnd().Forwarders().ConfirmAndAddProfile();
  ASSERT_EQ(Names().size(), 3u);
  // The third profile gets its own light: mode, level and colour.
  Json::Value third = ReadJsonFile(FileOf(2));
  third["Device"][0]["LightInfo"]["Red"] = 12;
  third["Device"][0]["LightInfo"]["Green"] = 34;
  third["Device"][0]["LightInfo"]["Blue"] = 56;
  WriteJsonFile(FileOf(2), third);
  // Counted after the two additions and just before the picks, so the difference below comes from
  // the picks. Two writes would mean that the pick of profile 1 was applied too.
  const size_t writes = Page()->blockWrites.size();
  auto* combo = static_cast<DuiLib::CComboUI*>(OnPage(L"device_profile_combo"));
  combo->SelectItem(1, false, true);
  combo->SelectItem(2, false, true);  // within the delay: only the last pick is applied
  ASSERT_TRUE(m_f.PumpUntil([&] { return Page()->blockWrites.size() > writes; }));
  EXPECT_EQ(Page()->blockWrites.size(), writes + 1);
  EXPECT_EQ(platform::WideToUtf8(Page()->GetProfileId().view()), IdAt(2));
  EXPECT_EQ(Page()->loadedIds.back(), IdAt(2));
  EXPECT_EQ(List()["profileselect"].asInt(), 2);
  EXPECT_EQ(static_cast<DuiLib::CEditUI*>(OnPage(L"device_profile_name_edit"))->GetText(), CDuiString(L"profile3"));
  // The page shows the profile's light and the keyboard received it in its current block.
  EXPECT_EQ((std::vector<int>{Page()->LightInfoSnapshot().Red(), Page()->LightInfoSnapshot().Green(), Page()->LightInfoSnapshot().Blue()}),
            (std::vector<int>{12, 34, 56}));
  const std::vector<std::uint8_t> config = m_devices[0]->Region(sim::SimRegion::Config);
  // Checked before the bytes are indexed: byte 0 is the current profile, bytes 6 to 8 are red,
  // green and blue.
  ASSERT_GE(config.size(), 48u);
  EXPECT_EQ(config[0], 0) << "the current on-board profile byte is written as 0";
  EXPECT_EQ((std::vector<int>{config[6], config[7], config[8]}), (std::vector<int>{12, 34, 56}));

  OpenMenu();
  // Clicks in this fixture don't paint, so the screen is painted once here to have a picture to
  // save.
  m_driver->Paint();
  const fs::path png = fs::path(LOMAR_BINARY_DIR) / "artifacts" / "e2e-profile-panel.png";
  fs::create_directories(png.parent_path());
  EXPECT_TRUE(m_driver->SavePng(platform::Utf8ToWide(png.string()).c_str()));
}

TEST_F(ProfileCommandsTest, ResetAsksThenRewritesTheProfileAndForgetsTheSavedColours) {
  OpenMenu();
  const fs::path colours = fs::path(platform::WideToUtf8(Wnd().GetUserDataDir().view())) / "color_option_info.config";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the reset command is clicked.
  std::ofstream(colours) << "{}\n";
  Json::Value changed = ReadJsonFile(FileOf(0));
  // Copied by value before the next line overwrites the field, so it still holds the shipped
  // interval for the comparison after the reset.
  const Json::Value original = changed["Device"][0]["FrameIntervalTime"];
  changed["Device"][0]["FrameIntervalTime"] = 77;
  WriteJsonFile(FileOf(0), changed);

  answer = 0;
  Click(L"device_reset_btn");
  EXPECT_EQ(boxes.back(), "message_text_22");
  EXPECT_TRUE(fs::exists(colours));
  EXPECT_EQ(ReadJsonFile(FileOf(0))["Device"][0]["FrameIntervalTime"].asInt(), 77);

  answer = 1;
  const size_t writes = Page()->blockWrites.size();
  Click(L"device_reset_btn");
  EXPECT_FALSE(fs::exists(colours));
  EXPECT_EQ(ReadJsonFile(FileOf(0))["Device"][0]["FrameIntervalTime"], original);
  // The reset replaces the settings but not the identity: the name stays, and the id must go on
  // matching the list entry.
  EXPECT_EQ(ReadJsonFile(FileOf(0))["profilename"].asString(), "Profile1");
  EXPECT_EQ(ReadJsonFile(FileOf(0))["profileUUID"].asString(), IdAt(0));
  EXPECT_GT(Page()->blockWrites.size(), writes);
}

TEST_F(ProfileCommandsTest, AnOperationTabSwitchesThePageAndIsHighlighted) {
  struct Case {
    const wchar_t* tab;
    int number;
  };
  // The lighting tab comes last, so it is checked as a return from another tab and not as a state
  // the page may already have had.
  for (const Case& c : {Case{L"key_Op_tab", 2}, Case{L"macro_Op_tab", 3}, Case{L"deng_Op_tab", 1}}) {
    SCOPED_TRACE(platform::WideToUtf8(c.tab));
    Click(c.tab);
    EXPECT_EQ(Page()->GetFunctionTab(), c.number);
    EXPECT_TRUE(static_cast<DuiLib::COptionUI*>(OnPage(c.tab))->IsSelected());
  }
  EXPECT_FALSE(OnPage(L"cursor_Op_tab")->IsVisible()) << "a keyboard has no pointer tab";
}

TEST_F(ProfileCommandsTest, TheMacroNoticeSubstitutesItsNumberOnly) {
  struct Case {
    const wchar_t* text;
    int value;
    const wchar_t* expect;
  };
  // Only the first %d is replaced, and other percent sequences stay as text: "%s %n %d %d" with 3
  // becomes "%s %n 3 %d". Given to a printf function as a format, the same text would ask for
  // arguments nobody passed.
  const Case cases[] = {
      {L"over by %d units", 7, L"over by 7 units"},
      {L"%s %n %d %d", 3, L"%s %n 3 %d"},
      {L"no number", 3, L"no number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CMainWndProfileCommands::SubstituteNumber(c.text, c.value), CDuiString(c.expect));
  }
}

}  // namespace
