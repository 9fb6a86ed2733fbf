// The whole program in-process: its language at start-up and on a change, the tray icon's
// clicks and menu, the about window from the menu, the close button and the routing of the
// window's own notifications.
#include <gtest/gtest.h>

#include <cstring>

#include "../app/DialogTestSupport.h"
#include "ProgramTestSupport.h"
#include "app/AboutWnd.h"
#include "app/DeviceTables.h"
#include "app/MainWnd.h"
#include "app/PrivateMessages.h"
#include "platform/SettingsStore.h"
#include "uikit/UIMenu.h"
#include "uikit/UIResourceManager.h"

using namespace e2e;
using namespace DuiLib;

namespace {

// Each test runs its own program instance, started with no stored language and ready once the
// window's first pass has been seen. Tests drive it by sending the window messages directly.
class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    // The stored language outlives a test, so it is deleted before Start(). Otherwise the value
    // left by the language-change test would decide the start-up language.
    platform::CSettingsStore::User().DeleteValue(L"SOFTWARE\\LOMAR TZ40 PRO", L"LANGUAGE");
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_NE(m_f.Program().MainWnd(), nullptr);
    ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().FirstPassSeen(); }));
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp or after a test that closed the window itself, so
    // the program is closed only while its window still exists.
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(Wnd().GetHWND())) m_f.CloseAndRun();
  }
  CRecordingMainWnd& Wnd() { return m_f.Wnd(); }
  CDuiString Text(const wchar_t* name) {
    CControlUI* c = Wnd().GetPaintManager().FindControl(name);
    return c != nullptr ? c->GetText() : CDuiString(L"(missing)");
  }
  DWORD StoredLanguage() {
    // Starting from 0 makes an unread value differ from both identifiers the tests expect.
    DWORD v = 0;
    platform::CSettingsStore::User().ReadDword(L"SOFTWARE\\LOMAR TZ40 PRO", L"LANGUAGE", &v);
    return v;
  }
  void ClickMenu(const wchar_t* item) {
    // The command is allocated here and not freed here; its pointer travels in wParam. SendMessage
    // is synchronous, so the handler has finished when ClickMenu returns.
    auto* cmd = new MenuCmd{};
    std::wcsncpy(cmd->szName, item, 255);
    ::SendMessage(Wnd().GetHWND(), UWM_MENU_CLICK, reinterpret_cast<WPARAM>(cmd), 0);
  }

  CProgramFixture m_f;
};

}  // namespace

TEST_F(ShellTest, WithNoStoredLanguageIndex0IsAppliedAndKept) {
  ASSERT_NE(Wnd().Forwarders().Language(), nullptr);
  EXPECT_EQ(Wnd().Forwarders().Language()->AppliedIndex(), 0);
  EXPECT_EQ(CResourceManager::GetInstance()->GetLanguage(), CDuiString(L"cn"));
  // The store holds a Windows language identifier, not the index: 2052 is Simplified Chinese and
  // 1033 US English.
  EXPECT_EQ(StoredLanguage(), 2052u);
  EXPECT_EQ(Text(L"no_device_text"), CDuiString(L"未检测到设备"));
}

TEST_F(ShellTest, ALanguageChangeFromTheSettingsRetranslatesTheWindowAndIsStored) {
  struct Step {
    WPARAM index;
    const wchar_t* noDevice;
    DWORD stored;
  };
  // Index 0 already applies at start-up, so the steps begin with 1 to make the change visible, and
  // end with 0 to prove the way back.
  const Step steps[] = {{1, L"No device found", 1033}, {7, L"No device found", 1033}, {0, L"未检测到设备", 2052}};
  for (const auto& s : steps) {
    ::SendMessage(Wnd().GetHWND(), UWM_LANGUAGE_CHANGED, s.index, 0);
    EXPECT_EQ(Text(L"no_device_text"), CDuiString(s.noDevice)) << s.index;
    EXPECT_EQ(StoredLanguage(), s.stored) << s.index;
  }
}

TEST_F(ShellTest, TheStartUpLayoutChoosesTheDpiOfTheMonitor) {
  // The headless monitor is 1920 x 1080.
  ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().GetDpi() == 144; }));
  EXPECT_EQ(Wnd().GetPaintManager().GetDPI(), 144);
  // 144 DPI is 1.5 times 96, so 1500 x 960 corresponds to 1000 x 640 at 96 DPI.
  EXPECT_EQ(Wnd().GetPaintManager().GetClientSize().cx, 1500);
  EXPECT_EQ(Wnd().GetPaintManager().GetClientSize().cy, 960);
}

TEST_F(ShellTest, TrayLeftClicksHideAndShowTheWindowAndTheCloseButtonHidesIt) {
  ASSERT_TRUE(Wnd().IsWindowVisible());
  ::SendMessage(Wnd().GetHWND(), UWM_TRAY_ICON, 0, WM_LBUTTONUP);
  EXPECT_FALSE(Wnd().IsWindowVisible());
  ::SendMessage(Wnd().GetHWND(), UWM_TRAY_ICON, 0, WM_LBUTTONUP);
  EXPECT_TRUE(Wnd().IsWindowVisible());
  apptest::Pump();  // the shown window lays itself out before it is clicked
  ASSERT_TRUE(apptest::ClickControl(Wnd(), L"closebtn"));
  apptest::Pump();  // a close the click might have posted would run here
  EXPECT_FALSE(Wnd().IsWindowVisible()) << "hidden to the tray";
  // A destroyed window would not be visible either, so the handle is checked too.
  EXPECT_TRUE(platform::IsWindow(Wnd().GetHWND())) << "not closed";
}

TEST_F(ShellTest, TheTrayMenusExitClosesTheProgramButExitWithACapitalDoesNot) {
  ClickMenu(L"Exit");
  EXPECT_TRUE(platform::IsWindow(Wnd().GetHWND()));
  // The handle is copied first, so the wait can poll it without going through the window object
  // being closed.
  const HWND hwnd = Wnd().GetHWND();
  ClickMenu(L"exit");
  ASSERT_TRUE(m_f.PumpUntil([&] { return !platform::IsWindow(hwnd); })) << "the window was closed";
  EXPECT_EQ(m_f.Program().Run(), 0) << "the loop ends with the quit the window posted";
}

TEST_F(ShellTest, TheAboutMenuOpensTheAboutWindowOnceWithTheApplicationsVersion) {
  CDuiString shown;
  HWND about = nullptr;
  apptest::CLater later;
  // The menu click below returns only after the about window has closed, so the checks made while
  // it is open must be queued beforehand. The posted step also closes the window, which lets the
  // outer click return.
  later.Post([&] {
    about = Wnd().GetAboutWindow();
    auto* wnd = dynamic_cast<CAboutWnd*>(CWindowWnd::FromHandle(about));
    if (wnd == nullptr) return;
    shown = wnd->GetPaintManager().FindControl(L"software_ver_label")->GetText();
    ClickMenu(L"about_menu");  // a second request while it is open does nothing
    wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  ClickMenu(L"about_menu");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(shown, CDuiString(L"软件版本：") + UpdateTargetTable.back().versionText);
  EXPECT_EQ(Wnd().GetAboutWindow(), nullptr);
  EXPECT_TRUE(platform::IsWindow(Wnd().GetHWND())) << "closing the about window leaves the program";
}

TEST_F(ShellTest, TheTrayRightClickOpensTheTrayMenuFromItsTimer) {
  EXPECT_EQ(Wnd().Forwarders().TrayMenu(), nullptr);
  ::SendMessage(Wnd().GetHWND(), UWM_TRAY_ICON, 0, WM_RBUTTONUP);
  EXPECT_EQ(Wnd().Forwarders().TrayMenu(), nullptr) << "opened from the 10 ms timer";
  ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().Forwarders().TrayMenu() != nullptr; }));
  // The menu is destroyed here, before TearDown closes its owner.
  CMenuWnd::DestroyMenu();
}

TEST_F(ShellTest, ActivationTellsTheLightingPagesWhetherTheWindowIsInUse) {
  auto pages = [&] {
    std::vector<CMorvantaUSBDevice*> all;
    for (const auto* list : {&Wnd().PagesOf(kDeviceKindMouse), &Wnd().PagesOf(kDeviceKindMousePad), &Wnd().PagesOf(kDeviceKindKeyboard)}) {
      all.insert(all.end(), list->begin(), list->end());
    }
    return all;
  };
  // With no pages the loop below would pass without checking anything.
  ASSERT_FALSE(pages().empty());
  const struct {
    WPARAM wParam;
    int active;
  } steps[] = {{WA_INACTIVE, 0}, {MAKELONG(WA_CLICKACTIVE, 1), 1}, {MAKELONG(WA_INACTIVE, 1), 0}, {WA_ACTIVE, 1}};
  // Only the low word of wParam carries the activation state. MAKELONG(WA_INACTIVE, 1) is 0x10000,
  // which is non-zero yet must count as inactive.
  for (const auto& s : steps) {
    ::SendMessage(Wnd().GetHWND(), WM_ACTIVATE, s.wParam, 0);
    for (CMorvantaUSBDevice* page : pages()) EXPECT_EQ(page->IsWindowActive(), s.active) << std::hex << s.wParam;
  }
}

TEST_F(ShellTest, EscapeDoesNotCloseTheMainWindow) {
  ::SendMessage(Wnd().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  // A close posted by the key handler would take effect during this pump.
  apptest::Pump();
  EXPECT_TRUE(platform::IsWindow(Wnd().GetHWND()));
  EXPECT_TRUE(Wnd().IsWindowVisible());
}
