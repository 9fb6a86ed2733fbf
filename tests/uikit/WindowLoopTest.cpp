// The paint manager on its window's loop: a change repaints by a posted WM_PAINT, at most one of
// which waits at a time, and notifications sent asynchronously arrive when the loop runs.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

class WindowLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_host.Load(L"<Window><HorizontalLayout><Button name='a' width='40'/><Button name='b' width='40'/>"
                          L"</HorizontalLayout></Window>",
                          nullptr, 200, 40),
              nullptr);
    m_host.Driver().PumpMessages();
    m_host.Manager().AddNotifier(&m_notes);
  }
  void TearDown() override { m_host.Manager().RemoveNotifier(&m_notes); }

  CHeadlessHost m_host;
  uitest::RecordingNotifier m_notes;
};

TEST_F(WindowLoopTest, ChangesRepaintThroughOnePostedPaint) {
  const int before = m_host.Backend().GetPresentCount();
  m_host.Manager().FindControl(L"a")->SetBkColor(0xFF112233);
  m_host.Manager().FindControl(L"b")->SetBkColor(0xFF445566);
  EXPECT_EQ(m_host.Backend().GetPresentCount(), before);
  m_host.Driver().PumpMessages();
  EXPECT_EQ(m_host.Backend().GetPresentCount(), before + 1);
  // Both buttons touch, so their rectangles were painted as one.
  const std::vector<RECT>& shown = m_host.Backend().GetLastPresented();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(EqualRect(shown[0], RECT{0, 0, 80, 40}));
  EXPECT_EQ(m_host.Backend().GetPixel(10, 10), 0xFF112233u);
  EXPECT_EQ(m_host.Backend().GetPixel(50, 10), 0xFF445566u);
  m_host.Driver().PumpMessages();
  EXPECT_EQ(m_host.Backend().GetPresentCount(), before + 1);
}

TEST_F(WindowLoopTest, AsyncNotificationsArriveWhenTheLoopRuns) {
  CControlUI* a = m_host.Manager().FindControl(L"a");
  m_host.Manager().SendNotify(a, L"later", 5, 0, true);
  m_host.Manager().SendNotify(a, L"now", 0, 0, false);
  EXPECT_EQ(m_notes.heard.size(), 1u);
  m_host.Driver().PumpMessages();
  ASSERT_EQ(m_notes.heard.size(), 2u);
  EXPECT_EQ(m_notes.heard[1].type, L"later");
  EXPECT_EQ(m_notes.heard[1].wParam, 5u);
}

}  // namespace

namespace {

TEST(WindowLoopAttachTest, ATreeAttachedToASizedWindowIsLaidOutAndAnnouncedOnTheLoop) {
  CHeadlessHost host;
  host.Manager().Resize(120, 40);
  host.Driver().PumpMessages();
  uitest::RecordingNotifier notes;
  host.Manager().AddNotifier(&notes);
  CDialogBuilder builder;
  CControlUI* root = builder.Create(L"<Window><HorizontalLayout name='root' bkcolor='#FF102030'/></Window>", nullptr, nullptr,
                                    &host.Manager());
  ASSERT_TRUE(host.Manager().AttachDialog(root));
  host.Driver().PumpMessages();
  EXPECT_EQ(notes.Senders(L"windowinit"), std::vector<std::wstring>{L"root"});
  EXPECT_TRUE(EqualRect(root->GetPos(), RECT{0, 0, 120, 40}));
  EXPECT_EQ(host.Backend().GetPixel(60, 20), 0xFF102030u);
  host.Manager().RemoveNotifier(&notes);
}

}  // namespace
