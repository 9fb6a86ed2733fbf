// The whole program in-process: the settings window opened from the tray menu and from the title
// button, a language picked in it, the skin popup's choices on the main window's background and
// in "main.ini", and the supported-models record sent to an outside tool.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "../app/DialogTestSupport.h"
#include "ProgramTestSupport.h"
#include "app/IniFile.h"
#include "app/MainWnd.h"
#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "app/SetWnd.h"
#include "app/SkinFrame.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"
#include "uikit/UICombo.h"
#include "uikit/UIContainer.h"
#include "uikit/UIMenu.h"

using namespace e2e;
using namespace DuiLib;

namespace {

class SubWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    platform::CSettingsStore::User().DeleteValue(L"SOFTWARE\\LOMAR TZ40 PRO", L"LANGUAGE");
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_NE(m_f.Program().MainWnd(), nullptr);
    ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().FirstPassSeen(); }));
  }
  void TearDown() override {
    if (CSkinFrame* open = CSkinFrame::Current()) open->Close(0);
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(Wnd().GetHWND())) m_f.CloseAndRun();
  }
  CRecordingMainWnd& Wnd() { return m_f.Wnd(); }
  CDuiString Text(const wchar_t* name) {
    CControlUI* c = Wnd().GetPaintManager().FindControl(name);
    return c != nullptr ? c->GetText() : CDuiString(L"(missing)");
  }
  void ClickMenu(const wchar_t* item) {
    auto* cmd = new MenuCmd{};
    std::wcsncpy(cmd->szName, item, 255);
    ::SendMessage(Wnd().GetHWND(), UWM_MENU_CLICK, reinterpret_cast<WPARAM>(cmd), 0);
  }
  CSetWnd* OpenSettings() { return dynamic_cast<CSetWnd*>(CWindowWnd::FromHandle(Wnd().GetSettingsWindow())); }

  CProgramFixture m_f;
};

}  // namespace

TEST_F(SubWindowsTest, ALanguagePickedInTheSettingsWindowRetranslatesTheMainWindow) {
  ASSERT_EQ(Text(L"no_device_text"), CDuiString(L"未检测到设备"));
  bool opened = false;
  HWND second = nullptr;
  int selectedAtOpen = -2;
  apptest::CLater later;
  later.Post([&] {
    CSetWnd* set = OpenSettings();
    if (set == nullptr) return;
    apptest::Pump();  // the window's first notifications
    opened = true;
    ClickMenu(L"setwnd_menu");  // a second request while it is open does nothing
    second = Wnd().GetSettingsWindow();
    auto* combo = static_cast<CComboUI*>(set->GetPaintManager().FindControl(L"Language_combox_info"));
    if (combo != nullptr) selectedAtOpen = combo->GetCurSel();
    if (combo != nullptr) combo->SelectItem(1);
    apptest::Pump();
    set->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  ClickMenu(L"setwnd_menu");
  ASSERT_TRUE(opened);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(selectedAtOpen, 0) << "the combo shows the language in use";
  EXPECT_EQ(Text(L"no_device_text"), CDuiString(L"No device found"));
  EXPECT_EQ(Wnd().GetSettingsWindow(), nullptr);
  EXPECT_TRUE(platform::IsWindow(Wnd().GetHWND())) << "closing the settings window leaves the program";
}

TEST_F(SubWindowsTest, FromTheTitleButtonTheWindowSitsInsideTheMainWindowsRightEdge) {
  RECT placed{};
  int rows = -1;
  apptest::CLater later;
  later.Post([&] {
    CSetWnd* set = OpenSettings();
    if (set == nullptr) return;
    placed = set->GetWindowRect();
    rows = set->GetRowCount();
    set->Close(0);
  });
  Wnd().Forwarders().ShowSettingsWindow(0);
  const RECT main = Wnd().GetWindowRect();
  const int dpi = Wnd().GetDpi();
  EXPECT_EQ(placed.right, main.right - 30 * dpi / 96);
  EXPECT_EQ(placed.top, main.top + 60 * dpi / 96);
  // No device is connected: only the application's row can be listed, when its version is known.
  const auto& list = Wnd().Forwarders().SubWindows().UpdateRows();
  ASSERT_EQ(list.size(), 4u);
  for (size_t i = 0; i + 1 < list.size(); ++i) EXPECT_EQ(list[i].version, 0) << i;
  EXPECT_EQ(rows, list.back().version != 0 ? 1 : 0);
}

TEST_F(SubWindowsTest, SkinChoicesChangeTheMainWindowsBackgroundAndTheResetIsNoted) {
  CControlUI* root = Wnd().GetPaintManager().FindControl(L"root");
  ASSERT_NE(root, nullptr);
  Wnd().Forwarders().ShowSkinChooser();
  CSkinFrame* frame = CSkinFrame::Current();
  ASSERT_NE(frame, nullptr);
  auto* colours = static_cast<CContainerUI*>(frame->GetPaintManager().FindControl(L"skin_color_list"));
  auto* pictures = static_cast<CContainerUI*>(frame->GetPaintManager().FindControl(L"skin_image_list"));
  ASSERT_TRUE(colours != nullptr && pictures != nullptr);

  frame->OnSkinClick(pictures->GetItemAt(0));
  EXPECT_EQ(CDuiString(root->GetBkImage()), CDuiString(L"common/skin/bg_slate.png"));
  EXPECT_EQ(root->GetBkColor(), 0u);

  frame->OnSkinClick(colours->GetItemAt(1));
  EXPECT_EQ(root->GetBkColor(), 0xFF1B2230u);
  EXPECT_EQ(CDuiString(root->GetBkImage()), CDuiString(L""));

  frame->OnSkinClick(frame->GetPaintManager().FindControl(L"skin_reset"));
  EXPECT_EQ(CDuiString(root->GetBkImage()), CDuiString(L"common/background.png"));
  EXPECT_EQ(root->GetBkColor(), 0u);
  const std::string ini = Wnd().Forwarders().SubWindows().MainIniPath();
  EXPECT_EQ(inifile::ReadString(ini, "SKINIMAGE", "FLAGS"), "0");
  EXPECT_EQ(inifile::ReadString(ini, "SKINIMAGE", "IMAGE"), "common/background.png");

  // A second popup replaces the first.
  Wnd().Forwarders().ShowSkinChooser();
  apptest::Pump();
  EXPECT_NE(CSkinFrame::Current(), nullptr);
}

TEST_F(SubWindowsTest, TheModelRequestIsAnsweredWithTheRecordOnlyWhenTheToolIsThere) {
  ASSERT_NE(WM_REPORT_MODELS_MSG, 0u);
  ::SendMessage(Wnd().GetHWND(), WM_REPORT_MODELS_MSG, 0, 0);  // no tool: nothing happens
  std::vector<unsigned char> received;
  UINT_PTR kind = 0;
  WPARAM from = 0;
  const HWND tool = platform::CreatePlatformWindow(
      [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg != WM_COPYDATA) return 0;
        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        kind = record->dwData;
        from = wParam;
        const auto* bytes = static_cast<const unsigned char*>(record->lpData);
        received.assign(bytes, bytes + record->cbData);
        return 1;
      },
      L"AnyClass", L"WorkTool");
  ASSERT_NE(tool, nullptr);
  ::SendMessage(Wnd().GetHWND(), WM_REPORT_MODELS_MSG, 0, 0);
  platform::DestroyPlatformWindow(tool);
  ASSERT_EQ(received.size(), 1024u);
  EXPECT_EQ(kind, 5u);
  EXPECT_EQ(from, reinterpret_cast<WPARAM>(Wnd().GetHWND()));
  EXPECT_EQ(received[0], 2);
  EXPECT_EQ(received[4], 3);
  EXPECT_EQ(received[16], 4);
}
