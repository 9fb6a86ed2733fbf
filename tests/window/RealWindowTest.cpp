// The kit on a real display: an X server (Xvfb) started by the test, a skinned window on the SDL
// screen, a click made of real X events (xdotool), and a screenshot of the screen for a person
// to look at (artifacts/real-window.png in the build tree).
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "../support/SdlScreenLoop.h"
#include "../support/XvfbServer.h"
#include "WindowTestUtil.h"
#include "uikit/SdlScreen.h"
#include "uikit/UICombo.h"
#include "uikit/UIMenu.h"
#include "uikit/UILabel.h"

using namespace DuiLib;
using namespace wintest;

namespace {

// The title has no bkcolor of its own, so the layout's colour shows through it; the screenshot
// check reads a pixel there, left of where the text begins (16).
const wchar_t* kSkin =
    L"<Window size='360,200'><VerticalLayout bkcolor='#FF1E2A38'>"
    L"<Label name='title' text='LOMAR TZ40 PRO \u952E\u76D8' textcolor='#FFFFFFFF' height='50' padding='16,0,0,0'/>"
    L"<Button name='hello_btn' text='Click me' textcolor='#FFFFFFFF' bkcolor='#FF2D7FF9' height='60' width='200'"
    L" padding='80,10,0,0'/>"
    L"<Label name='status' text='waiting' textcolor='#FFFFFFFF' height='40' padding='16,10,0,0'/>"
    L"</VerticalLayout></Window>";

// The base class brings the server, the screen and RunUntil. RunTool holds only when the program
// ends with exit code 0.
class RealWindow : public testsupport::CRealScreenTest {
 protected:
  bool RunTool(const std::vector<std::string>& argv) { return testsupport::RunToolInLoop(m_screen, argv) == 0; }
};

// The colour of one pixel of a PNG file, 0xAARRGGBB.
std::uint32_t PngPixel(const std::string& path, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Stays 0 when the file cannot be read or the point lies past the right or bottom edge; x and y
  // must not be negative.
  std::uint32_t px = 0;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(s) &&
      y < cairo_image_surface_get_height(s)) {
    // Cairo gives the stride in bytes and may pad rows, so the offset is added to the byte pointer
    // before the cast to pixels.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    px = row[x];
  }
  // On failure cairo returns an error surface and not null, so the destroy is right on both paths.
  cairo_surface_destroy(s);
  return px;
}

}  // namespace

TEST_F(RealWindow, ARealClickOnAButtonReachesTheWindowAndTheScreenShowsIt) {
  CTestWindow wnd(kSkin, L"RealTestWnd");
  wnd.onClick = [&wnd](TNotifyUI& msg) {
    if (msg.pSender->GetName() != L"hello_btn") return false;
    wnd.GetPaintManager().FindControl(L"status")->SetText(L"clicked \u2713");
    return true;
  };
  ASSERT_NE(wnd.Create(nullptr, L"LOMAR TZ40 PRO", UI_WNDSTYLE_DIALOG, 0, 120, 100, 360, 200), nullptr);
  // Until the layout has run the button has no position, and the centre taken below would be
  // wrong.
  ASSERT_TRUE(RunUntil([&] { return wnd.GetPaintManager().FindControl(L"hello_btn")->GetPos().right > 0; }));
  EXPECT_EQ(m_screen.Backend().GetTitle(wnd.GetHWND()), L"LOMAR TZ40 PRO");

  // Controls are placed in client coordinates while xdotool moves the pointer in screen
  // coordinates, hence the conversion.
  const POINT button = wnd.ClientToScreen(CenterOf(wnd, L"hello_btn"));
  ASSERT_TRUE(RunTool({"xdotool", "mousemove", std::to_string(button.x), std::to_string(button.y), "click", "1"}));
  ASSERT_TRUE(RunUntil([&] { return wnd.Count(L"click", L"hello_btn") == 1; }));
  // The click changes the status text, so the screenshot has to wait for the repaint that follows.
  ASSERT_TRUE(RunUntil([&] { return !wnd.GetPaintManager().IsPaintPending(); }));
  // One more turn so that the repaint reaches the X server before the screenshot.
  platform::PumpPendingMessages();
  m_screen.Backend().Wait(50);

  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "real-window.png").string();
  // An old picture is removed first; the exists check then proves that this run wrote one.
  std::filesystem::remove(shot);
  // The picture is of the root window, so a pixel's place in the file is its place on the screen.
  ASSERT_TRUE(RunTool({"import", "-display", s_server->Display(), "-window", "root", shot}));
  ASSERT_TRUE(std::filesystem::exists(shot));
  // The screen shows the window's background and the button's colour where the kit drew them.
  EXPECT_EQ(PngPixel(shot, 120 + 5, 100 + 45) & 0xFFFFFF, 0x1E2A38u);
  // The button is 200 wide, so 90 left of its centre is 10 inside its left edge, clear of the
  // short text in the middle. The mask drops the alpha byte.
  EXPECT_EQ(PngPixel(shot, button.x - 90, button.y) & 0xFFFFFF, 0x2D7FF9u);
  // The window's corner is at (120, 100), so (20, 20) lies above and left of it.
  EXPECT_NE(PngPixel(shot, 20, 20) & 0xFFFFFF, 0x1E2A38u) << "outside the window";
  wnd.DestroyWindow();
}

TEST_F(RealWindow, AModalBoxOnTheRealScreenReturnsWhatTheUserChoseAndLocksItsOwner) {
  const wchar_t* ownerSkin =
      L"<Window size='500,300'><VerticalLayout bkcolor='#FF303030'><Button name='owner_btn' height='60'"
      L" bkcolor='#FF505050' text='owner'/><Control/></VerticalLayout></Window>";
  const wchar_t* boxSkin =
      L"<Window size='240,120'><VerticalLayout bkcolor='#FFEEEEEE'><Label name='MessageText' text='Delete?'/>"
      L"<HorizontalLayout height='40'><Button name='confirm_btn' text='OK' bkcolor='#FF2D7FF9'/>"
      L"<Button name='cancel_btn' text='Cancel' bkcolor='#FFCCCCCC'/></HorizontalLayout></VerticalLayout></Window>";
  CTestWindow owner(ownerSkin, L"OwnerWnd");
  ASSERT_NE(owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 50, 50, 500, 300), nullptr);
  auto* box = new CTestWindow(boxSkin, L"MsgWnd");
  // The box frees itself when its window ends. It is therefore created with new, and the test does
  // not touch it after ShowModal returns.
  box->deleteOnFinal = true;
  // The number given to Close is what ShowModal returns: 1 for OK, 0 for Cancel.
  box->onClick = [box](TNotifyUI& msg) {
    if (msg.pSender->GetName() == L"confirm_btn") box->Close(1);
    if (msg.pSender->GetName() == L"cancel_btn") box->Close(0);
    return true;
  };
  ASSERT_NE(box->Create(owner.GetHWND(), L"msgwnd", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 240, 120), nullptr);
  // Moves the box, so the screen point of its confirm button may be worked out only after this.
  box->CenterWindow();
  ASSERT_TRUE(RunUntil([&] {
    return owner.GetPaintManager().FindControl(L"owner_btn")->GetPos().right > 0 &&
           box->GetPaintManager().FindControl(L"confirm_btn")->GetPos().right > 0;
  }));
  const POINT ownerBtn = owner.ClientToScreen(CenterOf(owner, L"owner_btn"));
  const POINT confirm = box->ClientToScreen(CenterOf(*box, L"confirm_btn"));
  // The user first clicks the owner (which must not react), then confirms, while the box runs.
  testsupport::CChildProcess user;
  // ShowModal does not return until the box closes, so the clicks have to come from a process
  // started before it. The second click follows 0.1 seconds after the first and ends the box.
  ASSERT_TRUE(user.Start({"xdotool", "mousemove", std::to_string(ownerBtn.x), std::to_string(ownerBtn.y), "click",
                          "1", "sleep", "0.1", "mousemove", std::to_string(confirm.x), std::to_string(confirm.y),
                          "click", "1"}));
  const UINT result = box->ShowModal();
  int code = -1;
  // The loop runs on until the tool has ended, so that its exit code can be checked.
  ASSERT_TRUE(RunUntil([&] { return user.TryWait(&code); }));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(result, 1u);
  EXPECT_EQ(owner.Count(L"click", L"owner_btn"), 0) << "the owner took no input while the box was up";
  // The lock on the owner must be lifted again once the box is gone.
  EXPECT_TRUE(owner.IsWindowEnabled());
  owner.DestroyWindow();
}

TEST_F(RealWindow, AComboDropListIsAPopupOnTheRealScreen) {
  const wchar_t* skin =
      L"<Window size='300,260'><VerticalLayout bkcolor='#FF1E2A38'>"
      L"<Combo name='combo' height='28' width='200' bkcolor='#FFFFFFFF' padding='20,20,0,0'>"
      L"<ListLabelElement text='60 Hz'/><ListLabelElement text='125 Hz'/><ListLabelElement text='1000 Hz'/>"
      L"</Combo><Control/></VerticalLayout></Window>";
  CTestWindow wnd(skin, L"ComboWnd");
  ASSERT_NE(wnd.Create(nullptr, L"combo", UI_WNDSTYLE_DIALOG, 0, 300, 200, 300, 260), nullptr);
  auto* combo = static_cast<CComboUI*>(wnd.GetPaintManager().FindControl(L"combo"));
  ASSERT_TRUE(RunUntil([&] { return combo->GetPos().right > 0; }));
  const POINT box = wnd.ClientToScreen(CenterOf(wnd, L"combo"));
  ASSERT_TRUE(RunTool({"xdotool", "mousemove", std::to_string(box.x), std::to_string(box.y), "click", "1"}));
  ASSERT_TRUE(RunUntil([&] { return combo->IsDropped(); }));
  // Index 2 is the third row, "1000 Hz", which the checks at the end expect as selection and text.
  CControlUI* row = combo->GetItemAt(2);
  ASSERT_TRUE(RunUntil([&] { return row->GetPos().bottom > 0; }));
  // The list opens right under the box, on top of everything.
  auto* drop = CWindowWnd::FromHandle(m_screen.GetFocus());
  // The list is a window of its own that the combo creates; it is found through the focus and must
  // exist before its rectangle is read.
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetWindowRect().top, wnd.ClientToScreen(POINT{0, combo->GetPos().bottom}).y);
  // A picture of the open list for a person to look at.
  ASSERT_TRUE(m_screen.Backend().IsVisible(drop->GetHWND()));
  // Gives the drawn list time to reach the X server before the picture is taken.
  platform::PumpPendingMessages();
  m_screen.Backend().Wait(50);
  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(RunTool({"import", "-display", s_server->Display(), "-window", "root", (dir / "real-combo.png").string()}));
  const RECT r = row->GetPos();
  // The row's rectangle is relative to the list's window, so drop converts it and not wnd.
  const POINT pick = drop->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  ASSERT_TRUE(RunTool({"xdotool", "mousemove", std::to_string(pick.x), std::to_string(pick.y), "click", "1"}));
  // The choice closes the list; from here on only the combo and the main window are asked, not
  // drop or row.
  ASSERT_TRUE(RunUntil([&] { return !combo->IsDropped(); }));
  EXPECT_EQ(combo->GetCurSel(), 2);
  EXPECT_EQ(combo->GetText(), CDuiString(L"1000 Hz"));
  EXPECT_EQ(wnd.Count(L"itemselect", L"combo"), 1);
  wnd.DestroyWindow();
}

TEST_F(RealWindow, APopupMenuOnTheRealScreenReportsTheClickedItem) {
  const wchar_t* mainSkin = L"<Window size='400,300'><VerticalLayout bkcolor='#FF1E2A38'/></Window>";
  const wchar_t* menuXml =
      L"<Window><Menu width='180' bkcolor='#FFFFFFFF' inset='1,1,1,1' bordercolor='#FF888888' bordersize='1'"
      L" itemhotbkcolor='#FFD8E8FF'>"
      L"<MenuElement name='about_menu' text='About' userdata='1'/>"
      L"<MenuElement name='setwnd_menu' text='\u8BBE\u7F6E' userdata='2'/>"
      L"<MenuElement name='exit' text='Exit' userdata='3'/></Menu></Window>";
  std::vector<std::wstring> clicked;
  CTestWindow wnd(mainSkin, L"MainWnd");
  wnd.onMessage = [&clicked](UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_MENUCLICK || wParam == 0) return;
    // As the receiver, the handler has to free the command, and it joins name and user data into a
    // string of its own before doing so.
    auto* cmd = reinterpret_cast<MenuCmd*>(wParam);
    clicked.push_back(std::wstring(cmd->szName) + L"/" + cmd->szUserData);
    CMenuWnd::DeleteMenuCmd(cmd);
  };
  ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0, 100, 100, 400, 300), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !wnd.GetPaintManager().IsPaintPending(); }));
  CMenuWnd menu;
  menu.Init(nullptr, menuXml, POINT{200, 150}, &wnd.GetPaintManager(), nullptr, eMenuAlignment_Left | eMenuAlignment_Top);
  ASSERT_NE(menu.GetHWND(), nullptr);
  CControlUI* item = menu.GetPaintManager().FindControl(L"setwnd_menu");
  // The item's rectangle is used for the pointer, so the menu's layout must have run.
  ASSERT_TRUE(RunUntil([&] { return item->GetPos().bottom > 0; }));
  const RECT r = item->GetPos();
  const POINT at = menu.ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  // The pointer first only moves onto the item, so that the picture shows it in its hot colour
  // while the menu is still open. The click at the same place comes after the screenshot, as it
  // closes the menu.
  ASSERT_TRUE(RunTool({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y)}));
  ASSERT_TRUE(RunUntil([&] { return !menu.GetPaintManager().IsPaintPending(); }));
  platform::PumpPendingMessages();
  m_screen.Backend().Wait(50);
  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(RunTool({"import", "-display", s_server->Display(), "-window", "root", (dir / "real-menu.png").string()}));
  ASSERT_TRUE(RunTool({"xdotool", "click", "1"}));
  // The report and the closing may come in different turns of the loop, so both are waited for
  // together.
  ASSERT_TRUE(RunUntil([&] { return clicked.size() == 1 && !platform::IsWindow(menu.GetHWND()); }));
  // The second item was clicked: its name, a slash and its user data 2.
  EXPECT_EQ(clicked[0], L"setwnd_menu/2");
  wnd.DestroyWindow();
}
