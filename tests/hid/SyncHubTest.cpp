// The sync readers of several devices on the program's one sync thread, against the simulated
// keyboard's and mouse's sync interfaces: each reader gets its own device's events, a stop ends
// one reader and the last stop the thread, a handler may stop or restart readers, an idle or
// gone channel costs no wake-up, and starts and stops from many threads while events flow.
#include <poll.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <random>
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
using hidtest::CSimFixture;

// The tests count live threads by this exact name, so it has to equal the name the shared sync
// thread gives itself. With any other string the checks for zero threads would pass without
// testing anything.
constexpr char kSyncThread[] = "lomar-device";
// A reader whose channel has no descriptor to poll reads on a thread of its own.
constexpr char kOwnReaderThread[] = "lomar-sync";

using testsupport::ThreadsNamed;

// Asks done() before looking at the clock, so a condition that already holds returns at once, and
// one that came true during the last sleep still counts. False means that the time ran out.
bool WaitUntil(const std::function<bool()>& done, int ms = 3000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The sync threads once a start has had the time to name them (a new thread names itself).
int SyncThreadsStarted(int expected) {
  // The result is dropped on purpose. The caller compares the fresh count below, so a missing
  // thread and a surplus one both show up as a wrong number.
  WaitUntil([&] { return ThreadsNamed(kSyncThread) >= expected; }, 1000);
  return ThreadsNamed(kSyncThread);
}

// What one reader's handler was given, and on which threads.
class CRecorder {
 public:
  // The handler keeps a bare pointer to this recorder, so the recorder must outlive every reader
  // that was started with it.
  CSyncReader::Handler Handler() {
    return [this](std::uint16_t code) { Record(code); };
  }
  // Runs on whichever thread delivers the event while the test thread reads the results, so all
  // three containers change under one lock. Sets keep each thread id and name once: four events on
  // one thread leave four codes but one id.
  void Record(std::uint16_t code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codes.push_back(code);
    m_threads.insert(std::this_thread::get_id());
    m_names.insert(platform::CurrentThreadName());
  }
  // Returns a copy made under the lock, so the caller can compare it while events go on arriving.
  std::vector<std::uint16_t> Codes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codes;
  }
  // Goes through Codes(), which takes the mutex, so it must not be called with m_mutex already
  // held.
  std::size_t Count() const { return Codes().size(); }
  std::set<std::thread::id> Threads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads;
  }
  std::set<std::string> Names() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_names;
  }

 private:
  // Mutable because the const getters lock it too.
  mutable std::mutex m_mutex;
  std::vector<std::uint16_t> m_codes;
  std::set<std::thread::id> m_threads;
  std::set<std::string> m_names;
};

class SyncHubTest : public CSimFixture {
 protected:
  // The leftover check comes first, because the later thread counts assume a start from zero. An
  // ASSERT that fails inside OpenSync leaves only OpenSync, but GoogleTest then skips the test
  // body, since a fatal failure was recorded during SetUp.
  void SetUp() override {
    ASSERT_EQ(ThreadsNamed(kSyncThread), 0) << "a sync thread left over from before";
    m_simBus.Plug(m_keyboard);
    m_simBus.Plug(m_mouse);
    OpenSync(m_keyboardSync, *m_keyboard);
    OpenSync(m_mouseSync, *m_mouse);
  }
  // Stops both readers while the recorders and transports they use still exist. A test may already
  // have stopped them, as a further Stop does nothing.
  void TearDown() override {
    m_keyboardReader.Stop(INFINITE);
    m_mouseReader.Stop(INFINITE);
    EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kSyncThread) == 0; })) << "the last stop ends the thread";
  }

  // Usage page 0x0C with usage 0x01 selects the sync interface, while the fixture's CommandPath
  // defaults to 0xFF1C and 0x92. The path is looked up anew on each call and is empty when the
  // device is not on the bus.
  std::wstring SyncPath(const sim::CSimDevice& d) { return FindPath(d.VendorId(), d.ProductId(), 0x0C, 0x01); }
  void OpenSync(CHidTransport& t, const sim::CSimDevice& d,
                CHidTransport::SyncOpen how = CHidTransport::SyncOpen::IfClosed) {
    const std::wstring path = SyncPath(d);
    ASSERT_FALSE(path.empty());
    t.OpenSyncLink(path.c_str(), TransportLink::Cable, how);
    ASSERT_TRUE(t.IsSyncLinkOpen(TransportLink::Cable));
  }
  void StartBoth() {
    m_keyboardReader.Start(m_keyboardSync, TransportLink::Cable, m_keyboardSeen.Handler());
    m_mouseReader.Start(m_mouseSync, TransportLink::Cable, m_mouseSeen.Handler());
  }
  // Sends code and waits until the recorder has it.
  static bool SendAndWait(sim::CSimDevice& d, const CRecorder& seen, std::uint16_t code) {
    // The count is taken before the send because the handler can run on the sync thread before
    // SendSyncEvent returns; taken afterwards, it could already include the event and the wait
    // would run to its timeout. Any new code satisfies the wait, not just this one, so a report
    // queued earlier can end it too soon.
    const std::size_t before = seen.Count();
    d.SendSyncEvent(code);
    return WaitUntil([&] { return seen.Count() > before; });
  }
  // Reads away what an earlier step left in the channel.
  static void Drain(CHidTransport& t) {
    // A timeout of 0 never waits for a report, and the loop ends on any answer other than Event,
    // so a dead channel ends it too. It is called while no reader listens on the channel;
    // otherwise the two would compete for the reports.
    std::uint16_t code = 0;
    while (t.ReadSyncReport(TransportLink::Cable, code, 0) == CHidTransport::SyncRead::Event) {
    }
  }
  // Lets the thread settle, then counts its polls over ms.
  static std::uint64_t RoundsOver(int ms) {
    // The pause lets rounds still owed to the last start, event or unplug finish before the
    // counter is first read, so they are not charged to the measured span.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint64_t before = CSyncHub::Shared().Rounds();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return CSyncHub::Shared().Rounds() - before;
  }

  // The declaration order matters. Members are destroyed in reverse, so the readers go first, then
  // the recorders their handlers point to, then the transports they read from. The buses belong to
  // the base class and outlive all of these.
  std::shared_ptr<sim::CSimKeyboard> m_keyboard = std::make_shared<sim::CSimKeyboard>();
  std::shared_ptr<sim::CSimMouse> m_mouse = std::make_shared<sim::CSimMouse>();
  CHidTransport m_keyboardSync{&m_hid};
  CHidTransport m_mouseSync{&m_hid};
  CRecorder m_keyboardSeen;
  CRecorder m_mouseSeen;
  CSyncReader m_keyboardReader;
  CSyncReader m_mouseReader;
};

TEST_F(SyncHubTest, TwoDevicesShareOneThreadAndEachReaderGetsItsOwnEventsInOrder) {
  StartBoth();
  EXPECT_TRUE(m_keyboardReader.Running());
  EXPECT_TRUE(m_mouseReader.Running());
  EXPECT_EQ(SyncThreadsStarted(1), 1);
  const std::vector<std::uint16_t> keyboardCodes = {0x0401, 0x0512, 0x0612, 0x1023};
  const std::vector<std::uint16_t> mouseCodes = {0x1123, 0x0402, 0x0403, 0x1101};
  // The sends alternate between the devices, so an event handed to the wrong reader or out of
  // order would show in the lists compared below.
  for (std::size_t i = 0; i < keyboardCodes.size(); ++i) {
    m_keyboard->SendSyncEvent(keyboardCodes[i]);
    m_mouse->SendSyncEvent(mouseCodes[i]);
  }
  ASSERT_TRUE(WaitUntil([&] { return m_keyboardSeen.Count() == 4 && m_mouseSeen.Count() == 4; }));
  EXPECT_EQ(m_keyboardSeen.Codes(), keyboardCodes);
  EXPECT_EQ(m_mouseSeen.Codes(), mouseCodes);
  EXPECT_EQ(m_keyboardReader.EventCount(), 4u);
  EXPECT_EQ(m_mouseReader.EventCount(), 4u);
  EXPECT_EQ(m_keyboardSeen.Threads().size(), 1u);
  // Each set holds one id, so equal sets mean that the same thread ran both handlers.
  EXPECT_EQ(m_keyboardSeen.Threads(), m_mouseSeen.Threads()) << "one thread for both";
  EXPECT_EQ(m_keyboardSeen.Names(), std::set<std::string>{kSyncThread});
  EXPECT_EQ(ThreadsNamed(kSyncThread), 1);
}

TEST_F(SyncHubTest, StoppingOneLeavesTheOtherAndTheLastStopEndsTheThread) {
  StartBoth();
  ASSERT_TRUE(SendAndWait(*m_keyboard, m_keyboardSeen, 0x0401));
  EXPECT_TRUE(m_keyboardReader.Stop(1000));
  EXPECT_FALSE(m_keyboardReader.Running());
  EXPECT_TRUE(m_mouseReader.Running());
  EXPECT_EQ(ThreadsNamed(kSyncThread), 1);
  // No reader takes this event, so it stays queued in the keyboard's channel. It turns up again
  // after the restart below.
  m_keyboard->SendSyncEvent(0x0402);
  ASSERT_TRUE(SendAndWait(*m_mouse, m_mouseSeen, 0x1123)) << "the other reader goes on";
  // An absence cannot be waited for, so this gives a wrongly delivered 0x0402 time to appear
  // before the list is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(m_keyboardSeen.Codes(), std::vector<std::uint16_t>{0x0401}) << "a stopped reader gets nothing";
  EXPECT_EQ(m_keyboardReader.EventCount(), 1u) << "the count stays until the next start";

  EXPECT_TRUE(m_mouseReader.Stop(1000));
  // Counted without WaitUntil: when Stop is called from outside a handler, the thread must already
  // be gone by the time the last Stop returns.
  EXPECT_EQ(ThreadsNamed(kSyncThread), 0) << "no thread once no reader listens";
  EXPECT_TRUE(m_mouseReader.Stop(1000)) << "a second stop does nothing";

  // A start brings the thread back; the event waiting in the channel meanwhile is read first.
  m_keyboardReader.Start(m_keyboardSync, TransportLink::Cable, m_keyboardSeen.Handler());
  EXPECT_EQ(SyncThreadsStarted(1), 1);
  ASSERT_TRUE(SendAndWait(*m_keyboard, m_keyboardSeen, 0x0403));
  // The queued 0x0402 alone can satisfy the SendAndWait above by raising the count from 1 to 2.
  // Waiting for 3 makes sure that 0x0403 has arrived as well.
  ASSERT_TRUE(WaitUntil([&] { return m_keyboardSeen.Count() == 3; }));
  EXPECT_EQ(m_keyboardSeen.Codes(), (std::vector<std::uint16_t>{0x0401, 0x0402, 0x0403}));
  // The recorder spans both runs and holds three codes, while the reader counts only 0x0402 and
  // 0x0403, the two since its second start.
  EXPECT_EQ(m_keyboardReader.EventCount(), 2u) << "counted from the new start";
}

TEST_F(SyncHubTest, ASlowHandlerDelaysTheOtherDeviceButNothingIsLost) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> first{true};
  m_keyboardReader.Start(m_keyboardSync, TransportLink::Cable, [&](std::uint16_t code) {
    // The exchange lets only the first call through. A second set_value on the same promise would
    // throw on the sync thread.
    if (first.exchange(false)) {
      entered.set_value();
      released.wait();
    }
    m_keyboardSeen.Record(code);
  });
  m_mouseReader.Start(m_mouseSync, TransportLink::Cable, m_mouseSeen.Handler());
  m_keyboard->SendSyncEvent(0x0401);
  // From here on the sync thread is known to be inside the keyboard's handler, so the mouse events
  // below are sent while it is held.
  entered.get_future().wait();
  const std::vector<std::uint16_t> mouseCodes = {0x1101, 0x1102, 0x1103, 0x1104, 0x1105};
  for (std::uint16_t code : mouseCodes) m_mouse->SendSyncEvent(code);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // An EXPECT rather than an ASSERT, so a failure still reaches the set_value that the blocked
  // handler is waiting for.
  EXPECT_EQ(m_mouseSeen.Count(), 0u) << "one thread: the mouse waits for the keyboard's handler";
  release.set_value();
  ASSERT_TRUE(WaitUntil([&] { return m_mouseSeen.Count() == mouseCodes.size(); }));
  EXPECT_EQ(m_mouseSeen.Codes(), mouseCodes);
  // Needs no wait of its own: the mouse events run on the same thread after the keyboard's handler
  // has returned, so its Record is already done.
  EXPECT_EQ(m_keyboardSeen.Codes(), std::vector<std::uint16_t>{0x0401});
}

// Stop returns only once the handler can no longer run: a late handler makes it answer false,
// but it still waits for it.
TEST_F(SyncHubTest, StopWaitsForTheRunningHandlerEvenWhenLate) {
  std::promise<void> entered;
  std::atomic<bool> finished{false};
  std::atomic<int> calls{0};
  m_keyboardReader.Start(m_keyboardSync, TransportLink::Cable, [&](std::uint16_t) {
    if (++calls == 1) {
      entered.set_value();
      // Far longer than the 20 ms given to Stop below, so that Stop must run late.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    // Set as the handler's last step, so finding it true right after Stop shows that Stop
    // outlasted the whole call.
    finished = true;
  });
  m_keyboard->SendSyncEvent(0x0401);
  entered.get_future().wait();
  const auto began = Clock::now();
  EXPECT_FALSE(m_keyboardReader.Stop(20)) << "late";
  EXPECT_TRUE(finished.load()) << "but the handler had ended";
  // The handler sleeps 150 ms, but its sleep may have begun a little before the clock was read.
  // The bound of 100 leaves room for that and is still well above the 20 ms limit.
  EXPECT_GE(Clock::now() - began, std::chrono::milliseconds(100));
  EXPECT_EQ(ThreadsNamed(kSyncThread), 0);
  m_keyboard->SendSyncEvent(0x0402);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(calls.load(), 1) << "no call after the stop";
}

// A handler that stops or restarts a reader, its own or another's, does not lock up.
TEST_F(SyncHubTest, AHandlerMayStopOrRestartReaders) {
  enum class Action { StopSelf, RestartSelf, StopOther, StopSelfAsTheLast };
  struct Case {
    const char* name;
    Action action;
  };
  const Case cases[] = {{"stop itself", Action::StopSelf},
                        {"restart itself", Action::RestartSelf},
                        {"stop the other reader", Action::StopOther},
                        {"stop itself as the last reader", Action::StopSelfAsTheLast}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case can leave a report behind: after "stop itself" nobody reads 0x0402, and without the
    // drain it would be the first event of "restart itself" and trigger the action too early.
    Drain(m_keyboardSync);
    Drain(m_mouseSync);
    CRecorder first;
    CRecorder second;
    std::atomic<bool> stopResult{false};
    m_keyboardReader.Start(m_keyboardSync, TransportLink::Cable, [&](std::uint16_t code) {
      // Recorded before the action, so the event is counted even when the action stops or replaces
      // this very reader.
      first.Record(code);
      switch (c.action) {
        case Action::StopSelf:
        // Called on the thread that runs this handler, so Stop cannot wait for the handler to end,
        // even with INFINITE; doing so would hang. The test needs it to return true here.
        case Action::StopSelfAsTheLast: stopResult = m_keyboardReader.Stop(INFINITE); break;
        case Action::RestartSelf:
          // Replaces the handler while the old one is still running. The running call finishes
          // with first, and the next event must go to second.
          m_keyboardReader.Start(m_keyboardSync, TransportLink::Cable, second.Handler());
          stopResult = true;
          break;
        case Action::StopOther: stopResult = m_mouseReader.Stop(INFINITE); break;
      }
    });
    // Leaving the mouse reader stopped makes the keyboard reader the last one, so its own Stop has
    // to end the thread it is running on.
    if (c.action != Action::StopSelfAsTheLast) {
      m_mouseReader.Start(m_mouseSync, TransportLink::Cable, m_mouseSeen.Handler());
    }
    ASSERT_TRUE(SendAndWait(*m_keyboard, first, 0x0401));
    // The event is recorded before the action runs, so the wait above can return too early. This
    // one makes sure that 0x0402 is sent only after the stop or restart has taken effect.
    ASSERT_TRUE(WaitUntil([&] { return stopResult.load(); }));
    m_keyboard->SendSyncEvent(0x0402);
    switch (c.action) {
      case Action::StopSelf:
        EXPECT_FALSE(m_keyboardReader.Running());
        EXPECT_TRUE(SendAndWait(*m_mouse, m_mouseSeen, 0x1101)) << "the other reader goes on";
        break;
      case Action::RestartSelf:
        EXPECT_TRUE(m_keyboardReader.Running());
        EXPECT_TRUE(WaitUntil([&] { return second.Count() == 1; })) << "the new handler takes the next event";
        break;
      case Action::StopOther:
        EXPECT_FALSE(m_mouseReader.Running());
        EXPECT_TRUE(m_keyboardReader.Running());
        EXPECT_TRUE(WaitUntil([&] { return first.Count() == 2; })) << "the handler's own reader goes on";
        break;
      case Action::StopSelfAsTheLast:
        EXPECT_FALSE(m_keyboardReader.Running());
        // Polled rather than checked at once, because the thread can end only after the handler
        // that called Stop has returned.
        EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kSyncThread) == 0; })) << "the thread ends after the handler";
        break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Only "stop the other reader" leaves this handler in place, so it sees both 0x0401 and
    // 0x0402. In the other cases it sees 0x0401 alone, and the pause above gives a stray second
    // call time to show.
    EXPECT_EQ(first.Count(), c.action == Action::StopOther ? 2u : 1u);
    // The handler refers to first, second and stopResult, which end with this pass of the loop, so
    // the readers are stopped before then.
    m_keyboardReader.Stop(INFINITE);
    m_mouseReader.Stop(INFINITE);
    EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kSyncThread) == 0; }));
  }
}

TEST_F(SyncHubTest, AnIdleThreadDoesNotWake) {
  StartBoth();
  ASSERT_TRUE(SendAndWait(*m_keyboard, m_keyboardSeen, 0x0401));
  ASSERT_TRUE(SendAndWait(*m_mouse, m_mouseSeen, 0x0401));
  // Both readers have just handled an event, so the thread is known to be running. Zero rounds in
  // 200 ms then means that it blocks with no periodic timeout.
  EXPECT_EQ(RoundsOver(200), 0u);
}

// A device pulled while its reader listens: its channel's descriptor stays ready for good, yet
// the thread does not spin on it, the other reader goes on, and a reopened channel is read
// without a new start.
TEST_F(SyncHubTest, AGoneDeviceCostsNoWakeUpsAndAReopenedChannelIsReadAgain) {
  StartBoth();
  m_simBus.Unplug(m_keyboard);
  // Allows one round for noticing the unplug. A thread spinning on the ready descriptor would
  // count far more in 200 ms.
  EXPECT_LE(RoundsOver(200), 1u);
  EXPECT_TRUE(m_keyboardReader.Running()) << "the reader listens until its interface is closed";
  ASSERT_TRUE(SendAndWait(*m_mouse, m_mouseSeen, 0x1101));

  m_simBus.Plug(m_keyboard);
  // The link was not closed after the unplug, so the open asks for Replace instead of the default
  // IfClosed.
  OpenSync(m_keyboardSync, *m_keyboard, CHidTransport::SyncOpen::Replace);
  EXPECT_TRUE(SendAndWait(*m_keyboard, m_keyboardSeen, 0x0512));

  // Closed and opened again under the running reader.
  m_keyboardSync.CloseSyncLink(TransportLink::Cable);
  EXPECT_EQ(RoundsOver(50), 0u) << "a closed link is not polled";
  OpenSync(m_keyboardSync, *m_keyboard);
  EXPECT_TRUE(SendAndWait(*m_keyboard, m_keyboardSeen, 0x0612));
  EXPECT_EQ(m_keyboardSeen.Codes(), (std::vector<std::uint16_t>{0x0512, 0x0612}));
}

TEST_F(SyncHubTest, TheSimulatorsReadyDescriptorIsSetWhileAReportWaits) {
  // The test keeps its own reference to the handle, so the descriptor can still be polled after
  // the unplug. No reader is started here, so only the test takes reports from the queue.
  const std::shared_ptr<hid::CHidHandle> handle = m_keyboardSync.SyncInputHandle(TransportLink::Cable);
  ASSERT_NE(handle, nullptr);
  const auto ready = [&] {
    // A timeout of 0 asks for the state at this moment. poll returns the number of descriptors
    // with something to report, and it also counts a hang-up or error, not only input.
    pollfd fd{handle->InputReadyFd(), POLLIN, 0};
    return poll(&fd, 1, 0) == 1;
  };
  ASSERT_GE(handle->InputReadyFd(), 0);
  EXPECT_FALSE(ready());
  m_keyboard->SendSyncEvent(0x0401);
  m_keyboard->SendSyncEvent(0x0402);
  EXPECT_TRUE(ready());
  std::uint16_t code = 0;
  EXPECT_EQ(m_keyboardSync.ReadSyncReport(TransportLink::Cable, code, 0), CHidTransport::SyncRead::Event);
  EXPECT_EQ(code, 0x0401);
  EXPECT_TRUE(ready()) << "level-triggered: one report is still queued";
  EXPECT_EQ(m_keyboardSync.ReadSyncReport(TransportLink::Cable, code, 0), CHidTransport::SyncRead::Event);
  EXPECT_EQ(code, 0x0402);
  EXPECT_FALSE(ready());
  EXPECT_EQ(m_keyboardSync.ReadSyncReport(TransportLink::Cable, code, 0), CHidTransport::SyncRead::Nothing);
  m_simBus.Unplug(m_keyboard);
  EXPECT_TRUE(ready()) << "a gone device stays ready";
  // An empty queue answered Nothing above, while a pulled device answers Dead. The difference lets
  // a caller tell a quiet channel from one that is finished.
  EXPECT_EQ(m_keyboardSync.ReadSyncReport(TransportLink::Cable, code, 0), CHidTransport::SyncRead::Dead);
  m_keyboardSync.CloseSyncLink(TransportLink::Cable);
  EXPECT_EQ(m_keyboardSync.SyncInputHandle(TransportLink::Cable), nullptr);
}

// A backend whose handles have no input-ready descriptor: the simulator's, with it hidden.
class CNoDescriptorBackend final : public hid::CHidBackend {
 public:
  explicit CNoDescriptorBackend(sim::CSimBus& bus) : m_inner(bus) {}
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override { return m_inner.Enumerate(out); }
  bool OwnsPath(const std::wstring& path) const override { return m_inner.OwnsPath(path); }
  int Open(const std::wstring& path, unsigned access, std::unique_ptr<hid::CHidHandle>& out) override {
    // Opened into a local first, so on failure out stays untouched and the inner backend's result
    // code is passed on. On success the wrapper takes ownership of the real handle.
    std::unique_ptr<hid::CHidHandle> inner;
    const int r = m_inner.Open(path, access, inner);
    if (r == hid::kHidOpenOk) out = std::make_unique<CHandle>(std::move(inner));
    return r;
  }

 private:
  // Forwards the calls it overrides but does not override InputReadyFd, so the base class answers
  // -1, as the test below checks. Forwarding that call as well would defeat the purpose of the
  // wrapper.
  class CHandle final : public hid::CHidHandle {
   public:
    explicit CHandle(std::unique_ptr<hid::CHidHandle> inner) : m_handle(std::move(inner)) {}
    const hid::HidInterfaceInfo& Info() const override { return m_handle->Info(); }
    int ReadInput(std::uint8_t* b, std::size_t n, std::size_t* got, DWORD t) override {
      return m_handle->ReadInput(b, n, got, t);
    }
    int WriteOutput(const std::uint8_t* b, std::size_t n, std::size_t* w, DWORD t) override {
      return m_handle->WriteOutput(b, n, w, t);
    }
    int SetFeature(const std::uint8_t* b, std::size_t n) override { return m_handle->SetFeature(b, n); }
    int GetFeature(std::uint8_t* b, std::size_t n, std::size_t* got) override {
      return m_handle->GetFeature(b, n, got);
    }
    void Cancel() override { m_handle->Cancel(); }

   private:
    std::unique_ptr<hid::CHidHandle> m_handle;
  };
  hid::CHidBackendSim m_inner;
};

TEST_F(SyncHubTest, AHandleWithoutADescriptorIsReadOnAThreadOfItsOwn) {
  // A separate bus with only the wrapping backend, so the keyboard's path cannot open through the
  // plain simulator backend on m_hid. It works on the same m_simBus, which is why a path found
  // through m_hid is valid here as well. Declared before plain, which points to it.
  hid::CHidBus plainBus;
  plainBus.AddBackend(std::make_shared<CNoDescriptorBackend>(m_simBus));
  CHidTransport plain(&plainBus);
  plain.OpenSyncLink(SyncPath(*m_keyboard).c_str(), TransportLink::Cable);
  ASSERT_TRUE(plain.IsSyncLinkOpen(TransportLink::Cable));
  ASSERT_EQ(plain.SyncInputHandle(TransportLink::Cable)->InputReadyFd(), -1);
  CRecorder seen;
  CSyncReader reader;
  reader.Start(plain, TransportLink::Cable, seen.Handler());
  m_mouseReader.Start(m_mouseSync, TransportLink::Cable, m_mouseSeen.Handler());
  EXPECT_TRUE(reader.Running());
  EXPECT_EQ(SyncThreadsStarted(1), 1);
  EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kOwnReaderThread) == 1; }, 1000)) << "its own thread besides the shared one";
  ASSERT_TRUE(SendAndWait(*m_keyboard, seen, 0x0401));
  ASSERT_TRUE(SendAndWait(*m_mouse, m_mouseSeen, 0x1101));
  EXPECT_NE(seen.Threads(), m_mouseSeen.Threads());
  EXPECT_EQ(reader.EventCount(), 1u);
  EXPECT_TRUE(reader.Stop(1000));
  EXPECT_FALSE(reader.Running());
  EXPECT_EQ(ThreadsNamed(kSyncThread), 1);
  // The reader's own thread must be gone as soon as Stop returns, while the shared thread stays up
  // for the mouse reader.
  EXPECT_EQ(ThreadsNamed(kOwnReaderThread), 0);
  // Started again on a channel that has a descriptor, it joins the shared thread.
  reader.Start(m_keyboardSync, TransportLink::Cable, seen.Handler());
  // No wait for a name is needed, because the mouse reader has kept the shared thread running. A
  // count of 2 would mean that the restart had made a second one.
  EXPECT_EQ(ThreadsNamed(kSyncThread), 1);
  ASSERT_TRUE(SendAndWait(*m_keyboard, seen, 0x0402));
  reader.Stop(INFINITE);
  plain.CloseSyncLink(TransportLink::Cable);
}

// Starts and stops from several threads, some on one reader at once, some from inside handlers,
// while both devices keep sending: no crash, no race (the sanitizers watch), no reader left
// behind, and the readers work afterwards.
TEST_F(SyncHubTest, StartsAndStopsFromSeveralThreadsWhileEventsFlow) {
  constexpr int kReaders = 4;
  constexpr int kThreads = 4;
  constexpr int kRounds = 150;
  CSyncReader readers[kReaders];
  std::atomic<std::uint32_t> handled{0};
  // Readers 0 and 2 share the keyboard's channel and readers 1 and 3 the mouse's, so two readers
  // can listen on one channel at once.
  CHidTransport* transports[kReaders] = {&m_keyboardSync, &m_mouseSync, &m_keyboardSync, &m_mouseSync};
  // Kept as std::function objects in an array so that a handler can pass its own entry back to
  // Start, which a plain lambda could not name.
  std::function<void(std::uint16_t)> handlers[kReaders];
  for (int i = 0; i < kReaders; ++i) {
    handlers[i] = [&, i](std::uint16_t code) {
      ++handled;
      // Codes count up from 0x1000, even ones to the keyboard and odd ones to the mouse. 0x1006
      // (4102 = 7 * 586) restarts a keyboard reader, 0x1007 (4103 = 11 * 373) stops a mouse
      // reader, and 0x103E (4158 = 77 * 54) does both in one call, restart first.
      if (code % 7 == 0) readers[i].Start(*transports[i], TransportLink::Cable, handlers[i]);
      if (code % 11 == 0) readers[i].Stop(INFINITE);
    };
  }
  std::atomic<bool> sending{true};
  std::thread sender([&] {
    std::uint16_t code = 0x1000;
    while (sending) {
      m_keyboard->SendSyncEvent(code++);
      m_mouse->SendSyncEvent(code++);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      // Fixed seeds give each worker the same sequence of choices on every run; only the
      // interleaving of the threads varies.
      std::mt19937 random(static_cast<unsigned>(t + 1));
      for (int r = 0; r < kRounds; ++r) {
        const int i = static_cast<int>(random() % kReaders);
        if (random() % 2 == 0) {
          readers[i].Start(*transports[i], TransportLink::Cable, handlers[i]);
        } else {
          // Limits of 0 to 2 ms make late stops likely, so the result is ignored. Only the end
          // state is checked.
          readers[i].Stop(static_cast<DWORD>(random() % 3));
        }
        // Pauses in 10 of the 150 rounds (0, 16, up to 144), so that events get handled between
        // the bursts of starts and stops.
        if (r % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  // The workers finish while events still flow, and only then does the sender stop, so no start or
  // stop runs against silent devices.
  for (auto& w : workers) w.join();
  sending = false;
  sender.join();
  // Needed before the test returns: readers is declared ahead of handled and handlers and so is
  // destroyed after them, and a reader still running could call a handler that no longer exists.
  // Each handler touches only its own reader, so a stop here is not undone by another's handler.
  for (auto& r : readers) r.Stop(INFINITE);
  for (auto& r : readers) EXPECT_FALSE(r.Running());
  // Guards against an empty pass in which no event ever reached a handler.
  EXPECT_GT(handled.load(), 0u);
  EXPECT_TRUE(WaitUntil([] { return ThreadsNamed(kSyncThread) == 0; }));
  StartBoth();
  EXPECT_TRUE(SendAndWait(*m_keyboard, m_keyboardSeen, 0x0401));
  EXPECT_TRUE(SendAndWait(*m_mouse, m_mouseSeen, 0x0401));
}

}  // namespace
