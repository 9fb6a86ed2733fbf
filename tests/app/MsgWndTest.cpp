// The message box: its button modes and the results each way of closing gives, its title and
// text, and its DPI, which scales the box only.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "app/MsgWnd.h"

using namespace DuiLib;
using namespace apptest;

namespace {

// Runs message boxes over a real owner window and the program's skin, in two ways. ShowMessageBox
// does not return until its box closes, so the action that closes it is posted beforehand and
// finds the box through the keyboard focus. The other tests create a CMsgWnd themselves, set it
// up, read its controls and end with Close and Pump. Those boxes are made with new and have no
// delete, because a box releases itself once closed; its pointer must not be used after that.
class MsgWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skin comes first, since the windows made afterwards take their layout and texts from it.
    // A failed ASSERT here keeps the test body from running.
    ASSERT_TRUE(UseProgramSkin());
    ASSERT_NE(m_owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 0, 0, 800, 572), nullptr);
    Pump();
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    // Lets the work left over from destroying the owner run while the resources still exist; they
    // are released last.
    Pump();
    CResourceManager::GetInstance()->Release();
  }
  COwnerWnd m_owner;
};

// The open box has the keyboard focus while it runs.
CMsgWnd* FindOpenBox() { return dynamic_cast<CMsgWnd*>(CWindowWnd::FromHandle(Screen().GetFocus())); }

// One way of closing the box. A non-null press wins; otherwise key decides. The VK_RETURN row
// differs from the others: the key must leave the box open, and the 0 it expects comes from the
// system close that follows.
struct ModeCase {
  const char* what;
  int buttons;
  const wchar_t* press;  // a control to click, or nullptr for Alt+F4 / Escape below
  UINT key;               // VK_ESCAPE, or 0 for the system close command when press is null
  int expected;
  bool cancelShown;
};

}  // namespace

TEST_F(MsgWndTest, EachModeShowsItsButtonsAndEachWayOfClosingGivesItsResult) {
  const ModeCase cases[] = {
      {"mode 0, confirm", 0, L"confirm_btn", 0, 1, false},
      {"mode 0, close button", 0, L"closebtn", 0, 0, false},
      {"mode 0, Alt+F4", 0, nullptr, 0, 0, false},
      {"mode 1, confirm", 1, L"confirm_btn", 0, 1, true},
      {"mode 1, cancel", 1, L"cancel_btn", 0, 0, true},
      {"mode 1, Escape", 1, nullptr, VK_ESCAPE, 0, true},
      {"mode 1, Return does not confirm", 1, nullptr, VK_RETURN, 0, true},
  };
  for (const auto& c : cases) {
    bool confirmShown = false;
    // Starts as the opposite of what is expected, so the check can't pass if the posted action
    // never ran.
    bool cancelShown = !c.cancelShown;
    HWND boxWnd = nullptr;
    CLater later;
    // Has to be posted before ShowMessageBox, which blocks. Capturing by reference works because
    // the action runs inside that call, while these locals are still alive.
    later.Post([&] {
      Pump();  // the box lays itself out on its first paint
      CMsgWnd* box = FindOpenBox();
      // A failed ASSERT leaves only this lambda. boxWnd then stays null, and the check after the
      // call ends the test.
      ASSERT_NE(box, nullptr) << c.what;
      boxWnd = box->GetHWND();
      confirmShown = box->GetPaintManager().FindControl(L"confirm_btn")->IsVisible();
      cancelShown = box->GetPaintManager().FindControl(L"cancel_btn")->IsVisible();
      if (c.press != nullptr) {
        if (!ClickControl(*box, c.press)) {
          ADD_FAILURE() << "no " << c.what;
          // Without this a missing button would leave the box open and the call waiting. 99 is no
          // expected result, so the case fails on that as well.
          box->Close(99);
        }
      } else if (c.key == VK_RETURN) {
        Screen().KeyDown(VK_RETURN);
        Pump();
        EXPECT_EQ(FindOpenBox(), box) << "Return leaves the box open: " << c.what;
        box->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (c.key != 0) {
        Screen().KeyDown(c.key);
      } else {
        box->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    });
    const int result = ShowMessageBox(m_owner.GetHWND(), nullptr, L"message_text_22", 96, true, c.buttons);
    EXPECT_EQ(result, c.expected) << c.what;
    EXPECT_TRUE(confirmShown) << c.what;
    EXPECT_EQ(cancelShown, c.cancelShown) << c.what;
    ASSERT_NE(boxWnd, nullptr) << c.what;
    // The window handle was kept for this check because the box object itself should be gone by
    // now; no window may still be registered under it.
    EXPECT_EQ(CWindowWnd::FromHandle(boxWnd), nullptr) << "the box released itself: " << c.what;
    EXPECT_NE(m_owner.GetHWND(), nullptr) << "the program goes on: " << c.what;
  }
}

TEST_F(MsgWndTest, TitleAndTextAreSetOnlyWhenGivenAndAKeyIsTranslated) {
  struct Case {
    const wchar_t* title;
    const wchar_t* text;
    bool isKey;
    const wchar_t* shownTitle;
    const wchar_t* shownText;
  };
  // "Notice" is the title the box has on its own, and it stays when no title is given. The same
  // "message_text_22" appears as a sentence when marked as a key and unchanged when not.
  const Case cases[] = {
      {nullptr, L"message_text_22", true, L"Notice", L"Restore the device's default settings?"},
      {L"", L"message_text_22", false, L"Notice", L"message_text_22"},
      {L"Import", L"The file is broken.", false, L"Import", L"The file is broken."},
      {L"Import", L"", true, L"Import", L""},
  };
  for (const auto& c : cases) {
    auto* box = new CMsgWnd;
    ASSERT_NE(box->Create(m_owner.GetHWND(), L"msgwnd", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW), nullptr);
    // A null title is turned into an empty one here, so the first two rows make the same SetTitle
    // call.
    box->SetTitle(CDuiString(c.title != nullptr ? c.title : L""));
    box->SetMessageText(CDuiString(c.text), c.isKey);
    EXPECT_EQ(box->GetPaintManager().FindControl(L"MessageTitle")->GetText(), CDuiString(c.shownTitle));
    EXPECT_EQ(box->GetPaintManager().FindControl(L"MessageText")->GetText(), CDuiString(c.shownText));
    box->Close(0);
    Pump();
  }
}

TEST_F(MsgWndTest, AKeyTextFollowsALanguageChange) {
  auto* box = new CMsgWnd;
  ASSERT_NE(box->Create(m_owner.GetHWND(), L"msgwnd", WS_POPUP, WS_EX_TOOLWINDOW), nullptr);
  // Set as a key before the language changes. The later check passes only if the box's text is
  // looked up again from the key, not kept as the English sentence.
  box->SetMessageText(CDuiString(L"message_text_22"), true);
  ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_cn.xml"));
  CResourceManager::GetInstance()->ReloadText();
  EXPECT_EQ(box->GetPaintManager().FindControl(L"MessageText")->GetText(), CDuiString(L"确定恢复设备的默认设置吗？"));
  box->Close(0);
  Pump();
}

TEST_F(MsgWndTest, DpiIsTakenWhenSupportedAndFallsBackTo96ForTheBoxOnly) {
  struct Case {
    int request;
    int boxDpi;
  };
  const Case cases[] = {{96, 96}, {144, 144}, {100, 96}, {48, 48}, {192, 192}, {0, 96}, {-144, 96}, {168, 168}};
  // The owner gets a DPI other than the fallback of 96, so a box that changed its owner's DPI
  // would show up in the check below.
  m_owner.GetPaintManager().SetDPI(144);
  for (const auto& c : cases) {
    auto* box = new CMsgWnd;
    ASSERT_NE(box->Create(m_owner.GetHWND(), L"msgwnd", WS_POPUP, WS_EX_TOOLWINDOW), nullptr);
    box->SetDpi(c.request);
    EXPECT_EQ(box->GetDpi(), c.boxDpi) << c.request;
    EXPECT_EQ(box->GetPaintManager().GetDPI(), c.boxDpi) << c.request;
    EXPECT_EQ(m_owner.GetPaintManager().GetDPI(), 144) << "the owner keeps its DPI: " << c.request;
    // The box is 400 wide at 96. A request of 144 gives 400 * 144 / 96 = 600 and 48 gives 200,
    // while 100 is not supported, falls back to 96 and gives 400.
    EXPECT_EQ(box->GetPaintManager().GetClientSize().cx, 400 * c.boxDpi / 96) << "the box is scaled by its own DPI: " << c.request;
    box->Close(0);
    Pump();
  }
}

TEST_F(MsgWndTest, ButtonModesOtherThan0And1KeepTheSkinsButtons) {
  auto* box = new CMsgWnd;
  ASSERT_NE(box->Create(m_owner.GetHWND(), L"msgwnd", WS_POPUP, WS_EX_TOOLWINDOW), nullptr);
  CControlUI* cancel = box->GetPaintManager().FindControl(L"cancel_btn");
  box->SetButtons(0);
  EXPECT_FALSE(cancel->IsVisible());
  // An unknown mode is tried once while the button is hidden and, with -1 below, once while it is
  // shown. Together they prove that the state is kept and not reset to a fixed one.
  box->SetButtons(7);
  EXPECT_FALSE(cancel->IsVisible()) << "mode 7 changes nothing";
  box->SetButtons(1);
  EXPECT_TRUE(cancel->IsVisible());
  box->SetButtons(-1);
  EXPECT_TRUE(cancel->IsVisible());
  box->Close(0);
  Pump();
}
