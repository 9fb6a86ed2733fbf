// Macros of a simulated mouse in the whole program: the mouse page binds its macro editor, so the
// main window's macro commands reach it; a macro added there is offered on the key-assignment
// panel, names the key that plays it in the key-settings list and goes into the mouse's macro
// memory with the key table; renaming and deleting it rebuild the list. The keyboard's key labels
// follow a rename the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramTestSupport.h"
#include "app/DeviceKindTable.h"
#include "mouse/MorvantaMouseDevice.h"
#include "panels/MacroControlUI.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UICombo.h"
#include "uikit/UIEdit.h"
#include "uikit/UIList.h"
#include "uikit/UIResourceManager.h"

using namespace DuiLib;

namespace e2e {
namespace {

constexpr int kMiddle = 2;  // the middle button, row 2 of the mouse's standard keys
constexpr std::uint8_t kMacroPlay = 0x70;

class MouseMacroProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
    Commands().SetMessageBox([](const CDuiString&, bool, int) { return 1; });
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }
  CMainWndMacroCommands& Commands() { return m_f.Wnd().Forwarders().MacroCommands(); }
  CPaintManagerUI& Manager() { return m_f.Wnd().GetPaintManager(); }
  CMorvantaUSBDevice* PageOf(int kind) {
    const auto& pages = m_f.Wnd().PagesOf(kind);
    return pages.empty() ? nullptr : pages[0];
  }
  CMorvantaMouseDevice* Mouse() {
    CMorvantaUSBDevice* page = PageOf(kDeviceKindMouse);
    return page != nullptr ? static_cast<CMorvantaMouseDevice*>(page->GetInterface(L"MorvantaMouseDevice")) : nullptr;
  }
  // Waits until the page of the kind is connected, shown and holds its key list.
  void Connect(int kind) {
    ASSERT_TRUE(m_f.PumpUntil([&] {
      CMorvantaUSBDevice* page = PageOf(kind);
      return page != nullptr && page->IsCommandOpen() && m_f.Wnd().GetSelectedDevice() == page &&
             !page->GetKeyAssignments().empty();
    }));
  }
  // The library starts empty: the suite shares the program's data folders.
  void ClearMacros(CMacroControlUI* panel) {
    for (int guard = 0; panel->NameList()->GetCount() > 0 && guard < 100; ++guard) {
      panel->NameList()->SelectItem(0);
      panel->OnMacroSelected();
      m_f.Wnd().Forwarders().ConfirmAndDeleteMacro();
    }
    ASSERT_EQ(panel->NameList()->GetCount(), 0);
  }
  void Rename(CMacroControlUI* panel, const wchar_t* name) {
    auto* edit = static_cast<CEditUI*>(Manager().FindSubControlByName(panel, L"macro_edit_macroname"));
    ASSERT_NE(edit, nullptr);
    edit->SetText(name);
    m_f.Wnd().Forwarders().RenameMacro();
  }
  // The assignment text of row k of the mouse's key-settings list.
  std::wstring RowText(int k) {
    CControlUI* found = Manager().FindSubControlByName(Mouse(), L"device_setkeyinfo_list");
    auto* list = found != nullptr ? static_cast<CListUI*>(found->GetInterface(L"List")) : nullptr;
    if (list == nullptr || list->GetCount() <= k) return L"<no row>";
    auto* row = static_cast<CContainerUI*>(list->GetItemAt(k)->GetInterface(L"Container"));
    return row->GetItemAt(1)->GetText().GetData();
  }
  std::array<std::uint8_t, 3> DeviceTriple(const sim::CSimDevice& mouse, int k) {
    const auto table = mouse.Region(sim::SimRegion::KeyCodes);
    const std::size_t slot = static_cast<std::size_t>(Mouse()->StandardKeyMap().at(k));
    return {table[3 * slot], table[3 * slot + 1], table[3 * slot + 2]};
  }
  static std::wstring Text(const wchar_t* id) { return CResourceManager::GetInstance()->GetText(id).GetData(); }

  CProgramFixture m_f;
};

TEST_F(MouseMacroProgramTest, AMacroMadeFromTheWindowReachesTheMouseAndItsKeyListFollowsRenameAndDelete) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "mouse");
  ASSERT_EQ(devices.size(), 1u);
  const auto mouse = devices[0];
  Connect(kDeviceKindMouse);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !Mouse()->StandardKeyMap().empty(); }));
  CMacroControlUI* panel = Commands().SelectedMacroPanel();
  ASSERT_NE(panel, nullptr) << "the mouse page binds its macro editor";
  ASSERT_EQ(panel, Mouse()->GetMacroPanel());
  ClearMacros(panel);
  std::vector<KeyAssignRecord> keys = Mouse()->GetKeyAssignments();
  for (KeyAssignRecord& r : keys) r.current = r.defaults;
  Mouse()->SetKeyAssignments(keys);

  // A macro of a left click, made and saved through the window's commands.
  m_f.Wnd().Forwarders().ConfirmAndAddMacro();
  ASSERT_EQ(panel->GetSelectedMacroIndex(), 0);
  m_f.Wnd().Forwarders().InsertMacroMouseButton(0, true, true);
  m_f.Wnd().Forwarders().SaveCurrentMacro();
  const std::wstring name = panel->GetMacroNames()[0].GetData();
  CControlUI* keySetControl = Manager().FindSubControlByName(Mouse(), L"KeySetControlItem");
  ASSERT_NE(keySetControl, nullptr);
  CControlUI* macroCombo = Manager().FindSubControlByName(keySetControl, L"keyset_macro_combo");
  ASSERT_NE(macroCombo, nullptr);
  auto* combo = static_cast<CComboUI*>(macroCombo->GetInterface(L"Combo"));
  ASSERT_EQ(combo->GetCount(), 1) << "the key-assignment panel offers the new macro";
  EXPECT_EQ(std::wstring(combo->GetItemAt(0)->GetText().GetData()), name);

  // The middle button plays it: the list names the macro, the save sends macro and key table.
  keys[kMiddle].current = {static_cast<std::uint16_t>(kMiddle), kMacroPlay, 0, 1, 0};
  Mouse()->SetKeyAssignments(keys);
  Mouse()->RefreshKeySettingsList();
  EXPECT_EQ(RowText(kMiddle), name);
  mouse->ClearLog();
  m_f.Wnd().Forwarders().SaveKeysToDevice();
  const std::vector<std::uint8_t> memory = mouse->Region(sim::SimRegion::Macro);
  ASSERT_GE(memory.size(), 6u);
  // The image's mark and its count of one macro.
  EXPECT_EQ(memory[0], 0xAA);
  EXPECT_EQ(memory[1], 0x55);
  EXPECT_EQ(memory[4], 1);
  EXPECT_EQ(DeviceTriple(*mouse, kMiddle), (std::array<std::uint8_t, 3>{kMacroPlay, 0, 1}));

  // A new name is shown at once.
  Rename(panel, L"Burst");
  EXPECT_EQ(panel->GetMacroNames()[0].str(), L"Burst");
  EXPECT_EQ(RowText(kMiddle), L"Burst");
  EXPECT_EQ(std::wstring(Mouse()->GetKeyButton(kMiddle)->GetToolTip().GetData()), L"Burst");

  // Deleted: the key takes its default again, in the list and on the mouse.
  panel->NameList()->SelectItem(0);
  panel->OnMacroSelected();
  m_f.Wnd().Forwarders().ConfirmAndDeleteMacro();
  EXPECT_EQ(panel->NameList()->GetCount(), 0);
  EXPECT_TRUE(Mouse()->GetKeyAssignments()[kMiddle].current.SameAssignment(keys[kMiddle].defaults));
  EXPECT_EQ(RowText(kMiddle), Text(L"mouse_key_middle"));
  const KeyAction& d = keys[kMiddle].defaults;
  EXPECT_EQ(DeviceTriple(*mouse, kMiddle), (std::array<std::uint8_t, 3>{d.type, d.param, d.code}));
}

TEST_F(MouseMacroProgramTest, TheKeyboardsKeyLabelsFollowARenamedMacro) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_EQ(devices.size(), 1u);
  ASSERT_TRUE(m_f.PumpUntil([&] {
    CMorvantaUSBDevice* page = PageOf(kDeviceKindKeyboard);
    return page != nullptr && page->IsCommandOpen() && m_f.Wnd().GetSelectedDevice() == page;
  }));
  CMorvantaUSBDevice* keyboard = PageOf(kDeviceKindKeyboard);
  // A profile of the test's own, started from the keyboard's template.
  keyboard->SetProfileId(L"2026_01_01_00_00_00_002");
  ASSERT_EQ(keyboard->LoadDeviceProfile(), 1);
  CMacroControlUI* panel = Commands().SelectedMacroPanel();
  ASSERT_NE(panel, nullptr);
  ClearMacros(panel);
  m_f.Wnd().Forwarders().ConfirmAndAddMacro();
  ASSERT_EQ(panel->GetSelectedMacroIndex(), 0);
  // The first position with a key button plays the macro.
  int position = -1;
  for (int p = 0; p < 170 && position < 0; ++p) {
    if (keyboard->GetKeyButton(p) != nullptr) position = p;
  }
  ASSERT_GE(position, 0);
  std::vector<KeyAssignRecord> keys = keyboard->GetKeyAssignments();
  ASSERT_GT(keys.size(), static_cast<std::size_t>(position));
  keys[static_cast<std::size_t>(position)].current = {static_cast<std::uint16_t>(position), kMacroPlay, 0, 1, 0};
  keyboard->SetKeyAssignments(keys);
  keyboard->RefreshKeyLabels();
  auto tip = [&] { return std::wstring(keyboard->GetKeyButton(position)->GetToolTip().GetData()); };
  const std::wstring before = tip();
  ASSERT_NE(before.find(panel->GetMacroNames()[0].str()), std::wstring::npos) << "the key names the macro";

  Rename(panel, L"Combo Strike");
  EXPECT_NE(tip().find(L"Combo Strike"), std::wstring::npos) << tip();
  EXPECT_NE(tip(), before);

  // Deleted: the key's label is its own key again.
  panel->NameList()->SelectItem(0);
  panel->OnMacroSelected();
  m_f.Wnd().Forwarders().ConfirmAndDeleteMacro();
  EXPECT_EQ(tip().find(L"Combo Strike"), std::wstring::npos) << tip();
}

}  // namespace
}  // namespace e2e
