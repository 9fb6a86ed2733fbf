// Timed passes on the program's device thread: a pacer runs at the pace its step answers, parks
// and is woken, a wake that comes while a pass decides to park is not lost, a removal waits for
// a running pass (and does not from the pass itself), and pacers share the thread with the sync
// readers, which lives while either has something to do.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SimFixture.h"
#include "device/SyncHub.h"
#include "device/SyncReader.h"
#include "platform/ThreadName.h"
#include "sim/SimKinds.h"
#include "support/ThreadNames.h"

namespace {

using Clock = std::chrono::steady_clock;
using Pacer = CSyncHub::Pacer;
using testsupport::ThreadsNamed;

constexpr char kDeviceThread[] = "lomar-device";

bool WaitUntil(const std::function<bool()>& done, int ms = 3000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

CSyncHub& Hub() { return CSyncHub::Shared(); }

// A step whose answer the test sets, recording the threads it ran on.
struct CScriptedStep {
  std::atomic<int> answer{5};
  std::atomic<int> runs{0};
  std::mutex mutex;
  std::set<std::string> names;

  Pacer::Step Step() {
    return [this] {
      ++runs;
      {
        std::lock_guard<std::mutex> lock(mutex);
        names.insert(platform::CurrentThreadName());
      }
      return answer.load();
    };
  }
};

// A step that blocks until released, to hold a pass in the middle.
struct CGate {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool open = false;

  void Enter() {
    std::unique_lock<std::mutex> lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [this] { return open; });
  }
  bool WaitEntered() {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(3), [this] { return entered; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
    changed.notify_all();
  }
};

class DeviceHubPacerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ThreadsNamed(kDeviceThread), 0) << "a device thread left over from before"; }
  void TearDown() override {
    for (const auto& pacer : m_pacers) Hub().RemovePacer(pacer, INFINITE);
    EXPECT_EQ(ThreadsNamed(kDeviceThread), 0) << "the last removal ends the thread";
  }
  std::shared_ptr<Pacer> Make(Pacer::Step step) {
    m_pacers.push_back(std::make_shared<Pacer>(std::move(step)));
    return m_pacers.back();
  }

  std::vector<std::shared_ptr<Pacer>> m_pacers;
};

TEST_F(DeviceHubPacerTest, PassesRunAtTheStepsPaceOnTheDeviceThread) {
  struct Case {
    int paceMs;
    int least;  // passes in 300 ms, with room for a loaded machine
    int most;
  };
  for (const Case c : {Case{2, 40, 151}, Case{10, 10, 31}, Case{50, 3, 7}}) {
    SCOPED_TRACE(c.paceMs);
    CScriptedStep script;
    script.answer = c.paceMs;
    auto pacer = Make(script.Step());
    Hub().AddPacer(pacer, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int runs = script.runs.load();
    EXPECT_GE(runs, c.least);
    EXPECT_LE(runs, c.most);
    {
      std::lock_guard<std::mutex> lock(script.mutex);
      EXPECT_EQ(script.names, std::set<std::string>{kDeviceThread});
    }
    EXPECT_TRUE(Hub().RemovePacer(pacer, 1000));
    EXPECT_FALSE(pacer->Active());
    // Counted once the pass has returned: compared when none can be running.
    EXPECT_EQ(pacer->Passes(), static_cast<std::uint64_t>(script.runs.load()));
    const int after = script.runs.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(script.runs.load(), after) << "no pass after the removal";
    EXPECT_EQ(ThreadsNamed(kDeviceThread), 0);
  }
}

TEST_F(DeviceHubPacerTest, AParkedPacerCostsNothingAndAWakeRunsItAgain) {
  CScriptedStep script;
  script.answer = Pacer::kPark;
  auto pacer = Make(script.Step());
  Hub().AddPacer(pacer, 0);
  ASSERT_TRUE(WaitUntil([&] { return pacer->Parked(); }));
  EXPECT_EQ(script.runs.load(), 1);
  EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kDeviceThread) == 0; })) << "nothing else to do: the thread ends";
  const std::uint64_t rounds = Hub().Rounds();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Hub().Rounds(), rounds);
  EXPECT_EQ(script.runs.load(), 1);

  // Woken, it runs (the thread started for it) until its step parks it again.
  script.answer = 2;
  Hub().WakePacer(pacer);
  EXPECT_FALSE(pacer->Parked());
  ASSERT_TRUE(WaitUntil([&] { return script.runs.load() >= 10; }));
  EXPECT_EQ(ThreadsNamed(kDeviceThread), 1);
  script.answer = Pacer::kPark;
  ASSERT_TRUE(WaitUntil([&] { return pacer->Parked(); }));
  EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kDeviceThread) == 0; }));

  // A wake of a running pacer changes nothing of its pace; one of a removed pacer starts nothing.
  Hub().RemovePacer(pacer, 1000);
  Hub().WakePacer(pacer);
  const int runs = script.runs.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(script.runs.load(), runs);
  EXPECT_EQ(ThreadsNamed(kDeviceThread), 0);
  Hub().AddPacer(pacer, 0);
  EXPECT_FALSE(pacer->Active()) << "a removed pacer is not added again";
}

TEST_F(DeviceHubPacerTest, AWakeDuringAPassThatParksKeepsThePacerRunning) {
  CGate gate;
  std::atomic<int> runs{0};
  auto pacer = Make([&]() -> int {
    if (++runs == 1) gate.Enter();
    return Pacer::kPark;  // every pass asks to park
  });
  Hub().AddPacer(pacer, 0);
  ASSERT_TRUE(gate.WaitEntered());
  Hub().WakePacer(pacer);  // while the first pass runs and is about to park
  gate.Open();
  ASSERT_TRUE(WaitUntil([&] { return runs.load() >= 2; })) << "the wake gave it one more pass";
  ASSERT_TRUE(WaitUntil([&] { return pacer->Parked(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(runs.load(), 2);
}

TEST_F(DeviceHubPacerTest, ARemovalWaitsForTheRunningPassButNotFromThePassItself) {
  CGate gate;
  std::atomic<int> runs{0};
  auto pacer = Make([&]() -> int {
    ++runs;
    gate.Enter();
    return 1;
  });
  Hub().AddPacer(pacer, 0);
  ASSERT_TRUE(gate.WaitEntered());
  std::atomic<bool> removed{false};
  std::thread remover([&] {
    Hub().RemovePacer(pacer, INFINITE);
    removed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(removed.load()) << "the pass still runs";
  gate.Open();
  remover.join();
  EXPECT_TRUE(removed.load());
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(ThreadsNamed(kDeviceThread), 0) << "the removal waited for the thread to end";

  // A pass that removes its own pacer returns at once and is the last one.
  std::atomic<int> selfRuns{0};
  std::shared_ptr<Pacer> self;
  self = Make([&]() -> int {
    ++selfRuns;
    EXPECT_TRUE(Hub().RemovePacer(self, 1000));
    return 1;
  });
  Hub().AddPacer(self, 0);
  ASSERT_TRUE(WaitUntil([&] { return !self->Active(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(selfRuns.load(), 1);
  EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kDeviceThread) == 0; }));
}

// Many threads adding, waking and removing pacers at once: every pacer that stays added runs,
// never two device threads, and nothing runs after the last removal.
TEST_F(DeviceHubPacerTest, StartsWakesAndRemovalsFromManyThreads) {
  constexpr int kThreads = 6;
  std::atomic<bool> done{false};
  std::atomic<int> most{0};
  std::thread watcher([&] {
    while (!done) {
      const int now = ThreadsNamed(kDeviceThread);
      if (now > most) most = now;
    }
  });
  std::vector<std::thread> workers;
  std::atomic<int> parkEvery{0};
  for (int n = 0; n < kThreads; ++n) {
    workers.emplace_back([&, n] {
      for (int i = 0; i < 60; ++i) {
        auto pacer = std::make_shared<Pacer>([&, i]() -> int { return (++parkEvery % 3 == 0) ? Pacer::kPark : (i % 3); });
        Hub().AddPacer(pacer, static_cast<DWORD>(i % 2));
        for (int w = 0; w < 3; ++w) Hub().WakePacer(pacer);
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 100 * n));
        Hub().RemovePacer(pacer, INFINITE);
        EXPECT_FALSE(pacer->Active());
      }
    });
  }
  for (std::thread& t : workers) t.join();
  done = true;
  watcher.join();
  EXPECT_LE(most.load(), 1);
  EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kDeviceThread) == 0; }));
}

// With the simulated keyboard's sync interface: a reader and a pacer on the one thread; the
// reader's removal leaves the thread to the pacer, and the pacer's park then ends it.
class DeviceHubSharingTest : public hidtest::CSimFixture {};

TEST_F(DeviceHubSharingTest, ReadersAndPacersShareTheThreadThatLivesWhileEitherWorks) {
  ASSERT_EQ(ThreadsNamed(kDeviceThread), 0);
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  m_simBus.Plug(keyboard);
  CHidTransport sync(&m_hid);
  const std::wstring path = FindPath(keyboard->VendorId(), keyboard->ProductId(), 0x0C, 0x01);
  ASSERT_FALSE(path.empty());
  sync.OpenSyncLink(path.c_str(), TransportLink::Cable);
  std::mutex mutex;
  std::set<std::string> eventThreads;
  std::atomic<int> events{0};
  CSyncReader reader;
  reader.Start(sync, TransportLink::Cable, [&](std::uint16_t) {
    std::lock_guard<std::mutex> lock(mutex);
    eventThreads.insert(platform::CurrentThreadName());
    ++events;
  });
  CScriptedStep script;
  script.answer = 3;
  auto pacer = std::make_shared<Pacer>(script.Step());
  Hub().AddPacer(pacer, 0);
  keyboard->SendSyncEvent(0x0401);
  ASSERT_TRUE(WaitUntil([&] { return events.load() == 1 && script.runs.load() > 5; }));
  EXPECT_EQ(ThreadsNamed(kDeviceThread), 1);
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(eventThreads, std::set<std::string>{kDeviceThread});
  }
  {
    std::lock_guard<std::mutex> lock(script.mutex);
    EXPECT_EQ(script.names, std::set<std::string>{kDeviceThread});
  }

  EXPECT_TRUE(reader.Stop(1000));
  const int runs = script.runs.load();
  ASSERT_TRUE(WaitUntil([&] { return script.runs.load() > runs + 5; })) << "the pacer goes on alone";
  EXPECT_EQ(ThreadsNamed(kDeviceThread), 1);
  script.answer = Pacer::kPark;
  ASSERT_TRUE(WaitUntil([&] { return pacer->Parked(); }));
  EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kDeviceThread) == 0; }));

  // A parked pacer keeps no thread for itself, yet a reader brings one back and a wake runs it on it.
  reader.Start(sync, TransportLink::Cable, [&](std::uint16_t) { ++events; });
  ASSERT_TRUE(WaitUntil([] { return ThreadsNamed(kDeviceThread) == 1; }));
  script.answer = 4;
  Hub().WakePacer(pacer);
  ASSERT_TRUE(WaitUntil([&] { return script.runs.load() > runs + 10; }));
  Hub().RemovePacer(pacer, 1000);
  reader.Stop(1000);
  EXPECT_EQ(ThreadsNamed(kDeviceThread), 0);
  sync.CloseSyncLink(TransportLink::Cable);
}

}  // namespace
