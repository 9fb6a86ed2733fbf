/*
 * Drives a Win32-style message layer with real threads: sends and posts between threads, quitting,
 * timers, shut-down, loop sources and stopping a worker blocked in a send. A window's procedure
 * runs on the thread that created it, so typically a helper thread sends while the owner pumps,
 * and results are compared after a join. That join also lets plain variables be shared with the
 * helper. Timer and time-out tests step a ManualClock by hand, which makes firing times exact.
 * Loop sources live on the stack and are unregistered before they go out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/Sync.h"
#include "platform/Tick.h"
#include "platform/Window.h"

using platform::CEvent;
using platform::ThreadParam;
using platform::WorkerSlot;
using platform_test::TestWindow;

namespace {

// Both numbers lie above WM_USER, so they cannot be mistaken for system messages such as WM_TIMER
// or WM_COPYDATA that reach the same procedures.
constexpr UINT WM_TEST = WM_USER + 1;
constexpr UINT WM_DONE = WM_USER + 2;

// Runs the calling thread's loop until flag is true.
void PumpUntil(const std::atomic<bool>& flag) {
  // A thread that sets the flag from outside must post a message afterwards, in that order. Posted
  // first, the message could be used up while the flag is still false, and the loop would block
  // again.
  platform::RunModalLoop([&] { return flag.load(); });
}

TEST(SendMessageTest, CrossThreadSendRunsOnOwnerThreadAndReturnsResult) {
  const std::thread::id uiThread = std::this_thread::get_id();
  std::vector<std::thread::id> handlerThreads;
  TestWindow window([&](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg != WM_TEST) return 0;
    handlerThreads.push_back(std::this_thread::get_id());
    // A negative lParam wraps when cast to the unsigned WPARAM and the sum wraps back: 1000 * 2 +
    // (-7) gives 1993.
    return static_cast<LRESULT>(w * 2 + static_cast<WPARAM>(l));
  });
  struct Case {
    WPARAM w;
    LPARAM l;
    LRESULT expected;
  };
  const std::vector<Case> cases{{0, 0, 0}, {21, 0, 42}, {1000, -7, 1993}, {0x7FFF, 1, 0xFFFF}};
  std::vector<LRESULT> results(cases.size());
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      results[i] = SendMessage(window.Handle(), WM_TEST, cases[i].w, cases[i].l);
    }
    done = true;
    PostMessage(window.Handle(), WM_DONE, 0, 0);  // wakes the loop to see the flag
  });
  // The worker's sends are served from inside this loop. Joining before pumping would leave the
  // worker waiting for an answer this thread never gives.
  PumpUntil(done);
  worker.join();
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(results[i], cases[i].expected) << i;
  ASSERT_EQ(handlerThreads.size(), cases.size());
  for (const auto& id : handlerThreads) EXPECT_EQ(id, uiThread);
}

TEST(SendMessageTest, SameThreadSendCallsTheProcedureDirectly) {
  int calls = 0;
  TestWindow window([&](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
    if (msg == WM_TEST) ++calls;
    return static_cast<LRESULT>(w + 1);
  });
  // No loop runs in this test, so the send can return 42 (41 + 1) only by calling the procedure on
  // the spot.
  EXPECT_EQ(SendMessage(window.Handle(), WM_TEST, 41, 0), 42);
  EXPECT_EQ(calls, 1);
}

TEST(SendMessageTest, SendToUnknownOrDestroyedWindowReturnsZero) {
  HWND hwnd = platform::CreatePlatformWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 5; }, L"C", L"T");
  // The 5 shows that the procedure answers while the window lives, so the zeros further down come
  // from the missing window and not from the handler.
  EXPECT_EQ(SendMessage(hwnd, WM_TEST, 0, 0), 5);
  platform::DestroyPlatformWindow(hwnd);
  EXPECT_FALSE(platform::IsWindow(hwnd));
  EXPECT_EQ(SendMessage(hwnd, WM_TEST, 0, 0), 0);
  EXPECT_EQ(PostMessage(hwnd, WM_TEST, 0, 0), FALSE);
  EXPECT_EQ(SendMessage(nullptr, WM_TEST, 0, 0), 0);
}

TEST(SendMessageTest, TwoThreadsSendingToEachOtherDoNotLockUp) {
  // The worker owns a window too; while the UI thread waits for its send, the worker's handler
  // sends back to the UI thread, which must serve that send while it waits.
  std::atomic<HWND> workerWindow{nullptr};
  std::atomic<bool> quitWorker{false};
  TestWindow uiWindow([](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
    return msg == WM_TEST ? static_cast<LRESULT>(w + 100) : 0;
  });
  std::thread worker([&] {
    // Created inside the thread so that the worker owns it and serves its messages; created
    // outside, the send would not cross threads.
    TestWindow own([&](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
      if (msg == WM_DONE) {
        quitWorker = true;
        return 0;
      }
      return msg == WM_TEST ? SendMessage(uiWindow.Handle(), WM_TEST, w + 1, 0) : 0;
    });
    // Published once the window exists; the main thread spins on this handle before it sends.
    workerWindow = own.Handle();
    PumpUntil(quitWorker);
  });
  while (workerWindow.load() == nullptr) std::this_thread::yield();
  // The value travels both ways: 1 arrives at the worker, which sends 2 back to the waiting UI
  // thread; that handler returns 2 + 100, and the worker passes the 102 on as its own answer.
  EXPECT_EQ(SendMessage(workerWindow.load(), WM_TEST, 1, 0), 102);
  // Ends the worker's loop; without it the join would wait for ever.
  PostMessage(workerWindow.load(), WM_DONE, 0, 0);
  worker.join();
}

TEST(PostMessageTest, PostsArriveInOrderFromEveryThread) {
  std::vector<std::pair<int, WPARAM>> seen;
  std::atomic<bool> done{false};
  TestWindow window([&](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg == WM_TEST) seen.emplace_back(static_cast<int>(l), w);
    // The lParam points at the producers' shared counter. A plain int is enough because it is
    // raised in the handler, on the window's own thread. The second WM_DONE ends the loop, and as
    // each producer posts its own last, all 1000 test messages have been recorded by then.
    if (msg == WM_DONE && ++*reinterpret_cast<int*>(l) == 2) done = true;
    return 0;
  });
  constexpr int kCount = 500;
  int finished = 0;
  auto producer = [&](int source) {
    for (int i = 0; i < kCount; ++i) PostMessage(window.Handle(), WM_TEST, static_cast<WPARAM>(i), source);
    PostMessage(window.Handle(), WM_DONE, 0, reinterpret_cast<LPARAM>(&finished));
  };
  std::thread a(producer, 1);
  std::thread b(producer, 2);
  PumpUntil(done);
  a.join();
  b.join();
  ASSERT_EQ(seen.size(), 2u * kCount);
  // Holds the next value expected from sources 1 and 2; index 0 stays unused. The two streams may
  // interleave freely, but within one source the values must run 0, 1, 2 up to 499.
  WPARAM next[3] = {0, 0, 0};
  for (const auto& [source, value] : seen) {
    ASSERT_EQ(value, next[source]) << "source " << source;
    ++next[source];
  }
}

TEST(PostMessageTest, QuitEndsTheLoopAfterEarlierPostsWithItsCode) {
  std::vector<WPARAM> seen;
  TestWindow window([&](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
    if (msg == WM_TEST) seen.push_back(w);
    if (msg == WM_DONE) platform::PostQuitMessage(7);
    return 0;
  });
  PostMessage(window.Handle(), WM_TEST, 1, 0);
  PostMessage(window.Handle(), WM_DONE, 0, 0);
  // Queued before the loop starts, hence before the quit is requested by the handler. The quit
  // must let it through: 1 is handled, WM_DONE asks for the quit, 2 is still handled, and then the
  // loop returns 7.
  PostMessage(window.Handle(), WM_TEST, 2, 0);
  EXPECT_EQ(platform::RunMessageLoop(), 7);
  EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2}));
}

TEST(WindowTest, DestroySendsDestroyMessagesAndForgetsTheHandle) {
  std::vector<UINT> seen;
  HWND hwnd = platform::CreatePlatformWindow(
      [&](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        // Recorded before the default handling, because WM_CLOSE destroys the window inside that
        // call and the destroy messages arrive nested in it. Recording afterwards would put
        // WM_CLOSE last.
        seen.push_back(msg);
        return platform::DefWindowProc(h, msg, w, l);
      },
      L"DestroyClass", L"Destroy me");
  EXPECT_EQ(FindWindow(L"DestroyClass", L"Destroy me"), hwnd);
  SendMessage(hwnd, WM_CLOSE, 0, 0);  // DefWindowProc destroys on close
  EXPECT_EQ(seen, (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(platform::IsWindow(hwnd));
  EXPECT_EQ(FindWindow(L"DestroyClass", nullptr), nullptr);
}

TEST(WindowTest, FindWindowMatchesClassAndTitle) {
  auto proc = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
  TestWindow a(proc, L"FindA", L"First");
  TestWindow b(proc, L"FindB", L"Second");
  EXPECT_EQ(FindWindow(L"FindA", L"First"), a.Handle());
  // A null class or title matches anything, so one of the two is enough to find the window.
  EXPECT_EQ(FindWindow(L"FindB", nullptr), b.Handle());
  EXPECT_EQ(FindWindow(nullptr, L"Second"), b.Handle());
  // Class and title must belong to the same window; here each exists, but on different ones.
  EXPECT_EQ(FindWindow(L"FindA", L"Second"), nullptr);
  platform::SetWindowTitle(a.Handle(), L"Renamed");
  EXPECT_EQ(FindWindow(L"FindA", L"Renamed"), a.Handle());
  EXPECT_EQ(platform::GetWindowClass(a.Handle()), L"FindA");
}

TEST(WindowTest, BroadcastPostsToEveryWindowOfThisProcess) {
  std::vector<int> seen;
  auto proc = [&](int tag) {
    // The tag is captured by value because the factory's parameter is gone by the time the handler
    // runs.
    return [&seen, tag](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
      if (msg == WM_TEST && w == 0 && l == 1) seen.push_back(tag);
      return 0;
    };
  };
  TestWindow a(proc(1), L"BroadcastA", L"A");
  TestWindow b(proc(2), L"BroadcastB", L"B");
  EXPECT_EQ(BroadcastMessage(WM_TEST, 0, 1), TRUE);
  EXPECT_TRUE(seen.empty()) << "a broadcast is posted, not sent";
  platform::PumpPendingMessages();
  // Sorted because the order in which the windows are reached is not part of what is checked.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(WindowTest, SendToAWindowWhoseThreadEndedReturnsZero) {
  HWND orphan = nullptr;
  std::thread owner([&] {
    // The window is left undestroyed when its thread ends. The handle is then not null but has no
    // thread to serve it, and both calls below must fail instead of waiting.
    orphan = platform::CreatePlatformWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 9; }, L"O", L"O");
  });
  owner.join();
  EXPECT_EQ(SendMessage(orphan, WM_TEST, 0, 0), 0);
  EXPECT_EQ(PostMessage(orphan, WM_TEST, 0, 0), FALSE);
}

TEST(ShutdownTest, SendToAShuttingDownThreadFailsAtOnceAndWaitingSendsAreReleased) {
  // The UI thread here is a thread of its own, so that its shut-down does not outlive the test.
  std::atomic<HWND> hwnd{nullptr};
  std::atomic<bool> sending{false};
  std::atomic<bool> handled{false};
  CEvent shutDown(true);
  CEvent finish(true);
  std::thread ui([&] {
    TestWindow window([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
      if (msg == WM_TEST) handled = true;
      return 1;
    });
    // Hands the window to the other threads; this thread then holds back the shut-down until a
    // sender has announced itself.
    hwnd = window.Handle();
    while (!sending) std::this_thread::yield();
    platform::BeginShutdown();  // without pumping: a waiting send must be released, not run
    EXPECT_TRUE(platform::IsShuttingDown());
    shutDown.Set();
    // Keeps the window and its thread alive while the main thread makes its second send, so that
    // the zero comes from the shut-down and not from a missing window.
    platform::WaitForSingleObject(finish, INFINITE);
    // Gives any send left in the queue its chance to run; handled must stay false even so.
    platform::PumpPendingMessages();
  });
  while (hwnd.load() == nullptr) std::this_thread::yield();
  std::thread waiting([&] {
    sending = true;
    // The flag is set just before the send, so the send may be waiting when the shut-down begins
    // or may start just after it. Both orders must give 0, although the handler would answer 1.
    EXPECT_EQ(SendMessage(hwnd.load(), WM_TEST, 0, 0), 0);
  });
  waiting.join();
  platform::WaitForSingleObject(shutDown, INFINITE);
  EXPECT_EQ(SendMessage(hwnd.load(), WM_TEST, 0, 0), 0);  // after the shut-down began
  finish.Set();
  ui.join();
  EXPECT_FALSE(handled.load());
}

TEST(SendMessageTest, CopyDataRecordIsValidDuringTheCallOnTheOwnerThread) {
  std::string seen;
  std::atomic<bool> done{false};
  TestWindow window([&](HWND, UINT msg, WPARAM, LPARAM l) -> LRESULT {
    if (msg != WM_COPYDATA) return 0;
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(l);
    // The record and its text live on the sender's stack and are valid while the send lasts, so
    // the handler copies them. The length comes from cbData, not from a terminator.
    seen.assign(static_cast<const char*>(record->lpData), record->cbData);
    return static_cast<LRESULT>(record->dwData);
  });
  LRESULT result = 0;
  std::thread worker([&] {
    std::string text = "frame data";
    COPYDATASTRUCT record{2, static_cast<DWORD>(text.size()), text.data()};
    result = SendMessage(window.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
    done = true;
    // WM_NULL does nothing in the handler; it merely wakes the loop so that it sees the flag.
    PostMessage(window.Handle(), WM_NULL, 0, 0);
  });
  PumpUntil(done);
  worker.join();
  EXPECT_EQ(seen, "frame data");
  EXPECT_EQ(result, 2);
}

TEST(SendMessageTest, SendMessageTimeoutGivesUpWhenTheReceiverDoesNotAnswerInTime) {
  platform::ManualClock clock(1000);
  bool handled = false;
  TestWindow window([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_TEST) handled = true;
    return 5;
  });
  std::atomic<bool> done{false};
  LRESULT ok = -1;
  LRESULT result = -1;
  std::thread sender([&] {
    ok = SendMessageTimeout(window.Handle(), WM_TEST, 0, 0, SMTO_BLOCK, 1500, &result);
    done = true;
  });
  while (!done) {  // this thread never pumps, so only the time-out can end the send
    // Steps until the sender reports back, not a fixed number of times, because the sender may
    // start late. Once its send has begun, fifteen steps of 100 make up the 1500 ms.
    clock.Advance(100);
    std::this_thread::yield();
  }
  sender.join();
  EXPECT_EQ(ok, 0);
  // Started at -1, so the 0 shows that a time-out writes the result as well.
  EXPECT_EQ(result, 0);
  platform::PumpPendingMessages();
  EXPECT_FALSE(handled) << "a send that timed out before it started never runs";
  // Answered in time: nonzero, with the handler's result.
  done = false;
  std::thread answered([&] {
    ok = SendMessageTimeout(window.Handle(), WM_TEST, 0, 0, SMTO_BLOCK, 1500, &result);
    done = true;
    PostMessage(window.Handle(), WM_NULL, 0, 0);
  });
  // Nothing moves the clock in this half, so the send cannot time out and has to be answered by
  // this loop.
  PumpUntil(done);
  answered.join();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(result, 5);
  EXPECT_EQ(SendMessageTimeout(nullptr, WM_TEST, 0, 0, SMTO_BLOCK, 1500, &result), 0) << "no window, no success";
}

TEST(PostMessageTest, QuitInsideAModalLoopEndsItAndReachesTheOuterLoop) {
  TestWindow window([](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_DONE) platform::PostQuitMessage(3);
    return 0;
  });
  PostMessage(window.Handle(), WM_DONE, 0, 0);
  // The condition never becomes true, so the quit alone can end this loop, and false reports that.
  // The quit stays pending: the next pump returns false too, until RunMessageLoop takes it and
  // returns its code 3.
  EXPECT_FALSE(platform::RunModalLoop([] { return false; }));
  EXPECT_FALSE(platform::PumpPendingMessages());
  EXPECT_EQ(platform::RunMessageLoop(), 3);
  EXPECT_TRUE(platform::PumpPendingMessages()) << "the quit was taken by the outer loop";
}

// ---- Timers ------------------------------------------------------------------------------------

class TimerTest : public ::testing::Test {
 protected:
  platform::ManualClock m_clock{10000};
  std::vector<std::pair<UINT_PTR, std::uint64_t>> m_fired;  // id, clock at firing
  std::vector<UINT_PTR> m_oneShots;
  // Declared last because its procedure uses the clock and both lists. Members are destroyed in
  // reverse order, so the window goes first and cannot call into a member that is gone.
  TestWindow m_window{[this](HWND h, UINT msg, WPARAM w, LPARAM) -> LRESULT {
    if (msg != WM_TIMER) return 0;
    m_fired.emplace_back(w, m_clock.Now());
    for (UINT_PTR id : m_oneShots) {
      // Timers are periodic by default; an id listed in m_oneShots is killed at its first firing.
      if (id == w) KillTimer(h, id);
    }
    return 0;
  }};

  void AdvanceAndPump(std::uint64_t ms) {
    // The whole step is taken before pumping, so m_fired records the time of the pump, which can
    // be later than the time the timer was due.
    m_clock.Advance(ms);
    platform::PumpPendingMessages();
  }
};

TEST_F(TimerTest, ReArmedTimerFiresOnceAtTheNewTime) {
  m_oneShots.push_back(7);
  SetTimer(m_window.Handle(), 7, 100);
  AdvanceAndPump(60);
  SetTimer(m_window.Handle(), 7, 100);  // restarts: now due at 10160
  AdvanceAndPump(50);                   // 10110: the old time has passed
  EXPECT_TRUE(m_fired.empty());
  AdvanceAndPump(50);  // 10160
  // Five more periods pass; a second entry would mean that the kill in the handler had no effect.
  AdvanceAndPump(500);
  ASSERT_EQ(m_fired.size(), 1u);
  EXPECT_EQ(m_fired[0], (std::pair<UINT_PTR, std::uint64_t>{7, 10160}));
}

TEST_F(TimerTest, PeriodicTimerFiresEachPeriodUntilKilled) {
  SetTimer(m_window.Handle(), 3, 50);
  // Four steps of one period each record 10050, 10100, 10150 and 10200.
  for (int i = 0; i < 4; ++i) AdvanceAndPump(50);
  EXPECT_EQ(KillTimer(m_window.Handle(), 3), TRUE);
  AdvanceAndPump(500);
  ASSERT_EQ(m_fired.size(), 4u);
  for (std::size_t i = 0; i < m_fired.size(); ++i) EXPECT_EQ(m_fired[i].second, 10050 + 50 * i);
  // The timer is already gone, so a second kill reports FALSE.
  EXPECT_EQ(KillTimer(m_window.Handle(), 3), FALSE);
}

TEST_F(TimerTest, LateLoopFiresOnceNotOncePerMissedPeriod) {
  SetTimer(m_window.Handle(), 1, 100);
  // Ten periods pass before the loop runs, yet one message comes. The next 100 ms bring exactly
  // one more, so the nine missed firings are not made up later.
  AdvanceAndPump(1000);
  EXPECT_EQ(m_fired.size(), 1u);
  AdvanceAndPump(100);
  EXPECT_EQ(m_fired.size(), 2u);
}

TEST_F(TimerTest, TimerArmedFromAnotherThreadFiresOnTheOwnerThread) {
  const std::thread::id ui = std::this_thread::get_id();
  std::thread::id firedOn;
  TestWindow window([&](HWND h, UINT msg, WPARAM w, LPARAM) -> LRESULT {
    if (msg == WM_TIMER) {
      firedOn = std::this_thread::get_id();
      KillTimer(h, w);
    }
    return 0;
  });
  std::thread arming([&] { EXPECT_EQ(SetTimer(window.Handle(), 42, 30), 42u); });
  arming.join();
  // Armed at 10000 for 30 ms, the timer is due at 10030. At 10029 the id must still be the default
  // one, which stands for no thread; the last millisecond makes it fire.
  AdvanceAndPump(29);
  EXPECT_EQ(firedOn, std::thread::id());
  AdvanceAndPump(1);
  EXPECT_EQ(firedOn, ui);
}

TEST_F(TimerTest, TimersOfADestroyedWindowNeverFire) {
  int fired = 0;
  HWND hwnd = platform::CreatePlatformWindow(
      [&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_TIMER ? ++fired : 0; }, L"T", L"T");
  SetTimer(hwnd, 1, 10);
  // Destroying the window must drop its timer too: the 100 ms that follow are ten times its
  // period.
  platform::DestroyPlatformWindow(hwnd);
  AdvanceAndPump(100);
  EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, LoopBlockedOnTheManualClockWakesWhenItAdvances) {
  std::atomic<bool> fired{false};
  std::atomic<HWND> hwnd{nullptr};
  std::thread ui([&] {
    TestWindow window([&](HWND h, UINT msg, WPARAM w, LPARAM) -> LRESULT {
      if (msg == WM_TIMER) {
        KillTimer(h, w);
        fired = true;
      }
      return 0;
    });
    // Armed before the handle is published, so the main thread moves the clock after the timer
    // exists. The other way round, the due time would be counted from the advanced clock and the
    // single step of 200 would not reach it.
    SetTimer(window.Handle(), 5, 200);
    hwnd = window.Handle();
    PumpUntil(fired);  // blocks: only the clock can wake it
  });
  while (hwnd.load() == nullptr) std::this_thread::yield();
  m_clock.Advance(200);
  ui.join();
  EXPECT_TRUE(fired);
}

// ---- Loop source ---------------------------------------------------------------------------------

class CountingSource : public platform::ILoopSource {
 public:
  // Records the time-out but waits without one, so a Wake is the only thing that ends the wait. A
  // test that gets past it has therefore proved that the loop was woken.
  void Wait(DWORD timeoutMs) override {
    if (m_waits++ == 0) m_firstTimeout = timeoutMs;
    m_lastTimeout = timeoutMs;
    platform::WaitForSingleObject(m_wake, INFINITE);
  }
  void Wake() override {
    // Runs on the posting thread while Wait may be running on the loop's thread, hence the atomic
    // counters. A Wake that comes just before the wait is not lost, as the event stays set.
    ++m_wakes;
    m_wake.Set();
  }
  std::atomic<int> m_waits{0};
  std::atomic<int> m_wakes{0};
  std::atomic<DWORD> m_lastTimeout{0};
  std::atomic<DWORD> m_firstTimeout{0};

 private:
  CEvent m_wake{false};
};

TEST(LoopSourceTest, LoopWaitsInTheSourceAndPostsWakeIt) {
  CountingSource source;
  platform::SetLoopSource(&source);
  std::atomic<bool> done{false};
  TestWindow window([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_DONE) done = true;
    return 0;
  });
  std::thread poster([&] {
    while (source.m_waits.load() == 0) std::this_thread::yield();
    // Posted after the loop has entered its first wait, so the message has to wake the source to
    // be seen.
    PostMessage(window.Handle(), WM_DONE, 0, 0);
  });
  PumpUntil(done);
  poster.join();
  platform::SetLoopSource(nullptr);
  EXPECT_GE(source.m_waits.load(), 1);
  EXPECT_GE(source.m_wakes.load(), 1);
  EXPECT_EQ(source.m_lastTimeout.load(), INFINITE);  // no timer armed
}

TEST(LoopSourceTest, SourceWaitEndsNoLaterThanTheNextTimer) {
  CountingSource source;
  platform::SetLoopSource(&source);
  std::atomic<bool> done{false};
  TestWindow window([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_DONE) done = true;
    return 0;
  });
  SetTimer(window.Handle(), 1, 60000);
  std::thread poster([&] {
    while (source.m_waits.load() == 0) std::this_thread::yield();
    PostMessage(window.Handle(), WM_DONE, 0, 0);
  });
  PumpUntil(done);
  poster.join();
  platform::SetLoopSource(nullptr);
  // The first wait is the one checked. It may be shorter than 60000 because time can pass between
  // arming and waiting, but 0 would be a mere poll instead of a wait.
  EXPECT_LE(source.m_firstTimeout.load(), 60000u);
  EXPECT_GT(source.m_firstTimeout.load(), 0u);
}

// A loop that never runs out of work (each message posts the next one, each takes a few
// milliseconds) still reads its input source, so the user and a quit request are heard.
TEST(LoopSourceTest, ASteadyStreamOfMessagesDoesNotStarveTheInputSource) {
  struct PollingSource : platform::ILoopSource {
    void Wait(DWORD timeoutMs) override {
      // Counts calls with a zero time-out: looks at the input by a loop that still has work and
      // must not block.
      if (timeoutMs == 0) ++polls;
    }
    void Wake() override {}
    std::atomic<int> polls{0};
  } source;
  platform::SetLoopSource(&source);
  int handled = 0;
  HWND self = nullptr;
  TestWindow window([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg != WM_TEST) return 0;
    ++handled;
    // Makes handling take real time, so that the stream of messages lasts long enough for the loop
    // to turn to its source.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (source.polls.load() >= 3) {
      platform::PostQuitMessage(0);
    } else {
      PostMessage(self, WM_TEST, 0, 0);  // never idle
    }
    return 0;
  });
  self = window.Handle();
  PostMessage(self, WM_TEST, 0, 0);
  const auto start = std::chrono::steady_clock::now();
  platform::RunMessageLoop();
  platform::SetLoopSource(nullptr);
  EXPECT_GE(source.polls.load(), 3);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_GT(handled, 3);
}

// ---- Stopping a worker blocked in SendMessage ------------------------------------------------------

TEST(WorkerStopTest, StoppingAWorkerBlockedInSendToTheStoppingThreadNeverDeadlocks) {
  // Repeated because the stop may land just before the send, while it waits or as it begins; all
  // of these must end alike.
  for (int round = 0; round < 20; ++round) {
    int handled = 0;
    TestWindow window([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_TEST ? ++handled : 0; });
    std::atomic<bool> sending{false};
    std::atomic<LRESULT> result{-1};
    WorkerSlot slot;
    ASSERT_TRUE(slot.Start("lomar-test",
        [&](ThreadParam* param) -> unsigned {
          sending = true;
          result = SendMessage(param->owner, WM_TEST, 0, 0);
          return 3;
        },
        window.Handle()));
    while (!sending) std::this_thread::yield();
    // The UI thread does not pump here: only the cancel can free the worker.
    ASSERT_TRUE(slot.Stop(5000)) << "round " << round;
    EXPECT_EQ(result.load(), 0);
    // The procedure's own return value shows that the worker ran on to its end after the failed
    // send.
    EXPECT_EQ(slot.ExitCode(), 3u);
    platform::PumpPendingMessages();  // an abandoned send is never run later
    EXPECT_EQ(handled, 0);
  }
}

TEST(WorkerStopTest, SendFromAStoppedWorkerFailsAtOnce) {
  // Answers 1, so a result of 0 cannot have come from this handler.
  TestWindow window([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
  WorkerSlot slot;
  CEvent proceed(true);
  std::atomic<LRESULT> result{-1};
  slot.Start("lomar-test", [&](ThreadParam* param) -> unsigned {
    // The event is never set, so the stop request is what ends this wait and the send after it is
    // made by a worker already stopping.
    platform::WaitForSingleObject(proceed, INFINITE);  // ends cancelled
    result = SendMessage(param->owner, WM_TEST, 0, 0);
    return platform::CurrentWorkerStopping() ? 1 : 0;
  }, window.Handle());
  ASSERT_TRUE(slot.Stop(5000));
  EXPECT_EQ(result.load(), 0);
  EXPECT_EQ(slot.ExitCode(), 1u);
}

}  // namespace

namespace {

// A window that is never idle: every WM_TEST posts the next one until told to stop.
struct BusyLoopRun {
  // Set by the watching thread and read by the handler on the loop's thread.
  std::atomic<bool> stopPosting{false};
  std::atomic<int> handled{0};
};

// An input source whose first look at the screen finds a request to end the program.
class CQuitOnInputSource : public platform::ILoopSource {
 public:
  void Wait(DWORD) override {
    // Returns without blocking and asks for the quit on the first call alone, so later looks at
    // the input do not ask again.
    ++m_waits;
    if (m_waits == 1) platform::PostQuitMessage(3);
  }
  void Wake() override {}
  int Waits() const { return m_waits; }

 private:
  int m_waits = 0;
};

// Runs fn on its own thread and reports whether it ended within the bound; when it did not, the
// busy window is told to stop so that the thread can still be joined.
bool EndsWithin(std::chrono::seconds bound, BusyLoopRun& run, const std::function<void()>& fn) {
  std::atomic<bool> ended{false};
  std::thread thread([&] {
    fn();
    ended = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!ended && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Taken before stopPosting is set; otherwise a loop that ended only because the stream was cut
  // off would count as in time.
  const bool inTime = ended.load();
  run.stopPosting = true;
  thread.join();
  return inTime;
}

// Handling one WM_TEST posts at most one successor, so a single busy message is queued at a time
// while the queue still never runs dry. The quit test below counts on that.
LRESULT BusyProc(BusyLoopRun& run, HWND hwnd, UINT msg) {
  if (msg != WM_TEST) return 0;
  ++run.handled;
  std::this_thread::sleep_for(std::chrono::microseconds(200));
  if (!run.stopPosting) PostMessage(hwnd, WM_TEST, 0, 0);
  return 0;
}

}  // namespace

TEST(BusyLoopTest, ScreenInputIsReadAndAnEndRequestFromItEndsTheLoopWhileMessagesKeepComing) {
  BusyLoopRun run;
  int code = -1;
  int waits = 0;
  const bool inTime = EndsWithin(std::chrono::seconds(5), run, [&] {
    CQuitOnInputSource source;
    TestWindow window([&](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT { return BusyProc(run, h, msg); });
    platform::SetLoopSource(&source);
    PostMessage(window.Handle(), WM_TEST, 0, 0);
    code = platform::RunMessageLoop();
    // The source is local to this function, so it is unregistered while it still exists, on the
    // same thread that installed it.
    platform::SetLoopSource(nullptr);
    waits = source.Waits();
  });
  EXPECT_TRUE(inTime) << "a loop that is never idle never read its screen input";
  EXPECT_EQ(code, 3);
  EXPECT_GE(waits, 1);
}

TEST(BusyLoopTest, QuitEndsTheLoopEvenWhileNewMessagesKeepArriving) {
  BusyLoopRun run;
  int code = -1;
  int handledAfterQuit = -1;
  const bool inTime = EndsWithin(std::chrono::seconds(5), run, [&] {
    int handledAtQuit = 0;
    TestWindow window([&](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT {
      if (msg == WM_DONE) {
        handledAtQuit = run.handled;
        platform::PostQuitMessage(4);
        return 0;
      }
      const LRESULT r = BusyProc(run, h, msg);
      // Checked after BusyProc has posted the successor, so the queue holds message 51 and then
      // WM_DONE. Handling 51 queues 52 behind WM_DONE; the quit then notes 51 handled, 52 still
      // runs, and 53, posted after the quit, must not. The difference is 1.
      if (run.handled == 50) PostMessage(h, WM_DONE, 0, 0);
      return r;
    });
    PostMessage(window.Handle(), WM_TEST, 0, 0);
    code = platform::RunMessageLoop();
    handledAfterQuit = run.handled - handledAtQuit;
  });
  EXPECT_TRUE(inTime) << "messages posted after the quit kept the loop running";
  EXPECT_EQ(code, 4);
  // What was queued when the quit came is still handled (one busy message), nothing after it.
  EXPECT_EQ(handledAfterQuit, 1);
}
