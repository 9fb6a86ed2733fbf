// Layout: where nested layouts place their children by sizes, padding, inset, child padding,
// alignment, minimum and maximum sizes and floating positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

// Loads small skins at a given client size and compares the rectangles of named controls with
// figures worked out by hand. Most layouts are rows of one table, run through a single
// parameterized test that finds each control by name and checks all four edges. Separate tests
// cover what a table of rectangles can't show: switching tab pages, scaling at 144 DPI, a label
// that grows with its text, and how resource folders are resolved. Where a test changes text or
// DPI, it paints before reading positions, because that is when the layout is brought up to date.
struct Expect {
  const wchar_t* name;
  RECT rc;
};

// The size is the window's client area in pixels, and the expected rectangles are in the same
// client coordinates, not relative to the parent. A case may leave out controls it doesn't care
// about.
struct LayoutCase {
  const char* title;
  const wchar_t* skin;
  int cx;
  int cy;
  std::vector<Expect> expected;
};

// gtest has no printer for RECT that shows its edges, so failures spell them out as left, top,
// right, bottom.
std::string Show(const RECT& rc) {
  return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + "}";
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesControls) {
  const LayoutCase& c = GetParam();
  CHeadlessHost host;
  ASSERT_NE(host.Load(c.skin, nullptr, c.cx, c.cy), nullptr);
  for (const Expect& e : c.expected) {
    CControlUI* control = host.Manager().FindControl(e.name);
    ASSERT_NE(control, nullptr) << uitest::Wide2Utf8(e.name);
    // A mismatch doesn't stop the loop, so one run reports every misplaced control of the case. A
    // name that isn't found does stop it, as the pointer is used here.
    EXPECT_TRUE(EqualRect(control->GetPos(), e.rc))
        << uitest::Wide2Utf8(e.name) << " at " << Show(control->GetPos()) << ", expected " << Show(e.rc);
  }
}

// In the column, 200 - 40 - 20 leaves 140, so b and d get 70 each. In the row, b starts at 10 + 30
// + 4 + 2 = 46 and ends at 130; its right padding of 6 and the gap of 4 put c at 140. The float
// fractions pick a base inside the parent: 'moved' has 0,1,0,1 in an area reaching down to 120, so
// its base is the point (0,120), and pos 4,-14,14,-4 turns that into 4,106,14,116. 'quarter'
// covers half of 200 by half of 100.
const LayoutCase kCases[] = {
    {"column: fixed heights keep theirs, the stretching ones share the rest",
     L"<Window><VerticalLayout name='root'>"
     L"<Control name='a' height='40'/><Control name='b'/><Control name='c' height='20'/><Control name='d'/>"
     L"</VerticalLayout></Window>",
     100, 200,
     {{L"root", {0, 0, 100, 200}}, {L"a", {0, 0, 100, 40}}, {L"b", {0, 40, 100, 110}}, {L"c", {0, 110, 100, 130}},
      {L"d", {0, 130, 100, 200}}}},
    {"row: inset, child padding and a child's padding",
     L"<Window><HorizontalLayout name='root' inset='10,5,10,5' childpadding='4'>"
     L"<Control name='a' width='30'/><Control name='b' padding='2,3,6,1'/><Control name='c' width='50'/>"
     L"</HorizontalLayout></Window>",
     200, 50,
     {{L"a", {10, 5, 40, 45}}, {L"b", {46, 8, 130, 44}}, {L"c", {140, 5, 190, 45}}}},
    {"nested: a row inside a column inside a row",
     L"<Window><HorizontalLayout name='root'>"
     L"<VerticalLayout name='side' width='60' childpadding='10'>"
     L"<Control name='s1' height='20'/><HorizontalLayout name='strip' height='30'>"
     L"<Control name='x'/><Control name='y' width='20'/></HorizontalLayout></VerticalLayout>"
     L"<Control name='main'/></HorizontalLayout></Window>",
     300, 100,
     {{L"side", {0, 0, 60, 100}}, {L"s1", {0, 0, 60, 20}}, {L"strip", {0, 30, 60, 60}}, {L"x", {0, 30, 40, 60}},
      {L"y", {40, 30, 60, 60}}, {L"main", {60, 0, 300, 100}}}},
    {"floating children sit at their pos relative to the parent and leave the flow alone",
     L"<Window><VerticalLayout name='root' inset='8,8,8,8'>"
     L"<Control name='top' height='30'/>"
     L"<HorizontalLayout name='area' padding='0,10,0,0'>"
     L"<Control name='f' float='true' pos='5,6,25,16'/><Control name='fill'/></HorizontalLayout>"
     L"</VerticalLayout></Window>",
     120, 120,
     {{L"top", {8, 8, 112, 38}}, {L"area", {8, 48, 112, 112}}, {L"f", {13, 54, 33, 64}}, {L"fill", {8, 48, 112, 112}}}},
    {"a float given as four fractions follows the parent's size, moved by its pos",
     L"<Window><VerticalLayout name='root'>"
     L"<Control name='top' height='20'/>"
     L"<VerticalLayout name='area'><Control name='fill'/>"
     L"<Control name='cover' float='0,0,1,1' pos='0,0,0,0'/>"
     L"<Control name='quarter' float='0.5,0,1,0.5'/>"
     L"<Control name='moved' float='0,1,0,1' pos='4,-14,14,-4'/>"
     L"<Control name='plain' float='true' pos='1,2,3,4'/>"
     L"</VerticalLayout></VerticalLayout></Window>",
     200, 120,
     {{L"area", {0, 20, 200, 120}}, {L"cover", {0, 20, 200, 120}}, {L"quarter", {100, 20, 200, 70}},
      {L"moved", {4, 106, 14, 116}}, {L"plain", {1, 22, 3, 24}}, {L"fill", {0, 20, 200, 120}}}},
    {"a float of fewer than four fractions is no float: the control stays in the flow",
     L"<Window><HorizontalLayout name='root'>"
     L"<Control name='bad' float='0,0,1' width='10'/><Control name='rest'/>"
     L"</HorizontalLayout></Window>",
     100, 40,
     {{L"bad", {0, 0, 10, 40}}, {L"rest", {10, 0, 100, 40}}}},
    {"minimum and maximum sizes bound the share of stretching children",
     L"<Window><HorizontalLayout name='root'>"
     L"<Control name='a' maxwidth='50'/><Control name='b'/><Control name='c' minwidth='120'/>"
     L"</HorizontalLayout></Window>",
     300, 40,
     {{L"a", {0, 0, 50, 40}}, {L"b", {50, 0, 115, 40}}, {L"c", {115, 0, 300, 40}}}},
    {"children narrower than a column are aligned by childalign, shorter than a row by childvalign",
     L"<Window><VerticalLayout name='root' childalign='center'>"
     L"<Control name='a' width='40' height='20'/>"
     L"<HorizontalLayout name='row' height='40' childvalign='vcenter'><Control name='b' width='10' height='10'/>"
     L"</HorizontalLayout></VerticalLayout></Window>",
     100, 60,
     {{L"a", {30, 0, 70, 20}}, {L"row", {0, 20, 100, 60}}, {L"b", {0, 35, 10, 45}}}},
    {"hidden children take no room",
     L"<Window><VerticalLayout name='root'>"
     L"<Control name='a' height='10'/><Control name='gone' height='50' visible='false'/><Control name='b' height='10'/>"
     L"</VerticalLayout></Window>",
     50, 100,
     {{L"a", {0, 0, 50, 10}}, {L"b", {0, 10, 50, 20}}}},
    {"tab pages all get the whole inner rectangle",
     L"<Window><TabLayout name='root' inset='2,2,2,2' selectedid='1'>"
     L"<Control name='p0'/><VerticalLayout name='p1'><Control name='in1' height='10'/></VerticalLayout>"
     L"</TabLayout></Window>",
     80, 60,
     {{L"p1", {2, 2, 78, 58}}, {L"in1", {2, 2, 78, 12}}}},
};

// Each row becomes a test of its own. A failure names the row by its index, counted from 0 in
// table order. For the row with minimum and maximum sizes, the expected widths are 50, 65 and 185:
// the 130 left after a's 50 and c's 120 is halved between b and c.
INSTANTIATE_TEST_SUITE_P(Skins, LayoutTest, ::testing::ValuesIn(kCases));

TEST(TabLayoutTest, ShowsOnlyTheCurrentPage) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><TabLayout name='tabs' selectedid='1'><Control name='p0'/><Control name='p1'/>"
                      L"<Control name='p2'/></TabLayout></Window>",
                      nullptr, 50, 50),
            nullptr);
  // The cast is unchecked, so the name must belong to a TabLayout in the skin above.
  auto* tabs = static_cast<CTabLayoutUI*>(host.Manager().FindControl(L"tabs"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetCurSel(), 1);
  const struct {
    int select;
    bool ok;
    // Indexes 3 and -1 lie just outside the three pages: the call must report failure and leave
    // page 0 in front.
    int current;
  } steps[] = {{2, true, 2}, {0, true, 0}, {3, false, 0}, {-1, false, 0}};
  for (const auto& s : steps) {
    EXPECT_EQ(tabs->SelectItem(s.select), s.ok) << s.select;
    EXPECT_EQ(tabs->GetCurSel(), s.current);
    // Checks all the pages, so one left visible after a switch is caught too.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs->GetItemAt(i)->IsVisible(), i == s.current) << i;
  }
  // A page put in front of the current one leaves the same page current.
  auto* front = new CControlUI;
  // The steps end on p0 at index 0. Inserting before it moves p0 to 1, and the current index has
  // to follow the page instead of staying at 0. Removing the new page takes it back to 0.
  ASSERT_TRUE(tabs->AddAt(front, 0));
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_EQ(tabs->GetItemAt(1)->GetName(), CDuiString(L"p0"));
  ASSERT_TRUE(tabs->RemoveAt(0));
  EXPECT_EQ(tabs->GetCurSel(), 0);
}

TEST(LayoutDpiTest, Dpi144ScalesSizesByOneAndAHalf) {
  CHeadlessHost host;
  // No client size is passed, so it comes from the window's size attribute, which the DPI scales
  // as well.
  ASSERT_NE(host.Load(L"<Window size='200,100'><HorizontalLayout name='root' inset='4,4,4,4' childpadding='8'>"
                      L"<Control name='a' width='40'/><Control name='b' padding='2,0,0,0'/></HorizontalLayout></Window>"),
            nullptr);
  host.Manager().SetDPI(144);
  host.Manager().Paint();
  EXPECT_EQ(host.Manager().GetClientSize().cx, 300);
  EXPECT_EQ(host.Manager().GetClientSize().cy, 150);
  // Every length is multiplied by 1.5: inset 4 becomes 6 and width 40 becomes 60, so a spans
  // 6..66. The gap of 8 becomes 12 and the padding of 2 becomes 3, so b starts at 66 + 12 + 3 = 81
  // and ends at 300 - 6 = 294.
  const Expect expected[] = {{L"a", {6, 6, 66, 144}}, {L"b", {81, 6, 294, 144}}};
  for (const Expect& e : expected) {
    const RECT& rc = host.Manager().FindControl(e.name)->GetPos();
    EXPECT_TRUE(EqualRect(rc, e.rc)) << uitest::Wide2Utf8(e.name) << " at " << Show(rc);
  }
  EXPECT_EQ(host.Manager().GetDPI(), 144);
}

}  // namespace

namespace {

TEST(LayoutAutoWidthTest, ALabelThatFollowsItsTextPushesItsNeighbours) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><Font name='DejaVu Sans' size='14' default='true'/><HorizontalLayout>"
                      L"<Label name='l' text='Short' autocalcwidth='true' textpadding='4,0,6,0'/><Control name='next'/>"
                      L"</HorizontalLayout></Window>",
                      nullptr, 400, 30),
            nullptr);
  CControlUI* label = host.Manager().FindControl(L"l");
  CControlUI* next = host.Manager().FindControl(L"next");
  // The 10 is the label's left and right text padding, 4 + 6. The text is measured instead of
  // written as a number because its width depends on the installed font. Font -1 means the default
  // one.
  const int shortWidth = CRenderEngine::GetTextSize(&host.Manager(), L"Short", -1, DT_SINGLELINE).cx + 10;
  EXPECT_EQ(label->GetWidth(), shortWidth);
  EXPECT_EQ(next->GetPos().left, shortWidth);
  label->SetText(L"A much longer text");
  host.Driver().Paint();
  const int longWidth = CRenderEngine::GetTextSize(&host.Manager(), L"A much longer text", -1, DT_SINGLELINE).cx + 10;
  // Guards the two checks below: with equal widths they would pass even if the label had not
  // grown.
  EXPECT_GT(longWidth, shortWidth);
  EXPECT_EQ(label->GetWidth(), longWidth);
  EXPECT_EQ(next->GetPos().left, longWidth);
}

TEST(ResourcePathTest, RelativeSkinFoldersAreInsideTheProgramFolder) {
  // Both paths are static and shared by the whole process, so they are put back at the end for the
  // tests that run later. The checks in between are non-fatal, so a mismatch doesn't skip the
  // restoring.
  const CDuiString savedInstance = CPaintManagerUI::GetInstancePath();
  const CDuiString savedResource = CPaintManagerUI::GetResourcePath();
  CPaintManagerUI::SetInstancePath(L"/opt/lomar");
  EXPECT_EQ(CPaintManagerUI::GetInstancePath(), CDuiString(L"/opt/lomar/"));
  const struct {
    const wchar_t* given;
    // A backslash is turned into a slash, a missing last slash is added, and an absolute path is
    // kept apart from the program folder.
    const wchar_t* resolved;
  } cases[] = {{L"skin\\", L"/opt/lomar/skin/"}, {L"skin", L"/opt/lomar/skin/"}, {L"/srv/skins", L"/srv/skins/"}};
  for (const auto& c : cases) {
    CPaintManagerUI::SetResourcePath(c.given);
    EXPECT_EQ(CPaintManagerUI::GetResourcePath(), CDuiString(c.resolved));
  }
  CPaintManagerUI::SetInstancePath(savedInstance);
  CPaintManagerUI::SetResourcePath(savedResource);
}

}  // namespace
