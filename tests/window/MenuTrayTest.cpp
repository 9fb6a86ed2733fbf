// Popup menus and the tray icon, with the main window as their owner.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "WindowTestUtil.h"
#include "platform/RecordingTray.h"
#include "platform/Text.h"
#include "uikit/UICursor.h"
#include "uikit/UIMenu.h"
#include "uikit/UIMenuElement.h"
#include "uikit/UIMenuList.h"
#include "uikit/UITrayIcon.h"

using namespace DuiLib;
using namespace wintest;

namespace {

const wchar_t* kMainSkin =
    L"<Window size='500,400'><VerticalLayout><Button name='main_btn' height='40'/><Control/></VerticalLayout></Window>";

// The tests find items by these names. left_click is nested in more, so it belongs to the sub-menu
// and adds no row to the first menu, which has five.
const wchar_t* kMenuXml =
    L"<Window><Menu name='menu' width='160' bkcolor='#FFFFFFFF'>"
    L"<MenuElement name='about_menu' text='About' userdata='a-data' height='30'/>"
    L"<MenuElement name='setwnd_menu' text='Settings' userdata='s-data' height='30'/>"
    L"<MenuElement name='sync' text='Sync' checkitem='true' height='30'/>"
    L"<MenuElement name='more' text='More' height='30'>"
    L"<MenuElement name='left_click' text='Left click' userdata='inner' height='30'/>"
    L"</MenuElement>"
    L"<MenuElement name='exit' text='Exit' height='30'/>"
    L"</Menu></Window>";

// Holds copies of a menu command's fields, because the command itself is deleted as soon as it has
// been read.
struct Click {
  std::wstring name;
  std::wstring userData;
  std::wstring text;
  bool checked;
};

// Gives each test a main window that owns the menus and collects in m_clicks what they report. A
// test that expects no report checks that the list is empty.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_main.onMessage = [this](UINT msg, WPARAM wParam, LPARAM) {
      // The message carries a pointer to the command in wParam, so a zero there has nothing to
      // read.
      if (msg != WM_MENUCLICK || wParam == 0) return;
      auto* cmd = reinterpret_cast<MenuCmd*>(wParam);
      // The strings are copied before the delete in the next statement. The receiver of the
      // message has to free the command, exactly once.
      m_clicks.push_back({cmd->szName, cmd->szUserData, cmd->szText, cmd->bChecked != FALSE});
      CMenuWnd::DeleteMenuCmd(cmd);
    };
    ASSERT_NE(m_main.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0, 0, 0, 500, 400), nullptr);
    Pump();
  }
  // Menus left open by a test are closed while their owner still exists, since they were opened
  // with its paint manager.
  void TearDown() override {
    CMenuWnd::DestroyMenu();
    m_main.DestroyWindow();
  }
  // Clicks the menu item of that name in whichever open menu shows it.
  void ClickItem(CMenuWnd& menu, const wchar_t* name) {
    // Pending layout work is done first, as the item's rectangle is read right after. For
    // setwnd_menu, the second row of 30 in a menu 160 wide, the middle is (80, 45) in the menu's
    // client area. The second pump delivers the click and what follows from it, so by the return
    // the menu may be closed and the item must not be used again.
    Pump();
    CControlUI* item = menu.GetPaintManager().FindControl(name);
    ASSERT_NE(item, nullptr) << "no item " << platform::WideToUtf8(name);
    const RECT r = item->GetPos();
    Screen().Click(menu.GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pump();
  }

  CTestWindow m_main{kMainSkin, L"MainWnd"};
  std::vector<Click> m_clicks;
};

}  // namespace

TEST_F(MenuTest, AClickedItemReachesTheOwnerAs1145AndTheMenuCloses) {
  auto menu = std::make_unique<CMenuWnd>();
  menu->Init(nullptr, kMenuXml, POINT{100, 120}, &m_main.GetPaintManager(), nullptr,
             eMenuAlignment_Left | eMenuAlignment_Top);
  // The handle is kept because the checks after the click ask about a window that is closed by
  // then.
  const HWND hMenu = menu->GetHWND();
  ASSERT_NE(hMenu, nullptr);
  EXPECT_TRUE(CMenuWnd::IsMenuWindow(hMenu));
  EXPECT_EQ(Screen().GetFocus(), hMenu);
  ClickItem(*menu, L"setwnd_menu");
  ASSERT_EQ(m_clicks.size(), 1u);
  EXPECT_EQ(m_clicks[0].name, L"setwnd_menu");
  EXPECT_EQ(m_clicks[0].userData, L"s-data");
  EXPECT_EQ(m_clicks[0].text, L"Settings");
  EXPECT_FALSE(m_clicks[0].checked);
  EXPECT_FALSE(platform::IsWindow(hMenu)) << "the menu closed";
  EXPECT_FALSE(CMenuWnd::IsMenuWindow(hMenu));
}

// The flags name the side of the menu that lies at the point. With Right the menu's right edge is
// at x = 600, so its left is 600 - 160 = 440; with Bottom its top is 500 - 150 = 350.
TEST_F(MenuTest, AlignmentFlagsPutTheMenuOnTheirSideOfThePoint) {
  struct Case {
    DWORD alignment;
    LONG left;
    LONG top;
  };
  // 160 wide (the Menu's width), 150 high (five items of 30).
  const Case cases[] = {
      {eMenuAlignment_Left | eMenuAlignment_Top, 600, 500},        // 6: right of and below the point
      {eMenuAlignment_Right | eMenuAlignment_Top, 440, 500},       // 12
      {eMenuAlignment_Left | eMenuAlignment_Bottom, 600, 350},     // 18
      {eMenuAlignment_Right | eMenuAlignment_Bottom, 440, 350},    // 24
  };
  for (const auto& c : cases) {
    // A new menu for each case, gone at the end of the turn, so no case meets a menu of the one
    // before.
    CMenuWnd menu;
    menu.Init(nullptr, kMenuXml, POINT{600, 500}, &m_main.GetPaintManager(), nullptr, c.alignment);
    const RECT r = menu.GetWindowRect();
    EXPECT_EQ(r.right - r.left, 160) << c.alignment;
    EXPECT_EQ(r.bottom - r.top, 150) << c.alignment;
    EXPECT_EQ(r.left, c.left) << c.alignment;
    EXPECT_EQ(r.top, c.top) << c.alignment;
  }
  // A point at the screen's corner keeps the menu on the screen (work area 1920 x 1040).
  CMenuWnd menu;
  // Unmoved, the menu would reach 1910 + 160 = 2070 and 1030 + 150 = 1180. It is pushed back until
  // its edges meet 1920 and 1040, which puts its corner at (1760, 890).
  menu.Init(nullptr, kMenuXml, POINT{1910, 1030}, &m_main.GetPaintManager(), nullptr, 6);
  EXPECT_EQ(menu.GetWindowRect().right, 1920);
  EXPECT_EQ(menu.GetWindowRect().bottom, 1040);
}

TEST_F(MenuTest, NestedItemsOpenASubMenuWhoseItemIsReported) {
  CMenuWnd menu;
  menu.Init(nullptr, kMenuXml, POINT{50, 50}, &m_main.GetPaintManager());
  ClickItem(menu, L"more");
  EXPECT_TRUE(m_clicks.empty()) << "an item with sub-items only opens them";
  // The test has no variable for the sub-menu, which the menu opens by itself; it is found through
  // the focus it takes.
  const HWND sub = Screen().GetFocus();
  ASSERT_TRUE(CMenuWnd::IsMenuWindow(sub));
  ASSERT_NE(sub, menu.GetHWND());
  EXPECT_TRUE(platform::IsWindow(menu.GetHWND())) << "the first menu stays while its sub-menu opens";
  // The cast relies on the IsMenuWindow check above, which has shown the handle to be a menu.
  auto* subMenu = static_cast<CMenuWnd*>(CWindowWnd::FromHandle(sub));
  ASSERT_NE(subMenu, nullptr);
  EXPECT_EQ(subMenu->GetWindowRect().left, menu.GetWindowRect().right) << "beside its item";
  ClickItem(*subMenu, L"left_click");
  ASSERT_EQ(m_clicks.size(), 1u);
  EXPECT_EQ(m_clicks[0].name, L"left_click");
  EXPECT_EQ(m_clicks[0].userData, L"inner");
  // A choice in the sub-menu closes the whole chain, not only the window that was clicked.
  EXPECT_FALSE(platform::IsWindow(sub));
  EXPECT_FALSE(platform::IsWindow(menu.GetHWND()));
}

TEST_F(MenuTest, CheckItemsTurnOverAndTheCheckMapKeepsThem) {
  // Declared outside the block because both menus are given its address, and it must outlive them.
  MenuCheckInfo checks;
  {
    // This menu is gone at the end of the block, so the next one can know the state only from the
    // map.
    CMenuWnd menu;
    menu.Init(nullptr, kMenuXml, POINT{50, 50}, &m_main.GetPaintManager(), &checks);
    ClickItem(menu, L"sync");
  }
  ASSERT_EQ(m_clicks.size(), 1u);
  EXPECT_TRUE(m_clicks[0].checked);
  EXPECT_TRUE(checks[CDuiString(L"sync")]);
  CMenuWnd again;
  again.Init(nullptr, kMenuXml, POINT{50, 50}, &m_main.GetPaintManager(), &checks);
  ClickItem(again, L"sync");
  ASSERT_EQ(m_clicks.size(), 2u);
  // The second menu starts from the stored true and turns it to false. Had it started unchecked,
  // this click would report true again.
  EXPECT_FALSE(m_clicks[1].checked);
}

TEST_F(MenuTest, MenuClosesWhenTheFocusGoesElsewhereAndDestroyMenuClosesAll) {
  CMenuWnd menu;
  menu.Init(nullptr, kMenuXml, POINT{50, 50}, &m_main.GetPaintManager());
  // The click moves the focus to the main window, which closes the menu without a choice: m_clicks
  // stays empty, yet the button still gets its click.
  ClickControl(m_main, L"main_btn");
  Pump();
  EXPECT_FALSE(platform::IsWindow(menu.GetHWND()));
  EXPECT_TRUE(m_clicks.empty());
  EXPECT_EQ(m_main.Count(L"click", L"main_btn"), 1) << "the click reached the main window";

  CMenuWnd second;
  second.Init(nullptr, kMenuXml, POINT{50, 50}, &m_main.GetPaintManager());
  ASSERT_TRUE(platform::IsWindow(second.GetHWND()));
  CMenuWnd::DestroyMenu();
  EXPECT_FALSE(platform::IsWindow(second.GetHWND()));
}

// The window hands back the picture it shows; a tray made from it shows what a tray reading the
// icon file shows. A number without a picture hands back nothing.
TEST(TrayIcon, TheWindowsPictureIsTheOneTheIconFileGives) {
  // The process id in the name keeps test runs at the same time from writing to one file.
  const auto path = std::filesystem::temp_directory_path() / ("lomar-tray-icon-" + std::to_string(getpid()) + ".png");
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 24);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 0.9, 0.2, 0.1, 0.6);  // part-transparent: straight alpha differs from cairo's
  cairo_rectangle(cr, 4, 2, 20, 12);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  // Has to come before SetIcon and CreateTrayIcon, which ask for the picture by this number.
  CWindowWnd::RegisterIconResource(108, CDuiString(path.wstring()));
  // Plain pointers to trays that the CTrayIcon objects own; they may be used only inside the block
  // below, while those objects live.
  std::vector<platform::CRecordingTray*> trays;
  CTrayIcon::SetTrayFactory([&trays] {
    auto t = std::make_unique<platform::CRecordingTray>(true);
    trays.push_back(t.get());
    return t;
  });
  CTestWindow wnd(kMainSkin, L"MainWnd");
  ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0), nullptr);
  CUICursor shown;
  wnd.SetIcon(108, &shown);
  ASSERT_EQ(shown.width, 40);
  ASSERT_EQ(shown.height, 24);
  {
    // One icon is given just the number, the other the window's picture too. fromFile is made
    // first, so trays[0] is its tray and trays[1] that of fromPicture.
    CTrayIcon fromFile;
    fromFile.CreateTrayIcon(wnd.GetHWND(), 108, L"tip");
    CTrayIcon fromPicture;
    fromPicture.CreateTrayIcon(wnd.GetHWND(), 108, shown, L"tip");
    ASSERT_EQ(trays.size(), 2u);
    EXPECT_TRUE(fromPicture.HasTray());
    EXPECT_EQ(fromPicture.GetCallbackMessage(), UIMSG_TRAYICON);
    const platform::TrayIconImage& a = trays[0]->Icon();
    const platform::TrayIconImage& b = trays[1]->Icon();
    EXPECT_FALSE(b.Empty());
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_TRUE(a.argb == b.argb);
    // Row 5, column 10 is index 5 * 40 + 10 = 210, inside the rectangle, which covers columns 4 to
    // 23 and rows 2 to 13. Its top byte is the alpha, 0.6 * 255 = 153. Index 0 lies outside the
    // rectangle and is fully transparent.
    EXPECT_EQ(b.argb[static_cast<std::size_t>(5 * 40 + 10)] >> 24, 153u) << "the drawn part, straight alpha";
    EXPECT_EQ(b.argb[0], 0u);
  }
  // Starts as a copy of the filled picture, so the empty result shows that SetIcon cleared it.
  CUICursor none = shown;
  wnd.SetIcon(999, &none);
  EXPECT_EQ(none.width, 0);
  EXPECT_TRUE(none.argb.empty());
  // The factory is shared by all tray icons and refers to the local trays, so it is taken out
  // before that list goes out of scope.
  CTrayIcon::SetTrayFactory(nullptr);
  wnd.DestroyWindow();
  std::filesystem::remove(path);
}

TEST(TrayIcon, ClicksBecomeTheTrayMessageOfTheWindow) {
  platform::CRecordingTray* tray = nullptr;
  CTrayIcon::SetTrayFactory([&tray] {
    auto t = std::make_unique<platform::CRecordingTray>(true);
    tray = t.get();
    return t;
  });
  CTestWindow wnd(kMainSkin, L"MainWnd");
  ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0), nullptr);
  {
    CTrayIcon icon;
    icon.CreateTrayIcon(wnd.GetHWND(), 107, L"LOMAR TZ40 PRO", 0);
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(icon.HasTray());
    EXPECT_EQ(tray->Tip(), L"LOMAR TZ40 PRO");
    EXPECT_EQ(icon.GetCallbackMessage(), 1025u);
    tray->Click(platform::TrayButton::Left);
    tray->Click(platform::TrayButton::Right);
    Pump();
    // Two clicks, each a press and a release, make four messages. The pump is needed before the
    // count, as they reach the window through its queue.
    ASSERT_EQ(wnd.messages.size(), 4u);
    const LPARAM expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    // In each message the sender is the callback number as text, 1025 (WM_USER + 1), wParam is the
    // icon's number and lParam the mouse message.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(wnd.messages[i].sender, L"1025");
      EXPECT_EQ(wnd.messages[i].wParam, 107u);
      EXPECT_EQ(wnd.messages[i].lParam, expected[i]);
    }
    icon.DeleteTrayIcon();
    // The recorder is still read after the removal, so these checks must stay inside the block
    // where icon lives.
    EXPECT_FALSE(tray->IsShown());
    EXPECT_EQ(tray->RemoveCount(), 1);
  }
  // With false the recording tray plays a desktop that has no place for tray icons; HasTray then
  // has to say so.
  CTrayIcon::SetTrayFactory([] { return std::make_unique<platform::CRecordingTray>(false); });
  CTrayIcon noHost;
  noHost.CreateTrayIcon(wnd.GetHWND(), 107, L"tip");
  EXPECT_FALSE(noHost.HasTray()) << "without a tray the program minimises instead";
  CTrayIcon::SetTrayFactory(nullptr);
  wnd.DestroyWindow();
}
