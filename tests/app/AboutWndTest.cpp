// The about window: its version text in each language, its caption buttons and closing.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "app/AboutWnd.h"
#include "app/PrivateMessages.h"

using namespace DuiLib;
using namespace apptest;

namespace {

// Gives each test a fresh owner with the about window above it, both built from the program's
// skin. A failed assertion in SetUp keeps the test body from running.
class AboutWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseProgramSkin());
    ASSERT_NE(m_owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 0, 0, 800, 572), nullptr);
    ASSERT_NE(m_about.Create(m_owner.GetHWND(), L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572),
              nullptr);
    Pump();
  }
  void TearDown() override {
    // Some tests close the about window themselves, which leaves the object alive with a null
    // handle.
    if (m_about.GetHWND() != nullptr) m_about.DestroyWindow();
    m_owner.DestroyWindow();
    Pump();
    // The resource manager is a singleton, so it is released to keep a language loaded by one test
    // out of the next.
    CResourceManager::GetInstance()->Release();
  }
  // The control must exist in the skin, since the result of FindControl is used without a check.
  CDuiString Text(const wchar_t* name) { return m_about.GetPaintManager().FindControl(name)->GetText(); }

  COwnerWnd m_owner;
  CAboutWnd m_about;
};

}  // namespace

TEST_F(AboutWndTest, VersionFollowsTheTranslatedLabel) {
  struct Case {
    const char* language;
    const wchar_t* version;
    const wchar_t* shown;
  };
  // The separator belongs to the translated label: the Chinese one ends in a full-width colon with
  // no space. An empty version leaves the label alone.
  const Case cases[] = {
      {"lan_en.xml", L"1.0.7", L"Software version: 1.0.7"},
      {"lan_en.xml", L"", L"Software version: "},
      {"lan_cn.xml", L"2.3.0", L"软件版本：2.3.0"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(platform::Utf8ToWide(c.language).c_str()));
    m_about.SetVersionText(CDuiString(c.version));
    EXPECT_EQ(Text(L"software_ver_label"), CDuiString(c.shown)) << c.language;
  }
}

TEST_F(AboutWndTest, ALanguageChangeRedrawsTheTranslatedTexts) {
  EXPECT_EQ(Text(L"about_title"), CDuiString(L"About"));
  ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_cn.xml"));
  // The new texts have to be in place before the window is told to redraw them.
  CResourceManager::GetInstance()->ReloadText();
  m_about.SendMessage(UWM_LANGUAGE_CHANGED, 0, 0);
  Pump();
  EXPECT_EQ(Text(L"about_title"), CDuiString(L"关于"));
  EXPECT_EQ(Text(L"homepage_btn"), CDuiString(L"访问官网"));
}

TEST_F(AboutWndTest, AltF4ClosesTheAboutWindowOnlyAndTheObjectStaysWithItsOpener) {
  m_about.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_EQ(m_about.GetHWND(), nullptr);
  EXPECT_NE(m_owner.GetHWND(), nullptr);
}

TEST_F(AboutWndTest, ModalRunEndsWith0OnCloseButtonAndOnEscape) {
  const char* ways[] = {"closebtn", "Escape", "SC_CLOSE"};
  for (const char* way : ways) {
    // A new window each round, because every way of closing ends with its handle gone.
    CAboutWnd about;
    ASSERT_NE(about.Create(m_owner.GetHWND(), L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572), nullptr);
    about.CenterWindow();
    CLater later;
    // ShowModal does not return until the window closes, so the closing action is queued
    // beforehand and runs inside the modal loop.
    later.Post([&] {
      if (std::string(way) == "closebtn") {
        EXPECT_TRUE(ClickControl(about, L"closebtn"));
      } else if (std::string(way) == "Escape") {
        Screen().KeyDown(VK_ESCAPE);
      } else {
        about.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    });
    EXPECT_EQ(about.ShowModal(), 0u) << way;
    EXPECT_EQ(about.GetHWND(), nullptr) << way;
    // The modal run disables the owner, and each way out has to enable it again.
    EXPECT_TRUE(m_owner.IsWindowEnabled()) << way;
  }
}

TEST_F(AboutWndTest, CaptionButtonsMinimiseMaximiseAndRestore) {
  CControlUI* maxBtn = m_about.GetPaintManager().FindControl(L"maxbtn");
  CControlUI* restoreBtn = m_about.GetPaintManager().FindControl(L"restorebtn");
  // Shown explicitly, so the click does not depend on whether the skin starts with this button
  // visible.
  maxBtn->SetVisible(true);
  Pump();
  ASSERT_TRUE(ClickControl(m_about, L"maxbtn"));
  EXPECT_TRUE(m_about.IsZoomed());
  // Exactly one of the pair should be visible after each change: restore while maximised, maximise
  // otherwise.
  EXPECT_FALSE(maxBtn->IsVisible());
  EXPECT_TRUE(restoreBtn->IsVisible());
  Pump();
  ASSERT_TRUE(ClickControl(m_about, L"restorebtn"));
  EXPECT_FALSE(m_about.IsZoomed());
  EXPECT_TRUE(maxBtn->IsVisible());
  EXPECT_FALSE(restoreBtn->IsVisible());
  Pump();
  ASSERT_TRUE(ClickControl(m_about, L"minbtn"));
  EXPECT_TRUE(m_about.IsIconic());
}
