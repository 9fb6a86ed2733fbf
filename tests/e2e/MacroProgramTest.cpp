// Macros in the whole program against a simulated keyboard: the keyboard page binds its macro
// editor, the main window's macro commands add a macro, fill and save it, export it and import
// it again, the page downloads the macros into the keyboard's macro memory, and a delete
// repairs the keys bound to the macros.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramTestSupport.h"
#include "app/DeviceKindTable.h"
#include "device/MacroImage.h"
#include "panels/DeviceOptionUI.h"
#include "panels/MacroControlUI.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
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

}  // namespace
