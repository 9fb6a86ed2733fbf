// The hosted-window control: the window it keeps follows its rectangle (in screen pixels for a
// window of its own, in the host's client pixels for a child) and its visibility; without a
// window, or with one that is gone, nothing happens.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "uikit/WindowImplBase.h"

using namespace DuiLib;

namespace {

// A window whose layout comes from a string instead of a file. Only the pointer to the string is
// kept, so the string has to outlive the window; the constants below do.
class CSkinWnd : public WindowImplBase {
 public:
  explicit CSkinWnd(const wchar_t* skin) : m_skin(skin) {}
  CControlUI* CreateControl(LPCTSTR pstrClass) override { return m_tags.CreateControl(pstrClass); }

 protected:
  CDuiString GetSkinFile() override { return CDuiString(m_skin); }
  LPCTSTR GetWindowClassName() const override { return L"WndUITestWnd"; }

 private:
  const wchar_t* m_skin;
  controlstest::ControlTags m_tags;
};

// The slot floats at a fixed rectangle 100 wide and 60 high. The expected rectangles in the tests
// are worked out from these four numbers.
constexpr const wchar_t* kHostSkin =
    L"<Window size='400,300'><VerticalLayout><Wnd name='slot' float='true' pos='20,30,120,90'/></VerticalLayout></Window>";
constexpr const wchar_t* kPlainSkin = L"<Window size='50,50'><VerticalLayout/></Window>";

class WndUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host is put at 100, 50 and not in the screen's corner, so that screen coordinates and
    // client coordinates differ and a mix-up shows.
    ASSERT_NE(m_host.Create(nullptr, L"host", UI_WNDSTYLE_FRAME, 0, 100, 50, 400, 300), nullptr);
    m_host.ShowWindow(true, false);
    m_host.GetPaintManager().Paint();
    m_slot = static_cast<CWndUI*>(m_host.GetPaintManager().FindControl(L"slot"));
    ASSERT_NE(m_slot, nullptr);
  }
  void TearDown() override {
    // A test may have made neither window, or have destroyed one already, so each handle is
    // checked first. The host goes last, after the windows placed by its slot.
    if (platform::IsWindow(m_child.GetHWND())) m_child.DestroyWindow();
    if (platform::IsWindow(m_popup.GetHWND())) m_popup.DestroyWindow();
    m_host.DestroyWindow();
  }

  CSkinWnd m_host{kHostSkin};
  CSkinWnd m_popup{kPlainSkin};
  CSkinWnd m_child{kPlainSkin};
  CWndUI* m_slot = nullptr;
};

void ExpectRect(const RECT& got, const RECT& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

TEST_F(WndUITest, AWindowOfItsOwnTakesTheControlsPlaceOnTheScreen) {
  EXPECT_STREQ(m_slot->GetClass(), L"Wnd");
  ASSERT_NE(m_popup.Create(nullptr, L"popup", UI_WNDSTYLE_DIALOG, 0, 0, 0, 50, 50), nullptr);
  m_slot->Attach(m_popup.GetHWND());
  EXPECT_EQ(m_slot->GetHostedWindow(), m_popup.GetHWND());
  const RECT host = m_host.GetWindowRect();
  ASSERT_EQ(host.left, 100) << "the host stands away from the screen's corner";
  // The slot's client rectangle is moved by the host's corner: with the host at 100, left 20
  // becomes 120 and right 120 becomes 220.
  ExpectRect(m_popup.GetWindowRect(), RECT{host.left + 20, host.top + 30, host.left + 120, host.top + 90});
  EXPECT_TRUE(m_popup.IsWindowVisible());

  m_slot->SetPos(RECT{40, 10, 90, 70});
  ExpectRect(m_popup.GetWindowRect(), RECT{host.left + 40, host.top + 10, host.left + 90, host.top + 70});
  m_slot->SetVisible(false);
  EXPECT_FALSE(m_popup.IsWindowVisible());
  m_slot->SetVisible(true);
  EXPECT_TRUE(m_popup.IsWindowVisible());
  // SetVisible is the control's own switch, while SetInternVisible carries its parent's. The
  // hosted window has to follow either one.
  m_slot->SetInternVisible(false);
  EXPECT_FALSE(m_popup.IsWindowVisible()) << "a hidden parent hides it too";
  m_slot->SetInternVisible(true);
  EXPECT_TRUE(m_popup.IsWindowVisible());
}

TEST_F(WndUITest, AChildWindowTakesTheControlsRectangleInItsParent) {
  ASSERT_NE(m_child.Create(m_host.GetHWND(), L"child", UI_WNDSTYLE_CHILD, 0, 0, 0, 10, 10), nullptr);
  m_slot->Attach(m_child.GetHWND());
  // The same slot as for the popup, but without the host's corner added: a child's rectangle is
  // already relative to its parent.
  ExpectRect(m_child.GetWindowRect(), RECT{20, 30, 120, 90});
}

TEST_F(WndUITest, WithoutAWindowNothingHappens) {
  // Nothing is attached yet, so moving and hiding must work on the control alone.
  m_slot->SetPos(RECT{1, 2, 3, 4});
  m_slot->SetVisible(false);
  m_slot->SetVisible(true);
  EXPECT_EQ(m_slot->GetHostedWindow(), nullptr);

  ASSERT_NE(m_popup.Create(nullptr, L"popup", UI_WNDSTYLE_DIALOG, 0, 5, 6, 50, 50), nullptr);
  const HWND gone = m_popup.GetHWND();
  m_popup.DestroyWindow();
  ASSERT_FALSE(platform::IsWindow(gone));
  // Attach keeps the handle although its window is gone. The calls after it have to check the
  // handle before using it, and they do not clear it, as the last check shows.
  m_slot->Attach(gone);
  m_slot->SetPos(RECT{40, 10, 90, 70});  // a handle that is no longer a window is left alone
  m_slot->SetVisible(false);
  EXPECT_EQ(m_slot->GetHostedWindow(), gone);
}

}  // namespace
