#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/Sync.h"
#include "platform/Tick.h"

using platform::CCriticalSection;
using platform::CEvent;
using platform::ThreadParam;
using platform::Waitable;
using platform::WaitForMultiple;
using platform::WaitForSingleObject;
using platform::WorkerSlot;

namespace {

TEST(EventTest, ManualResetStaysSetUntilReset) {
  CEvent event(true);
  EXPECT_FALSE(event.IsSet());
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  event.Set();
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  event.Reset();
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(EventTest, AutoResetReleasesOneWaitAndClearsItself) {
  CEvent event(false, true);
  EXPECT_TRUE(event.IsSet());
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_FALSE(event.IsSet());
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  event.Set();
  event.Set();  // setting twice is still one signal
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(EventTest, AutoResetWakesExactlyOneOfTwoWaiters) {
  CEvent event(false);
  CEvent stop(true);
  std::atomic<int> woken{0};
  auto waiter = [&] {
    const Waitable items[] = {Waitable::Of(event), Waitable::Of(stop)};
    if (WaitForMultiple(items, false, INFINITE) == WAIT_OBJECT_0) ++woken;
  };
  std::thread a(waiter);
  std::thread b(waiter);
  event.Set();
  while (event.IsSet()) std::this_thread::yield();  // one waiter took it
  stop.Set();
  a.join();
  b.join();
  EXPECT_EQ(woken.load(), 1);
}

TEST(WaitTest, ReturnsTheIndexOfTheFirstReadyItemAmongEventsAndDescriptors) {
  CEvent first(true);
  CEvent second(true);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const Waitable items[] = {Waitable::Of(first), Waitable::OfFd(pipeFds[0], POLLIN), Waitable::Of(second)};
  EXPECT_EQ(WaitForMultiple(items, false, 0), WAIT_TIMEOUT);
  second.Set();
  EXPECT_EQ(WaitForMultiple(items, false, 0), WAIT_OBJECT_0 + 2);
  ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
  EXPECT_EQ(WaitForMultiple(items, false, 0), WAIT_OBJECT_0 + 1);
  first.Set();
  EXPECT_EQ(WaitForMultiple(items, false, 0), WAIT_OBJECT_0);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(WaitTest, WaitAllTakesEverySignalOrNone) {
  CEvent a(false);
  CEvent b(false);
  const Waitable items[] = {Waitable::Of(a), Waitable::Of(b)};
  a.Set();
  EXPECT_EQ(WaitForMultiple(items, true, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(a.IsSet()) << "a wait that failed must not eat a signal";
  b.Set();
  EXPECT_EQ(WaitForMultiple(items, true, 0), WAIT_OBJECT_0);
  EXPECT_FALSE(a.IsSet());
  EXPECT_FALSE(b.IsSet());
}

TEST(WaitTest, WaitAllEndsWhenTheLastItemTurnsReady) {
  CEvent a(true, true);
  CEvent b(true);
  std::thread setter([&] { b.Set(); });
  const Waitable items[] = {Waitable::Of(a), Waitable::Of(b)};
  EXPECT_EQ(WaitForMultiple(items, true, INFINITE), WAIT_OBJECT_0);
  setter.join();
}

TEST(WaitTest, TimeOutRunsOnTheManualClock) {
  platform::ManualClock clock(5000);
  CEvent never(true);
  std::atomic<DWORD> result{0};
  std::atomic<bool> done{false};
  std::uint64_t began = 0;
  std::uint64_t ended = 0;
  std::thread waiter([&] {
    began = platform::NowMs();
    result = WaitForSingleObject(never, 300);
    ended = platform::NowMs();
    done = true;
  });
  // The clock moves only when we move it, so the wait ends only once 300 ms have passed on it.
  while (!done) {
    clock.Advance(50);
    std::this_thread::yield();
  }
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_TIMEOUT);
  EXPECT_GE(ended - began, 300u);
}

TEST(WaitTest, RealTimeOutNeverEndsEarly) {
  CEvent never(true);
  for (DWORD timeout : {1u, 7u, 20u}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(never, timeout), WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(timeout)) << timeout;
  }
}

TEST(CriticalSectionTest, IsRecursiveAndExcludesOtherThreads) {
  CCriticalSection cs;
  cs.Lock();
  cs.Lock();
  bool otherGotIt = true;
  std::thread other([&] { otherGotIt = cs.TryLock(); });
  other.join();
  EXPECT_FALSE(otherGotIt);
  cs.Unlock();
  cs.Unlock();
  std::thread after([&] {
    otherGotIt = cs.TryLock();
    if (otherGotIt) cs.Unlock();
  });
  after.join();
  EXPECT_TRUE(otherGotIt);
}

TEST(WorkerSlotTest, PassesItsParameterBlockAndKeepsTheExitCode) {
  WorkerSlot slot;
  int user = 0;
  HWND owner = reinterpret_cast<HWND>(0x1234);
  ASSERT_TRUE(slot.Start("lomar-test", [](ThreadParam* p) -> unsigned {
    ++*static_cast<int*>(p->user);
    return p->stopEvent != nullptr && p->owner == reinterpret_cast<HWND>(0x1234) ? 11 : 99;
  }, owner, &user));
  slot.Join();
  EXPECT_EQ(user, 1);
  EXPECT_EQ(slot.ExitCode(), 11u);
  EXPECT_FALSE(slot.Running());
  ASSERT_TRUE(slot.Start("lomar-test", [](ThreadParam*) -> unsigned { return 12; }));  // the slot can be reused
  EXPECT_TRUE(slot.Stop(5000));
  EXPECT_EQ(slot.ExitCode(), 12u);
}

TEST(WorkerSlotTest, StartFailsWhileAThreadRuns) {
  WorkerSlot slot;
  ASSERT_TRUE(slot.Start("lomar-test", [](ThreadParam* p) -> unsigned {
    WaitForSingleObject(*p->stopEvent, INFINITE);
    return 0;
  }));
  EXPECT_FALSE(slot.Start("lomar-test", [](ThreadParam*) -> unsigned { return 0; }));
  EXPECT_TRUE(slot.Stop(5000));
}

TEST(WorkerSlotTest, StopCancelsBlockingWaitsButAWaitOnTheStopEventSeesTheEvent) {
  struct Case {
    bool waitOnStopEvent;
    DWORD expected;
  };
  for (const Case& c : {Case{false, WAIT_CANCELLED}, Case{true, WAIT_OBJECT_0 + 1}}) {
    WorkerSlot slot;
    CEvent unrelated(true);
    std::atomic<DWORD> result{0};
    std::atomic<bool> waiting{false};
    slot.Start("lomar-test", [&](ThreadParam* p) -> unsigned {
      std::vector<Waitable> items{Waitable::Of(unrelated)};
      if (c.waitOnStopEvent) items.push_back(Waitable::Of(*p->stopEvent));
      waiting = true;
      result = WaitForMultiple(items, false, INFINITE);
      return 0;
    });
    while (!waiting) std::this_thread::yield();
    EXPECT_TRUE(slot.Stop(5000));
    EXPECT_EQ(result.load(), c.expected);
    EXPECT_TRUE(slot.StopEvent().IsSet());
  }
}

TEST(WorkerSlotTest, ALateWorkerIsReportedAndStillJoinedNotKilled) {
  CEvent release(true);
  std::atomic<bool> finishedItsWork{false};
  {
    WorkerSlot slot;
    slot.Start("lomar-test", [&](ThreadParam*) -> unsigned {
      // Ignores the stop: blocks on something no cancel reaches.
      while (!release.IsSet()) std::this_thread::yield();
      finishedItsWork = true;
      return 5;
    });
    EXPECT_FALSE(slot.Stop(20));
    EXPECT_TRUE(slot.Running());
    release.Set();
    slot.Join();
    EXPECT_EQ(slot.ExitCode(), 5u);
  }
  EXPECT_TRUE(finishedItsWork.load());
}

TEST(WorkerSlotTest, StopEndsAWorkersSleep) {
  WorkerSlot slot;
  std::atomic<bool> sleeping{false};
  slot.Start("lomar-test", [&](ThreadParam*) -> unsigned {
    sleeping = true;
    Sleep(600000);
    return platform::CurrentWorkerStopping() ? 1 : 0;
  });
  while (!sleeping) std::this_thread::yield();
  EXPECT_TRUE(slot.Stop(5000));
  EXPECT_EQ(slot.ExitCode(), 1u);
}

TEST(WorkerSlotTest, NonWorkerThreadsAreNeverStopping) { EXPECT_FALSE(platform::CurrentWorkerStopping()); }

}  // namespace

namespace {

TEST(TickTest, TheWaitUntilTheNextTickStepEndsExactlyWhereTheCounterMovesOn) {
  platform::ManualClock clock(0);
  // Over a few seconds from zero and from near the 32-bit wrap, at every millisecond: the
  // counter still shows the same step one millisecond before the wait ends, and the next one
  // when it ends.
  for (const std::uint64_t start : {std::uint64_t{0}, std::uint64_t{0xFFFFFFFFull - 1500}}) {
    for (std::uint64_t now = start; now < start + 3000; ++now) {
      const DWORD wait = platform::MsUntilNextTickStep(now);
      ASSERT_GE(wait, 1u) << now;
      ASSERT_LE(wait, 16u) << now;
      clock.Set(now);
      const std::uint64_t shown = GetTickCount64();
      clock.Set(now + wait - 1);
      ASSERT_EQ(GetTickCount64(), shown) << now;
      clock.Set(now + wait);
      ASSERT_GT(GetTickCount64(), shown) << now;
    }
  }
}

}  // namespace
