// Windows in the headless screen: modal loops with their results, the owner locked meanwhile,
// the caption buttons' default behaviour and a window that handles them itself.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowTestUtil.h"
#include "uikit/UICursor.h"
#include "uikit/UILabel.h"

using namespace DuiLib;
using namespace wintest;

namespace {

// The size matters to the centring test, and the three button names are the ones CBox compares
// with.
const wchar_t* kMessageBoxSkin =
    L"<Window size='300,160' caption='0,0,0,30'>"
    L"<VerticalLayout bkcolor='#FFFFFFFF'>"
    L"<HorizontalLayout height='30'><Label name='MessageTitle' text='title'/>"
    L"<Button name='closebtn' width='30' text='x'/></HorizontalLayout>"
    L"<Label name='MessageText' text='text'/>"
    L"<HorizontalLayout height='40'><Button name='confirm_btn' text='OK'/>"
    L"<Button name='cancel_btn' text='Cancel'/></HorizontalLayout>"
    L"</VerticalLayout></Window>";

// The plain Control takes the space below the button. Tests count clicks on owner_btn to see
// whether the window accepts input.
const wchar_t* kOwnerSkin =
    L"<Window size='600,400'><VerticalLayout><Button name='owner_btn' height='40' text='owner'/>"
    L"<Control/></VerticalLayout></Window>";

// The message box as the program's boxes are: confirm gives 1, cancel and close give 0.
class CBox : public CTestWindow {
 public:
  // The handler returns true for every click, which marks it as handled, so the kit's default for
  // closebtn stays out and the box alone picks the result. The value given to Close is what
  // ShowModal returns.
  CBox() : CTestWindow(kMessageBoxSkin, L"MsgWnd") {
    onClick = [this](TNotifyUI& msg) {
      const CDuiString name = msg.pSender->GetName();
      if (name.CompareNoCase(L"confirm_btn") == 0) Close(1);
      if (name.CompareNoCase(L"cancel_btn") == 0 || name.CompareNoCase(L"closebtn") == 0) Close(0);
      return true;
    };
  }
};

// act runs while the modal loop is turning and has to end the box; expected is what ShowModal must
// then return.
struct ModalCase {
  const char* what;
  std::function<void(CBox&)> act;
  UINT expected;
};

}  // namespace

TEST(WindowModal, ShowModalReturnsTheValueTheBoxWasClosedWith) {
  // Escape and the system close press no button of the box, so their 0 has to come from the window
  // itself and not from the click handler.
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
    // The object is gone once ShowModal has returned, so nothing after that call may use box. What
    // the test wants to know from inside the loop is therefore kept in local variables.
    box->deleteOnFinal = true;  // as the program's message box releases itself
    ASSERT_NE(box->Create(owner.GetHWND(), L"msgwnd", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW), nullptr) << c.what;
    box->CenterWindow();
    bool ownerLocked = false;
    // Starts at -1 because 0 is the expected count: if the posted work did not run, the check
    // below fails.
    int ownerClicks = -1;
    CLater later;
    // ShowModal blocks until the box closes, so the steps are posted beforehand and run from
    // inside its loop. The captures are by reference, which holds because the locals outlive the
    // call.
    later.Post([&] {
      ownerLocked = !owner.IsWindowEnabled();
      ClickControl(owner, L"owner_btn");  // the owner takes no input while the box is up
      ownerClicks = owner.Count(L"click", L"owner_btn");
      // Has to come last: it closes the box, and the owner must be examined while it is still
      // locked.
      c.act(*box);
    });
    const UINT result = box->ShowModal();
    EXPECT_EQ(result, c.expected) << c.what;
    EXPECT_TRUE(ownerLocked) << c.what;
    EXPECT_EQ(ownerClicks, 0) << c.what;
    // The owner must be enabled again after each case, or the next box would start from a locked
    // owner.
    EXPECT_TRUE(owner.IsWindowEnabled()) << c.what;
    EXPECT_EQ(Screen().GetFocus(), owner.GetHWND()) << "the focus goes back to the owner: " << c.what;
  }
  // The owner works again.
  ClickControl(owner, L"owner_btn");
  // Exactly one, although the button was also pressed during every case above: clicks on a locked
  // owner are dropped and not saved up for later.
  EXPECT_EQ(owner.Count(L"click", L"owner_btn"), 1);
  owner.DestroyWindow();
}

TEST(WindowModal, CenterWindowPlacesTheBoxInTheMiddleOfItsOwner) {
  CTestWindow owner(kOwnerSkin, L"OwnerWnd");
  ASSERT_NE(owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 100, 100, 600, 400), nullptr);
  CBox box;
  // No position or size is given, so the skin's 300 × 160 applies.
  ASSERT_NE(box.Create(owner.GetHWND(), L"msgwnd", WS_POPUP, WS_EX_TOOLWINDOW), nullptr);
  box.CenterWindow();
  const RECT r = box.GetWindowRect();
  EXPECT_EQ(r.right - r.left, 300) << "the skin's size";
  EXPECT_EQ(r.bottom - r.top, 160);
  // The owner spans 100 to 700 and 100 to 500, so its middle is (400, 300) and the box lies from
  // (250, 220) to (550, 380).
  EXPECT_EQ((r.left + r.right) / 2, 400);
  EXPECT_EQ((r.top + r.bottom) / 2, 300);
  // The owned box goes before its owner.
  box.DestroyWindow();
  owner.DestroyWindow();
}

TEST(WindowModal, CaptionButtonsMinimiseMaximiseRestoreAndClose) {
  const wchar_t* skin =
      L"<Window size='400,300'><HorizontalLayout height='30'>"
      L"<Button name='minbtn' width='30'/><Button name='maxbtn' width='30'/>"
      L"<Button name='restorebtn' width='30' visible='false'/><Button name='closebtn' width='30'/>"
      L"</HorizontalLayout></Window>";
  // Declared before the window so that it outlives it; the window writes to it through the pointer
  // set below.
  bool finalSeen = false;
  CTestWindow wnd(skin);
  wnd.finalSeen = &finalSeen;
  ASSERT_NE(wnd.Create(nullptr, L"w", UI_WNDSTYLE_DIALOG, 0, 10, 10, 400, 300), nullptr);
  Pump();  // the first paint lays the window out

  ClickControl(wnd, L"maxbtn");
  EXPECT_TRUE(wnd.IsZoomed());
  // The two buttons swap: maximising hides maxbtn and shows restorebtn, and restoring turns that
  // round.
  EXPECT_FALSE(wnd.GetPaintManager().FindControl(L"maxbtn")->IsVisible());
  EXPECT_TRUE(wnd.GetPaintManager().FindControl(L"restorebtn")->IsVisible());
  // restorebtn was invisible until now, so it needs a layout pass to get a place where it can be
  // clicked.
  Pump();
  ClickControl(wnd, L"restorebtn");
  EXPECT_FALSE(wnd.IsZoomed());
  EXPECT_TRUE(wnd.GetPaintManager().FindControl(L"maxbtn")->IsVisible());
  const RECT r = wnd.GetWindowRect();
  EXPECT_EQ(r.right - r.left, 400) << "restored to its size before";
  ClickControl(wnd, L"minbtn");
  EXPECT_TRUE(wnd.IsIconic());
  EXPECT_TRUE(Screen().State(wnd.GetHWND())->minimized);
  // Restoring goes through the system command, as a user would do it from outside the minimised
  // window.
  wnd.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(wnd.IsIconic());
  ClickControl(wnd, L"closebtn");
  // The close is finished by messages, so they must be processed before the window is expected to
  // be gone.
  Pump();
  EXPECT_TRUE(finalSeen);
  // The C++ object is still alive on the stack; only its window has ended, and the handle is reset
  // to null.
  EXPECT_EQ(wnd.GetHWND(), nullptr);
}

TEST(WindowModal, AWindowThatHandlesCloseItselfIsNotClosedByTheKit) {
  const wchar_t* skin = L"<Window size='200,100'><HorizontalLayout><Button name='closebtn'/></HorizontalLayout></Window>";
  CTestWindow wnd(skin, L"MainWnd");
  wnd.onClick = [&wnd](TNotifyUI& msg) {
    // Returning false leaves the click to the kit's default handling; returning true, as below,
    // suppresses it.
    if (msg.pSender->GetName() != L"closebtn") return false;
    wnd.ShowWindow(false);  // the main window hides to the tray
    return true;
  };
  ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0), nullptr);
  Pump();
  ClickControl(wnd, L"closebtn");
  Pump();
  // Hidden is not destroyed: the handle stays valid, which is why the test has to destroy the
  // window itself.
  EXPECT_NE(wnd.GetHWND(), nullptr);
  EXPECT_TRUE(platform::IsWindow(wnd.GetHWND()));
  EXPECT_FALSE(wnd.IsWindowVisible());
  EXPECT_FALSE(Screen().State(wnd.GetHWND())->visible);
  wnd.DestroyWindow();
}

TEST(WindowModal, ASkinThatCannotBeBuiltMakesNoWindow) {
  // The tag is not finished, so the skin cannot be parsed. Create must then return null and leave
  // no handle behind.
  CTestWindow wnd(L"<Window><Broken", L"BadWnd");
  EXPECT_EQ(wnd.Create(nullptr, L"bad", UI_WNDSTYLE_DIALOG, 0), nullptr);
  EXPECT_EQ(wnd.GetHWND(), nullptr);
}

TEST(WindowModal, ChildWindowLivesInsideItsParentAndTakesNoFocusWhenShown) {
  CTestWindow parent(kOwnerSkin, L"ParentWnd");
  ASSERT_NE(parent.Create(nullptr, L"parent", UI_WNDSTYLE_DIALOG, 0, 200, 150, 600, 400), nullptr);
  const wchar_t* editorSkin = L"<Window><VerticalLayout bkcolor='#FF000000'><Button name='cell'/></VerticalLayout></Window>";
  CTestWindow child(editorSkin, L"ScreenWnd");
  // The position is relative to the parent's client area, here (40, 60) inside a parent at (200,
  // 150).
  ASSERT_NE(child.Create(parent.GetHWND(), L"screen", UI_WNDSTYLE_CHILD, 0, 40, 60, 320, 192), nullptr);
  Pump();
  EXPECT_EQ(Screen().GetFocus(), parent.GetHWND()) << "a child does not take the focus when it shows";
  EXPECT_EQ(Screen().State(child.GetHWND())->parent, parent.GetHWND());
  const POINT origin = child.ClientToScreen(POINT{0, 0});
  // 200 + 40 = 240 and 150 + 60 = 210; the way back takes screen x 250 to 250 - 240 = 10.
  EXPECT_EQ(origin.x, 240);
  EXPECT_EQ(origin.y, 210);
  EXPECT_EQ(child.ScreenToClient(POINT{250, 215}).x, 10);
  // Its own cursor, from a cursor picture, while the pointer is over it.
  CUICursor pen;
  pen.width = pen.height = 2;
  // One entry per pixel, so the count has to equal width × height, 2 × 2 = 4.
  pen.argb.assign(4, 0xFF000000);
  child.SetWindowCursor(&pen);
  EXPECT_EQ(Screen().State(child.GetHWND())->cursorWidth, 2);
  // Null takes the window's own cursor away again, which the screen shows as width 0.
  child.SetWindowCursor(nullptr);
  EXPECT_EQ(Screen().State(child.GetHWND())->cursorWidth, 0);
  ClickControl(child, L"cell");
  EXPECT_EQ(child.Count(L"click", L"cell"), 1);
  // The editor reloads its cursor on hover and ends a stroke when the pointer leaves.
  Screen().MouseHover(child.GetHWND(), 5, 5);
  Screen().MouseLeave(child.GetHWND());
  // The whole record is compared, so it also shows that the click before raised neither message.
  EXPECT_EQ(child.pointer, (std::vector<UINT>{WM_MOUSEHOVER, WM_MOUSELEAVE}));
  EXPECT_EQ(Screen().GetFocus(), parent.GetHWND()) << "a press in the child activates its parent";
  child.DestroyWindow();
  parent.DestroyWindow();
}

TEST(WindowModal, TopmostAndActivationFollowTheWindow) {
  CTestWindow first(kOwnerSkin, L"FirstWnd");
  CTestWindow second(kOwnerSkin, L"SecondWnd");
  ASSERT_NE(first.Create(nullptr, L"first", UI_WNDSTYLE_DIALOG, 0), nullptr);
  ASSERT_NE(second.Create(nullptr, L"second", UI_WNDSTYLE_DIALOG, WS_EX_TOOLWINDOW), nullptr);
  EXPECT_EQ(Screen().GetFocus(), second.GetHWND());
  // The two flags make the zero position and size count for nothing; only the stacking changes.
  first.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(first.IsTopmost());
  EXPECT_TRUE(Screen().State(first.GetHWND())->topmost);
  first.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(Screen().State(first.GetHWND())->topmost);
  // Creating and showing the windows has already moved the activation about, so the records are
  // emptied to hold just the effect of the click.
  first.activations.clear();
  second.activations.clear();
  Pump();
  ClickControl(first, L"owner_btn");
  EXPECT_EQ(Screen().GetFocus(), first.GetHWND());
  // Exactly one message on each side: the window that loses the activation and the one that gains
  // it.
  EXPECT_EQ(second.activations, std::vector<WPARAM>{WA_INACTIVE});
  EXPECT_EQ(first.activations, std::vector<WPARAM>{WA_ACTIVE});
  first.ShowWindow(false);
  EXPECT_NE(Screen().GetFocus(), first.GetHWND()) << "a hidden window gives the focus up";
  first.DestroyWindow();
  second.DestroyWindow();
}

TEST(WindowModal, ANoActivatePopupTakesTheFocusOnlyWhenPressedAndLosesItAgain) {
  CTestWindow main(kOwnerSkin, L"MainWnd");
  ASSERT_NE(main.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0), nullptr);
  const wchar_t* popupSkin = L"<Window size='120,80'><VerticalLayout><Button name='skin_reset'/></VerticalLayout></Window>";
  CTestWindow popup(popupSkin, L"UISkinFrame");
  // WS_VISIBLE shows the popup during creation, so the no-activate style has to take effect from
  // the start.
  ASSERT_NE(popup.Create(nullptr, L"skinframe", WS_POPUP | WS_VISIBLE,
                         WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
            nullptr);
  Pump();
  EXPECT_EQ(Screen().GetFocus(), main.GetHWND()) << "showing it does not take the focus";
  // Not even a passing focus message may have arrived, which the final focus alone would not show.
  EXPECT_TRUE(popup.focus.empty());
  ClickControl(popup, L"skin_reset");
  EXPECT_EQ(popup.Count(L"click", L"skin_reset"), 1);
  EXPECT_EQ(Screen().GetFocus(), popup.GetHWND()) << "a press does";
  ClickControl(main, L"owner_btn");
  EXPECT_EQ(Screen().GetFocus(), main.GetHWND());
  // One gain and one loss, in this order, over the popup's whole life.
  EXPECT_EQ(popup.focus, (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS})) << "so that it can close on losing it";
  popup.DestroyWindow();
  main.DestroyWindow();
}

TEST(WindowModal, SetIconShowsThePictureRegisteredForTheResourceNumber) {
  const auto path = std::filesystem::temp_directory_path() / "lomar-icon-107.png";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 48);
  // The registry takes a path, so the picture has to exist as a real file. Its 48 pixels are what
  // the icon width is compared with below.
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  // Called on the class and not on a window, and before SetIcon, which looks the number up.
  CWindowWnd::RegisterIconResource(107, CDuiString(path.wstring()));
  CTestWindow wnd(kOwnerSkin, L"MainWnd");
  ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0), nullptr);
  // Tried before the registered number, while the width is still 0, so that any change would show.
  wnd.SetIcon(999);  // not registered: nothing changes
  EXPECT_EQ(Screen().State(wnd.GetHWND())->iconWidth, 0);
  wnd.SetIcon(107);
  EXPECT_EQ(Screen().State(wnd.GetHWND())->iconWidth, 48);
  wnd.DestroyWindow();
  std::filesystem::remove(path);
}

TEST(WindowModal, MovesAndSizesMadeByTheScreenAreTheWindowsToo) {
  CTestWindow wnd(kOwnerSkin, L"MainWnd");
  ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0, 10, 20, 600, 400), nullptr);
  // The user drags the caption, then the window manager sizes and minimises the window.
  wnd.SendMessage(WM_MOVE, 0, MAKELPARAM(300, 250));
  EXPECT_EQ(wnd.GetWindowRect().left, 300);
  EXPECT_EQ(wnd.GetWindowRect().top, 250);
  EXPECT_EQ(wnd.GetWindowRect().right, 900);
  // Client and window origin coincide, so client x 5 is simply 300 + 5.
  EXPECT_EQ(wnd.ClientToScreen(POINT{5, 5}).x, 305);
  // Only the size changes: right is 300 + 640 = 940 and bottom 250 + 480 = 730.
  wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  EXPECT_EQ(wnd.GetWindowRect().right, 940);
  EXPECT_EQ(wnd.GetWindowRect().bottom, 730);
  EXPECT_EQ(wnd.GetPaintManager().GetClientSize().cx, 640) << "the paint manager follows";
  // This message carries a size of 0 × 0. Storing it would lose the size to restore, so right must
  // still be 940.
  wnd.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_TRUE(wnd.IsIconic());
  EXPECT_EQ(wnd.GetWindowRect().right, 940) << "minimising keeps the size";
  wnd.DestroyWindow();
}

namespace {

// A window whose notify map handles "click" itself, as the main window's does.
class CMainLike : public CTestWindow {
 public:
  CMainLike()
      : CTestWindow(L"<Window size='200,100'><HorizontalLayout><Button name='closebtn'/><Button name='minbtn'/>"
                    L"</HorizontalLayout></Window>",
                    L"MainWnd") {}
  // Names in the order of the clicks, so the test can check both that they arrived and that none
  // came twice.
  std::vector<std::wstring> clicked;
  void OnMainClick(TNotifyUI& msg) { clicked.push_back(msg.pSender->GetName().str()); }
  DUI_DECLARE_MESSAGE_MAP()
};

// CTestWindow is named as the base map; the entry for click in the derived map is the one that
// takes the message.
DUI_BEGIN_MESSAGE_MAP(CMainLike, CTestWindow)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnMainClick)
DUI_END_MESSAGE_MAP()

}  // namespace

TEST(WindowModal, AWindowWhoseMapTakesClickGetsNoDefaultCaptionBehaviour) {
  CMainLike wnd;
  ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0), nullptr);
  Pump();
  ClickControl(wnd, L"closebtn");
  ClickControl(wnd, L"minbtn");
  Pump();
  // closebtn and minbtn are the names that close and minimise a window by default. Here the
  // handler only records them, so any other effect would come from the kit.
  EXPECT_EQ(wnd.clicked, (std::vector<std::wstring>{L"closebtn", L"minbtn"}));
  EXPECT_TRUE(platform::IsWindow(wnd.GetHWND())) << "not closed by the kit";
  EXPECT_FALSE(wnd.IsIconic()) << "not minimised by the kit";
  wnd.DestroyWindow();
}
