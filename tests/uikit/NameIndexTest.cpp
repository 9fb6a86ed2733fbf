// Finding controls by name: the first of a name in the tree wins; renames, removals and adds keep
// the index right; sub-tree and point searches.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

class NameIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_host.Load(L"<Window><VerticalLayout name='root'>"
                          L"<HorizontalLayout name='top' height='20'><Button name='minbtn' width='30'/></HorizontalLayout>"
                          L"<HorizontalLayout name='bottom' height='20'><Button name='minbtn' width='30'/>"
                          L"<Label name='tag' width='30'/></HorizontalLayout></VerticalLayout></Window>",
                          nullptr, 100, 100),
              nullptr);
    m_top = static_cast<CContainerUI*>(m_host.Manager().FindControl(L"top"));
    m_bottom = static_cast<CContainerUI*>(m_host.Manager().FindControl(L"bottom"));
  }
  CHeadlessHost m_host;
  CContainerUI* m_top = nullptr;
  CContainerUI* m_bottom = nullptr;
};

TEST_F(NameIndexTest, TheFirstControlOfANameInTheTreeWins) {
  CPaintManagerUI& pm = m_host.Manager();
  EXPECT_EQ(pm.FindControl(L"minbtn"), m_top->GetItemAt(0));
  EXPECT_EQ(pm.FindSubControlByName(m_bottom, L"minbtn"), m_bottom->GetItemAt(0));
  EXPECT_EQ(pm.FindControl(L"MinBtn"), nullptr);
  // The first one leaves: the next of that name is found.
  ASSERT_TRUE(m_top->RemoveAt(0));
  EXPECT_EQ(pm.FindControl(L"minbtn"), m_bottom->GetItemAt(0));
}

TEST_F(NameIndexTest, RenamesAndAddsAreIndexed) {
  CPaintManagerUI& pm = m_host.Manager();
  CControlUI* tag = pm.FindControl(L"tag");
  tag->SetName(L"renamed");
  EXPECT_EQ(pm.FindControl(L"tag"), nullptr);
  EXPECT_EQ(pm.FindControl(L"renamed"), tag);
  auto* added = new CLabelUI;
  added->SetName(L"added");
  ASSERT_TRUE(m_top->Add(added));
  EXPECT_EQ(pm.FindControl(L"added"), added);
  EXPECT_EQ(added->GetManager(), &pm);
  // Taken out without being destroyed: no longer found, still usable, can come back.
  ASSERT_TRUE(m_top->Remove(added, true));
  EXPECT_EQ(pm.FindControl(L"added"), nullptr);
  ASSERT_TRUE(m_bottom->Add(added));
  EXPECT_EQ(pm.FindControl(L"added"), added);
}

TEST_F(NameIndexTest, PointsFindTheTopmostShownControl) {
  CPaintManagerUI& pm = m_host.Manager();
  m_host.Driver().Paint();
  const struct {
    POINT pt;
    const wchar_t* name;
  } cases[] = {{{10, 10}, L"minbtn"}, {{50, 10}, L"top"}, {{40, 30}, L"tag"}, {{50, 80}, L"root"}};
  for (const auto& c : cases) {
    CControlUI* found = pm.FindControl(c.pt);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetName(), CDuiString(c.name)) << c.pt.x << "," << c.pt.y;
  }
  EXPECT_EQ(pm.FindControl(POINT{500, 500}), nullptr);
  m_top->SetVisible(false);
  // Hidden by its parent: its own flag stays, it is not shown.
  EXPECT_FALSE(m_top->GetItemAt(0)->IsVisible());
  m_host.Driver().Paint();
  EXPECT_EQ(pm.FindControl(POINT{10, 10})->GetName(), CDuiString(L"minbtn"));
  EXPECT_EQ(pm.FindControl(POINT{10, 10})->GetParent(), m_bottom);
  m_top->SetVisible(true);
  EXPECT_TRUE(m_top->GetItemAt(0)->IsVisible());
}

}  // namespace
