// Macros in the whole program against a simulated keyboard: the keyboard page binds its macro
// editor, the main window's macro commands add a macro, fill and save it, export it and import
// it again, the page downloads the macros into the keyboard's macro memory, and a delete
// repairs the keys bound to the macros.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramTestSupport.h"
#include "app/DeviceKindTable.h"
#include "device/BasicProfiledata.h"
#include "device/MacroImage.h"
#include "panels/DeviceProfileUI.h"
#include "panels/DeviceOptionUI.h"
#include "panels/MacroControlUI.h"
#include "platform/FileDialog.h"
#include "platform/InputHook.h"
#include "platform/Window.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UIEdit.h"
#include "uikit/UIList.h"
#include "uikit/UIOption.h"

using namespace e2e;

namespace {

class MacroProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }
  CMorvantaUSBDevice* KeyboardPage() {
    const auto& pages = m_f.Wnd().PagesOf(kDeviceKindKeyboard);
    return pages.empty() ? nullptr : pages[0];
  }
  CMainWndMacroCommands& Commands() { return m_f.Wnd().Forwarders().MacroCommands(); }
  // The tests of the suite share the program's data folders: a test that counts macros starts
  // from an empty library.
  void ClearMacros(CMacroControlUI* panel) {
    Commands().SetMessageBox([](const CDuiString&, bool, int) { return 1; });
    for (int guard = 0; panel->NameList()->GetCount() > 0 && guard < 100; ++guard) {
      panel->NameList()->SelectItem(0);
      panel->OnMacroSelected();
      m_f.Wnd().Forwarders().ConfirmAndDeleteMacro();
    }
    ASSERT_EQ(panel->NameList()->GetCount(), 0);
  }
  std::string Scratch(const char* name) {
    return (std::filesystem::path(LOMAR_BINARY_DIR) / "e2e-scratch" / std::to_string(getpid()) / name).string();
  }

  CProgramFixture m_f;
};

TEST_F(MacroProgramTest, ASavedMacroReachesTheKeyboardsMacroMemoryAndADeleteRepairsTheKeys) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage() != nullptr && KeyboardPage()->IsCommandOpen() &&
                                         m_f.Wnd().GetSelectedDevice() == KeyboardPage(); }));
  CMacroControlUI* panel = Commands().SelectedMacroPanel();
  ASSERT_NE(panel, nullptr) << "the keyboard page binds its macro editor";
  ASSERT_EQ(panel, KeyboardPage()->GetMacroPanel());

  int questions = 0;
  Commands().SetMessageBox([&](const CDuiString&, bool, int) { ++questions; return 1; });
  std::string chosen;
  Commands().SetPathChooser([&](bool, CDuiString& path) {
    path = CDuiString(platform::Utf8ToWide(chosen));
    return true;
  });

  // A new macro with a left click and a move, saved as the menu's items do.
  m_f.Wnd().Forwarders().ConfirmAndAddMacro();
  EXPECT_EQ(questions, 1);
  ASSERT_EQ(panel->GetSelectedMacroIndex(), 0);
  m_f.Wnd().Forwarders().InsertMacroMouseButton(0, true, true);
  m_f.Wnd().Forwarders().SaveCurrentMacro();
  m_f.Wnd().Forwarders().InsertMacroHorizontalMove(true);
  m_f.Wnd().Forwarders().SaveCurrentMacro();
  ASSERT_EQ(panel->ActionList()->GetCount(), 3);

  // Exported, then imported as a second macro.
  chosen = Scratch("exported.mac");
  m_f.Wnd().Forwarders().PickAndExportMacro();
  ASSERT_TRUE(std::filesystem::exists(chosen));
  m_f.Wnd().Forwarders().PickAndImportMacro();
  ASSERT_EQ(panel->NameList()->GetCount(), 2);
  EXPECT_EQ(panel->GetMacroNames()[1].str(), L"exported");
  EXPECT_EQ(panel->ActionList()->GetCount(), 3);

  // A file that is not a macro file is refused with a notice and adds nothing.
  chosen = Scratch("bad.mac");
  std::ofstream(chosen) << R"({"Events":[{"Type":"1"}]})";
  questions = 0;
  m_f.Wnd().Forwarders().PickAndImportMacro();
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(panel->NameList()->GetCount(), 2);

  // Both macros downloaded: 16 + 12 + 4 * 6 bytes, in the order asked.
  auto keyboard = devices[0];
  EXPECT_EQ(KeyboardPage()->UploadMacros({1, 0}), 0);
  const std::vector<std::uint8_t> memory = keyboard->Region(sim::SimRegion::Macro);
  ASSERT_GE(memory.size(), 52u);
  const std::vector<std::uint8_t> header(memory.begin(), memory.begin() + 6);
  EXPECT_EQ(header, (std::vector<std::uint8_t>{0xAA, 0x55, 52, 0, 2, 0}));
  const std::vector<std::uint8_t> first(memory.begin() + 20, memory.begin() + 36);
  // Left down, left up (50 ms each, the constant delay) and a 10-pixel move left.
  EXPECT_EQ(first, (std::vector<std::uint8_t>{3, 0, 0, 0, 50, 0, 0x81, 1, 50, 0, 0x01, 1, 50, 0, 0x84, 10}));

  // Keys bound to both macros: deleting the first gives its key the default and moves the other.
  KeyAssignRecord a;
  a.current = {0, 0x70, 0, 0, 0};
  a.defaults = {0, 0x20, 0, 4, 0};
  KeyAssignRecord b = a;
  b.current.param = 1;
  KeyboardPage()->SetKeyAssignments({a, b});
  panel->NameList()->SelectItem(0);
  questions = 0;
  m_f.Wnd().Forwarders().ConfirmAndDeleteMacro();
  EXPECT_EQ(questions, 2) << "the delete, and the key that uses the macro";
  EXPECT_EQ(panel->NameList()->GetCount(), 1);
  const auto keys = KeyboardPage()->GetKeyAssignments();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_TRUE(keys[0].current.SameAssignment(keys[0].defaults));
  EXPECT_EQ(keys[1].current.param, 0);
  EXPECT_EQ(keys[1].current.type, 0x70);
}

TEST_F(MacroProgramTest, RecordingLocksTheEditorAndAHiddenKeyboardEndsIt) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage() != nullptr && m_f.Wnd().GetSelectedDevice() == KeyboardPage(); }));
  CMacroControlUI* panel = Commands().SelectedMacroPanel();
  ASSERT_NE(panel, nullptr);
  Commands().SetMessageBox([](const CDuiString&, bool, int) { return 1; });
  m_f.Wnd().Forwarders().ConfirmAndAddMacro();
  // With the constant-delay option the record button and the menu's "real time" items record
  // with the constant delay; the stop button saves the macro.
  auto* option = static_cast<DuiLib::COptionUI*>(m_f.Wnd().GetPaintManager().FindSubControlByName(panel, L"macro_check_time"));
  ASSERT_NE(option, nullptr);
  option->Selected(true);
  m_f.Wnd().Forwarders().OnStartRecordClick();
  EXPECT_TRUE(panel->IsRecording());
  EXPECT_EQ(panel->GetRecordMode(), ConstantTime);
  m_f.Wnd().Forwarders().StopMacroRecording();
  EXPECT_FALSE(panel->IsRecording());
  EXPECT_FALSE(panel->MacroFilePath(0).IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(platform::WideToUtf8(panel->MacroFilePath(0).str())));
  option->Selected(false);
  m_f.Wnd().Forwarders().RecordWithPanelDelay(16);
  EXPECT_EQ(panel->GetRecordMode(), RecordTime);
  m_f.Wnd().Forwarders().StopMacroRecording();
  m_f.Wnd().Forwarders().StartMacroRecording(3, 32);
  EXPECT_EQ(panel->GetRecordMode(), IgnoreTime);
  EXPECT_TRUE(panel->IsRecording());
  EXPECT_TRUE(panel->AddMacro().IsEmpty()) << "the library is locked while recording";
  m_f.sim.Unplug(devices[0]);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !panel->IsRecording(); })) << "the keyboard went away: the recording ends";
}

// Keys and mouse buttons caught by the hooks while a recording runs become the macro's rows; the
// macro is saved when the recording stops and exported through the file chooser. The program
// keeps one page per kind, so the other device is a second keyboard plugged after the first has
// gone, with the macro deleted from the library: it is imported there and downloaded into that
// keyboard's macro memory.
TEST_F(MacroProgramTest, AMacroRecordedFromTheHooksTravelsToAnotherKeyboardsMacroMemory) {
  platform::SetInputHookSource(platform::MakeWindowInputSource());
  platform::CScriptedFileChooser chooser;
  platform::SetFileChooser(&chooser);
  struct Restore {
    ~Restore() {
      platform::SetFileChooser(nullptr);
      platform::SetInputHookSource(nullptr);
    }
  } restore;
  const auto first = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage() != nullptr && KeyboardPage()->IsCommandOpen() &&
                                         m_f.Wnd().GetSelectedDevice() == KeyboardPage(); }));
  CMacroControlUI* panel = Commands().SelectedMacroPanel();
  ASSERT_NE(panel, nullptr);
  ClearMacros(panel);
  m_f.Wnd().Forwarders().ConfirmAndAddMacro();
  ASSERT_EQ(panel->GetSelectedMacroIndex(), 0);

  // A constant pause of 20 ms: the record button records with it while the option is on.
  auto& pm = m_f.Wnd().GetPaintManager();
  static_cast<DuiLib::COptionUI*>(pm.FindSubControlByName(panel, L"macro_check_time"))->Selected(true);
  static_cast<DuiLib::CEditUI*>(pm.FindSubControlByName(panel, L"macro_fixed_time_edit"))->SetText(L"20");
  m_f.Wnd().Forwarders().OnStartRecordClick();
  ASSERT_TRUE(panel->IsRecording());
  EXPECT_FALSE(panel->ActionList()->IsMouseEnabled()) << "the editor is locked while it records";
  const POINT away{-3000, -3000};
  EXPECT_TRUE(platform::InjectKeyEvent(30, true)) << "the recording holds the keyboard";  // A
  platform::InjectKeyEvent(30, true);                                                     // auto-repeat
  platform::InjectMouseEvent(WM_RBUTTONDOWN, away, 0);
  platform::InjectKeyEvent(30, false);
  platform::InjectMouseEvent(WM_RBUTTONUP, away, 0);
  m_f.Wnd().Forwarders().StopMacroRecording();
  EXPECT_FALSE(panel->IsRecording());
  EXPECT_TRUE(panel->ActionList()->IsMouseEnabled());
  EXPECT_FALSE(platform::InjectKeyEvent(30, true)) << "the hook is gone with the recording";
  platform::InjectKeyEvent(30, false);
  ASSERT_EQ(panel->ActionList()->GetCount(), 4);

  // Saved by the stop: the file holds the four rows in the order they came.
  const std::string saved = platform::WideToUtf8(panel->MacroFilePath(0).str());
  std::ifstream in(saved);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t a = text.find("\"Button\" : 4");
  const size_t right = text.find("\"Button\" : 2");
  EXPECT_NE(a, std::string::npos) << text;
  EXPECT_NE(right, std::string::npos) << text;
  EXPECT_LT(a, right) << "A went down before the right button";

  const std::string exported = Scratch("recorded.mac");
  std::filesystem::create_directories(std::filesystem::path(exported).parent_path());
  std::filesystem::remove(exported);
  chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(exported));
  m_f.Wnd().Forwarders().PickAndExportMacro();
  ASSERT_EQ(chooser.Requests().size(), 1u);
  EXPECT_EQ(chooser.Requests()[0].mode, platform::FileDialogMode::Save);
  EXPECT_EQ(chooser.Requests()[0].filters[0].display, L"Macro Files(*.mac)");
  EXPECT_EQ(chooser.Requests()[0].filters[0].pattern, L"*.mac;");
  ASSERT_TRUE(std::filesystem::exists(exported));
  m_f.Wnd().Forwarders().ConfirmAndDeleteMacro();
  ASSERT_EQ(panel->NameList()->GetCount(), 0);

  // The other keyboard.
  m_f.sim.Unplug(first[0]);
  ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().GetSelectedDevice() == nullptr || !KeyboardPage()->IsCommandOpen(); }));
  const auto second = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage() != nullptr && KeyboardPage()->IsCommandOpen() &&
                                         m_f.Wnd().GetSelectedDevice() == KeyboardPage(); }));
  panel = Commands().SelectedMacroPanel();
  ASSERT_NE(panel, nullptr);
  chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(exported));
  m_f.Wnd().Forwarders().PickAndImportMacro();
  EXPECT_EQ(chooser.Requests().back().mode, platform::FileDialogMode::Open);
  ASSERT_EQ(panel->NameList()->GetCount(), 1);
  EXPECT_EQ(panel->GetMacroNames()[0].str(), L"recorded");
  EXPECT_EQ(panel->ActionList()->GetCount(), 4);

  ASSERT_EQ(KeyboardPage()->UploadMacros({0}), 0);
  const std::vector<std::uint8_t> memory = second[0]->Region(sim::SimRegion::Macro);
  ASSERT_GE(memory.size(), 38u);
  EXPECT_EQ(std::vector<std::uint8_t>(memory.begin(), memory.begin() + 6),
            (std::vector<std::uint8_t>{0xAA, 0x55, 38, 0, 1, 0}));
  // A down, right down, A up, right up: 20 ms after each, the first one included.
  EXPECT_EQ(std::vector<std::uint8_t>(memory.begin() + 18, memory.begin() + 38),
            (std::vector<std::uint8_t>{4, 0, 0, 0, 20, 0, 0x8A, 4, 20, 0, 0x81, 2, 20, 0, 0x0A, 4, 20, 0, 0x01, 2}));
  const std::vector<std::uint8_t> before = first[0]->Region(sim::SimRegion::Macro);
  EXPECT_TRUE(before.size() < 6 || before[0] != 0xAA) << "the first keyboard was never sent the macro";
}

// Deleting a macro repairs the key list of the device's other profiles as well: a key bound to the
// deleted macro gets its default, a key bound to a later macro follows it down by one.
TEST_F(MacroProgramTest, DeletingAMacroRepairsTheOtherProfilesKeyLists) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage() != nullptr && KeyboardPage()->IsCommandOpen() &&
                                         KeyboardPage()->GetProfilePanel() != nullptr &&
                                         m_f.Wnd().GetSelectedDevice() == KeyboardPage(); }));
  CMacroControlUI* panel = Commands().SelectedMacroPanel();
  ASSERT_NE(panel, nullptr);
  ClearMacros(panel);
  m_f.Wnd().Forwarders().ConfirmAndAddMacro();
  m_f.Wnd().Forwarders().ConfirmAndAddMacro();
  ASSERT_EQ(panel->NameList()->GetCount(), 2);

  CDeviceProfileUI& profiles = *KeyboardPage()->GetProfilePanel();
  profiles.AddProfile();
  const int count = profiles.GetProfileCount();
  ASSERT_GE(count, 2);
  const std::wstring current = profiles.GetCurrentProfileId().str() + L".Json";
  std::vector<CDuiString> others;
  for (int i = 0; i < count; ++i) {
    const std::wstring path = profiles.GetProfileFilePath(i).str();
    if (path.size() < current.size() || path.compare(path.size() - current.size(), current.size(), current) != 0) {
      others.push_back(CDuiString(path.c_str()));
    }
  }
  ASSERT_FALSE(others.empty());

  KeyAssignRecord a;
  a.current = {0, 0x70, 0, 0, 0};
  a.defaults = {0, 0x20, 0, 4, 0};
  KeyAssignRecord b = a;
  b.current.param = 1;
  KeyAssignRecord c = a;
  c.current = {0, 0x20, 0, 7, 0};
  {
    CBasicProfiledata planted;
    ASSERT_FALSE(planted.LoadSecondProfile(others[0]).isNull());
    planted.SetSecondKeyList({a, b, c});
    ASSERT_EQ(planted.SaveSecondProfile(others[0]), 0);
  }
  panel->NameList()->SelectItem(0);
  panel->OnMacroSelected();
  m_f.Wnd().Forwarders().ConfirmAndDeleteMacro();
  ASSERT_EQ(panel->NameList()->GetCount(), 1);

  CBasicProfiledata after;
  ASSERT_FALSE(after.LoadSecondProfile(others[0]).isNull());
  const std::vector<KeyAssignRecord> keys = after.GetSecondKeyList();
  ASSERT_GE(keys.size(), 3u);
  EXPECT_TRUE(keys[0].current.SameAssignment(keys[0].defaults)) << "bound to the deleted macro";
  EXPECT_EQ(keys[1].current.type, 0x70);
  EXPECT_EQ(keys[1].current.param, 0) << "the second macro is now the first";
  EXPECT_EQ(keys[2].current.type, 0x20);
  EXPECT_EQ(keys[2].current.code, 7) << "a key without a macro is left alone";
}

}  // namespace
