// Control timers: they fire on the window's loop as the clock advances, restart when re-armed,
// stop when killed, and end with their control.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "UiTestSupport.h"
#include "platform/Tick.h"

using namespace DuiLib;

namespace {

class CTickUI : public CControlUI {
 public:
  void DoEvent(TEventUI& event) override {
    if (event.Type == UIEVENT_TIMER) {
      ids.push_back(static_cast<UINT>(event.wParam));
      thread = std::this_thread::get_id();
    }
    CControlUI::DoEvent(event);
  }
  std::vector<UINT> ids;
  std::thread::id thread;
};

class Factory : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR tag) override {
    if (wcscmp(tag, L"Tick") != 0) return nullptr;
    ticks.push_back(new CTickUI);
    return ticks.back();
  }
  std::vector<CTickUI*> ticks;
};

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_host.Load(L"<Window><VerticalLayout name='root'><Tick name='t1' height='10'/><Tick name='t2' height='10'/>"
                          L"</VerticalLayout></Window>",
                          &m_factory, 50, 50),
              nullptr);
    ASSERT_EQ(m_factory.ticks.size(), 2u);
    m_host.Manager().AddNotifier(&m_notes);
  }
  void TearDown() override { m_host.Manager().RemoveNotifier(&m_notes); }
  void Advance(DWORD ms) { m_host.Driver().AdvanceTime(m_clock, ms); }

  platform::ManualClock m_clock;
  CHeadlessHost m_host;
  Factory m_factory;
  uitest::RecordingNotifier m_notes;
};

TEST_F(TimerTest, FiresWithItsIdAndStopsWhenKilled) {
  CTickUI* t1 = m_factory.ticks[0];
  ASSERT_TRUE(m_host.Manager().SetTimer(t1, 7, 100));
  Advance(99);
  EXPECT_TRUE(t1->ids.empty());
  Advance(1);
  EXPECT_EQ(t1->ids, std::vector<UINT>{7});
  Advance(100);
  EXPECT_EQ(t1->ids, (std::vector<UINT>{7, 7}));
  // The control's timers also reach the window as "timer" notifications.
  EXPECT_EQ(m_notes.Senders(L"timer"), (std::vector<std::wstring>{L"t1", L"t1"}));
  EXPECT_EQ(m_notes.heard.back().wParam, 7u);
  ASSERT_TRUE(m_host.Manager().KillTimer(t1, 7));
  EXPECT_FALSE(m_host.Manager().KillTimer(t1, 7));
  Advance(500);
  EXPECT_EQ(t1->ids.size(), 2u);
}

TEST_F(TimerTest, SameIdOnTwoControlsAreTwoTimersAndReArmingRestarts) {
  CTickUI* t1 = m_factory.ticks[0];
  CTickUI* t2 = m_factory.ticks[1];
  ASSERT_TRUE(m_host.Manager().SetTimer(t1, 1, 100));
  ASSERT_TRUE(m_host.Manager().SetTimer(t2, 1, 30));
  Advance(60);
  ASSERT_TRUE(m_host.Manager().SetTimer(t1, 1, 100));  // restarts: next at 160
  Advance(60);
  EXPECT_TRUE(t1->ids.empty());
  // A timer that fell due twice while the loop was busy elsewhere fires once, as on Windows.
  EXPECT_EQ(t2->ids.size(), 2u);
  Advance(40);
  EXPECT_EQ(t1->ids, std::vector<UINT>{1});
}

TEST_F(TimerTest, ARemovedControlsTimersEnd) {
  CTickUI* t2 = m_factory.ticks[1];
  ASSERT_TRUE(m_host.Manager().SetTimer(t2, 3, 50));
  auto* root = static_cast<CContainerUI*>(m_host.Manager().FindControl(L"root"));
  ASSERT_TRUE(root->Remove(t2));
  Advance(200);  // would reach a deleted control if the timer were left
  EXPECT_TRUE(m_notes.Senders(L"timer").empty());
}

TEST_F(TimerTest, AWorkerThreadMayArmATimerThatRunsOnTheWindowsThread) {
  CTickUI* t1 = m_factory.ticks[0];
  bool armed = false;
  std::thread worker([&] { armed = m_host.Manager().SetTimer(t1, 1002, 500); });
  worker.join();
  ASSERT_TRUE(armed);
  const std::thread::id ui = std::this_thread::get_id();
  Advance(500);
  EXPECT_EQ(t1->ids, std::vector<UINT>{1002});
  EXPECT_EQ(t1->thread, ui);
}

TEST(TimerWithoutWindowTest, NeedsAWindow) {
  CPaintManagerUI pm;
  CControlUI control;
  EXPECT_FALSE(pm.SetTimer(&control, 1, 10));
}

}  // namespace
