// Windows in the headless screen: modal loops with their results, the owner locked meanwhile,
// the caption buttons' default behaviour and a window that handles them itself.
#include <gtest/gtest.h>

#include "WindowTestUtil.h"
#include "uikit/UILabel.h"

using namespace DuiLib;
using namespace wintest;

namespace {

const wchar_t* kMessageBoxSkin =
    L"<Window size='300,160' caption='0,0,0,30'>"
    L"<VerticalLayout bkcolor='#FFFFFFFF'>"
    L"<HorizontalLayout height='30'><Label name='MessageTitle' text='title'/>"
    L"<Button name='closebtn' width='30' text='x'/></HorizontalLayout>"
    L"<Label name='MessageText' text='text'/>"
    L"<HorizontalLayout height='40'><Button name='confirm_btn' text='OK'/>"
    L"<Button name='cancel_btn' text='Cancel'/></HorizontalLayout>"
    L"</VerticalLayout></Window>";

const wchar_t* kOwnerSkin =
    L"<Window size='600,400'><VerticalLayout><Button name='owner_btn' height='40' text='owner'/>"
    L"<Control/></VerticalLayout></Window>";

// The message box as the program's boxes are: confirm gives 1, cancel and close give 0.
class CBox : public CTestWindow {
 public:
  CBox() : CTestWindow(kMessageBoxSkin, L"MsgWnd") {
    onClick = [this](TNotifyUI& msg) {
      const CDuiString name = msg.pSender->GetName();
      if (name.CompareNoCase(L"confirm_btn") == 0) Close(1);
      if (name.CompareNoCase(L"cancel_btn") == 0 || name.CompareNoCase(L"closebtn") == 0) Close(0);
      return true;
    };
  }
};

struct ModalCase {
  const char* what;
  std::function<void(CBox&)> act;
  UINT expected;
};

}  // namespace

TEST(WindowModal, ShowModalReturnsTheValueTheBoxWasClosedWith) {
  const ModalCase cases[] = {
      {"confirm_btn", [](CBox& b) { ClickControl(b, L"confirm_btn"); }, 1},
      {"closebtn", [](CBox& b) { ClickControl(b, L"closebtn"); }, 0},
      {"cancel_btn", [](CBox& b) { ClickControl(b, L"cancel_btn"); }, 0},
      {"Escape", [](CBox&) { Screen().KeyDown(VK_ESCAPE); }, 0},
      {"system close (Alt+F4)", [](CBox& b) { b.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
  };
  CTestWindow owner(kOwnerSkin, L"OwnerWnd");
  ASSERT_NE(owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0), nullptr);
  for (const auto& c : cases) {
    auto* box = new CBox;
    box->deleteOnFinal = true;  // as the program's message box releases itself
    ASSERT_NE(box->Create(owner.GetHWND(), L"msgwnd", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW), nullptr) << c.what;
    box->CenterWindow();
    bool ownerLocked = false;
    int ownerClicks = -1;
    CLater later;
    later.Post([&] {
      ownerLocked = !owner.IsWindowEnabled();
      ClickControl(owner, L"owner_btn");  // the owner takes no input while the box is up
      ownerClicks = owner.Count(L"click", L"owner_btn");
      c.act(*box);
    });
    const UINT result = box->ShowModal();
    EXPECT_EQ(result, c.expected) << c.what;
    EXPECT_TRUE(ownerLocked) << c.what;
    EXPECT_EQ(ownerClicks, 0) << c.what;
    EXPECT_TRUE(owner.IsWindowEnabled()) << c.what;
    EXPECT_EQ(Screen().GetFocus(), owner.GetHWND()) << "the focus goes back to the owner: " << c.what;
  }
  // The owner works again.
  ClickControl(owner, L"owner_btn");
  EXPECT_EQ(owner.Count(L"click", L"owner_btn"), 1);
  owner.DestroyWindow();
}

TEST(WindowModal, CenterWindowPlacesTheBoxInTheMiddleOfItsOwner) {
  CTestWindow owner(kOwnerSkin, L"OwnerWnd");
  ASSERT_NE(owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 100, 100, 600, 400), nullptr);
  CBox box;
  ASSERT_NE(box.Create(owner.GetHWND(), L"msgwnd", WS_POPUP, WS_EX_TOOLWINDOW), nullptr);
  box.CenterWindow();
  const RECT r = box.GetWindowRect();
  EXPECT_EQ(r.right - r.left, 300) << "the skin's size";
  EXPECT_EQ(r.bottom - r.top, 160);
  EXPECT_EQ((r.left + r.right) / 2, 400);
  EXPECT_EQ((r.top + r.bottom) / 2, 300);
  box.DestroyWindow();
  owner.DestroyWindow();
}

TEST(WindowModal, CaptionButtonsMinimiseMaximiseRestoreAndClose) {
  const wchar_t* skin =
      L"<Window size='400,300'><HorizontalLayout height='30'>"
      L"<Button name='minbtn' width='30'/><Button name='maxbtn' width='30'/>"
      L"<Button name='restorebtn' width='30' visible='false'/><Button name='closebtn' width='30'/>"
      L"</HorizontalLayout></Window>";
  bool finalSeen = false;
  CTestWindow wnd(skin);
  wnd.finalSeen = &finalSeen;
  ASSERT_NE(wnd.Create(nullptr, L"w", UI_WNDSTYLE_DIALOG, 0, 10, 10, 400, 300), nullptr);
  Pump();  // the first paint lays the window out

  ClickControl(wnd, L"maxbtn");
  EXPECT_TRUE(wnd.IsZoomed());
  EXPECT_FALSE(wnd.GetPaintManager().FindControl(L"maxbtn")->IsVisible());
  EXPECT_TRUE(wnd.GetPaintManager().FindControl(L"restorebtn")->IsVisible());
  Pump();
  ClickControl(wnd, L"restorebtn");
  EXPECT_FALSE(wnd.IsZoomed());
  EXPECT_TRUE(wnd.GetPaintManager().FindControl(L"maxbtn")->IsVisible());
  const RECT r = wnd.GetWindowRect();
  EXPECT_EQ(r.right - r.left, 400) << "restored to its size before";
  ClickControl(wnd, L"minbtn");
  EXPECT_TRUE(wnd.IsIconic());
  EXPECT_TRUE(Screen().State(wnd.GetHWND())->minimized);
  wnd.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(wnd.IsIconic());
  ClickControl(wnd, L"closebtn");
  Pump();
  EXPECT_TRUE(finalSeen);
  EXPECT_EQ(wnd.GetHWND(), nullptr);
}

TEST(WindowModal, AWindowThatHandlesCloseItselfIsNotClosedByTheKit) {
  const wchar_t* skin = L"<Window size='200,100'><HorizontalLayout><Button name='closebtn'/></HorizontalLayout></Window>";
  CTestWindow wnd(skin, L"MainWnd");
  wnd.onClick = [&wnd](TNotifyUI& msg) {
    if (msg.pSender->GetName() != L"closebtn") return false;
    wnd.ShowWindow(false);  // the main window hides to the tray
    return true;
  };
  ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0), nullptr);
  Pump();
  ClickControl(wnd, L"closebtn");
  Pump();
  EXPECT_NE(wnd.GetHWND(), nullptr);
  EXPECT_TRUE(platform::IsWindow(wnd.GetHWND()));
  EXPECT_FALSE(wnd.IsWindowVisible());
  EXPECT_FALSE(Screen().State(wnd.GetHWND())->visible);
  wnd.DestroyWindow();
}

TEST(WindowModal, ASkinThatCannotBeBuiltMakesNoWindow) {
  CTestWindow wnd(L"<Window><Broken", L"BadWnd");
  EXPECT_EQ(wnd.Create(nullptr, L"bad", UI_WNDSTYLE_DIALOG, 0), nullptr);
  EXPECT_EQ(wnd.GetHWND(), nullptr);
}
