// An option bound to a tab layout brings its page to the front when it becomes selected, from a
// click or from code, and leaves the layout alone when its binding names nothing there.
#include <gtest/gtest.h>

#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

// Loads three options of one group beside a three-page tab layout and checks which page is in
// front after selections. Option a is bound to page 2 of the layout, b has no binding, and c names
// a layout that doesn't exist. The helpers look controls up by name on every call, so the tests
// keep no pointers.
const wchar_t* const kSkin =
    L"<Window><VerticalLayout name='root'>"
    L"<HorizontalLayout height='20'>"
    L"<Option name='a' group='g' width='40' bindtablayoutname='pages' bindtabindex='2'/>"
    L"<Option name='b' group='g' width='40'/>"
    L"<Option name='c' group='g' width='40' bindtablayoutname='missing' bindtabindex='1'/>"
    L"</HorizontalLayout>"
    L"<TabLayout name='pages'><Control name='p0'/><Control name='p1'/><Control name='p2'/></TabLayout>"
    L"</VerticalLayout></Window>";

class OptionTabBindTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(m_host.Load(kSkin, nullptr, 200, 100), nullptr); }
  // The cast is unchecked: the name has to be that of an Option in the skin.
  COptionUI* Option(const wchar_t* name) { return static_cast<COptionUI*>(m_host.Manager().FindControl(name)); }
  CTabLayoutUI* Pages() { return static_cast<CTabLayoutUI*>(m_host.Manager().FindControl(L"pages")); }
  CHeadlessHost m_host;
};

TEST_F(OptionTabBindTest, AttributesAreKept) {
  EXPECT_STREQ(Option(L"a")->GetBindTabLayoutName(), L"pages");
  EXPECT_EQ(Option(L"a")->GetBindTabLayoutIndex(), 2);
  // -1 stands for no page, and is what an option without the attribute reports.
  EXPECT_EQ(Option(L"b")->GetBindTabLayoutIndex(), -1);
}

TEST_F(OptionTabBindTest, ClickAndCodeSelectTheBoundPage) {
  ASSERT_EQ(Pages()->GetCurSel(), 0);
  ASSERT_TRUE(m_host.Driver().Click(L"a"));
  EXPECT_EQ(Pages()->GetCurSel(), 2);
  // Moves the page back without touching the options, so a change made by b would show.
  Pages()->SelectItem(0);
  // Also takes the selection from a, as both are in group g; selecting a again below is then a
  // real change.
  Option(L"b")->Selected(true);
  EXPECT_EQ(Pages()->GetCurSel(), 0) << "an unbound option changes no page";
  Option(L"a")->BindTabIndex(1);
  // The second argument turns off the notification, so the page has to be switched by the option
  // itself and not by a listener.
  Option(L"a")->Selected(true, false);
  EXPECT_EQ(Pages()->GetCurSel(), 1) << "a silent selection still brings its page";
}

TEST_F(OptionTabBindTest, MissingLayoutOrNegativeIndexChangesNothing) {
  Pages()->SelectItem(1);
  Option(L"c")->Selected(true);
  EXPECT_EQ(Pages()->GetCurSel(), 1);
  // Here the layout does exist and just the index is invalid, the opposite of option c's case.
  Option(L"a")->BindTabIndex(-1);
  Option(L"a")->Selected(true);
  EXPECT_EQ(Pages()->GetCurSel(), 1);
}

}  // namespace
