/*
 * Builds events, waits and worker threads on eventfd and poll(). A wait turns its items into poll
 * descriptors, adds the calling thread's wake descriptor and a worker's cancel descriptor, and
 * sleeps in PollOnClock. What poll reports is only a hint, because another thread may take an
 * auto-reset signal first, so success is confirmed through TryConsume under the event's mutex. A
 * worker slot makes its CWorkerState current on the new thread, which is how Stop reaches waits
 * that do not include the stop event. The slot's mutex guards only the running flag and the exit
 * code; the thread handle is used without it, so Start, Stop and Join expect one controlling
 * thread at a time.
 */
#include "platform/Sync.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>

#include "platform/ClockPoll.h"
#include "platform/ThreadLoop.h"
#include "platform/ThreadName.h"
#include "platform/Trace.h"
#include "platform/WorkerState.h"

namespace platform {

// ---- CEvent ----------------------------------------------------------------------------------

// The descriptor holds a count of 1 exactly while the event is set; the mutex keeps the flag and
// the count in step.
struct CEvent::Impl {
  bool manualReset = true;
  bool set = false;
  int fd = -1;
  mutable std::mutex mutex;

  void RaiseLocked() {
    // Repeated sets do not add up: two in a row still leave a count of 1.
    if (set) return;
    set = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(fd, &one, sizeof one);
  }
  void ClearLocked() {
    if (!set) return;
    set = false;
    std::uint64_t value = 0;
    // Reading an eventfd of this kind returns the whole count and resets it to 0, so poll() stops
    // reporting it.
    [[maybe_unused]] ssize_t n = read(fd, &value, sizeof value);
  }
};

CEvent::CEvent(bool manualReset, bool initialState) : m_impl(std::make_unique<Impl>()) {
  m_impl->manualReset = manualReset;
  m_impl->fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_impl->fd < 0) Trace(L"CEvent: eventfd failed\n");
  if (initialState) Set();
}

CEvent::~CEvent() {
  if (m_impl->fd >= 0) close(m_impl->fd);
}

void CEvent::Set() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->RaiseLocked();
}

void CEvent::Reset() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->ClearLocked();
}

bool CEvent::IsSet() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->set;
}

bool CEvent::IsManualReset() const { return m_impl->manualReset; }

int CEvent::Fd() const { return m_impl->fd; }

bool CEvent::TryConsume() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (!m_impl->set) return false;
  // For an auto-reset event the test and the clear share one lock, so of two threads that saw it
  // readable only one gets true. A manual-reset event stays set and satisfies both.
  if (!m_impl->manualReset) m_impl->ClearLocked();
  return true;
}

// ---- Waits -----------------------------------------------------------------------------------

namespace {

pollfd PollItem(const Waitable& item) {
  if (item.event != nullptr) return pollfd{item.event->Fd(), POLLIN, 0};
  return pollfd{item.fd, item.pollEvents, 0};
}

// poll() reports errors and hang-ups even when they were not asked for. Counting them as ready
// ends a wait on a broken descriptor instead of polling it again and again.
bool Ready(const pollfd& p) { return (p.revents & (p.events | POLLERR | POLLHUP | POLLNVAL)) != 0; }

// Takes the first ready item (an auto-reset event only if its signal is still there).
int TakeAny(std::span<const Waitable> items, const std::vector<pollfd>& fds) {
  // The lowest index wins: with items 0 and 2 both ready the result is 0, and the signal of item 2
  // is left for a later wait.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!Ready(fds[i])) continue;
    if (items[i].event == nullptr || items[i].event->TryConsume()) return static_cast<int>(i);
  }
  return -1;
}

// Takes every item at once; gives back the signals taken when one of them was lost meanwhile.
bool TakeAll(std::span<const Waitable> items) {
  std::vector<pollfd> fds;
  for (const Waitable& item : items) fds.push_back(PollItem(item));
  if (poll(fds.data(), fds.size(), 0) < 0) return false;
  for (const pollfd& p : fds) {
    if (!Ready(p)) return false;
  }
  std::vector<CEvent*> taken;
  for (const Waitable& item : items) {
    if (item.event == nullptr) continue;
    if (item.event->TryConsume()) {
      taken.push_back(item.event);
      continue;
    }
    for (CEvent* event : taken) {
      // Only auto-reset events lost their signal in TryConsume. Setting a manual-reset event here
      // could undo a Reset made by another thread in between.
      if (!event->IsManualReset()) event->Set();
    }
    return false;
  }
  return true;
}

struct WaitContext {
  // Holding the loop for the whole wait keeps its wake descriptor open.
  std::shared_ptr<CThreadLoop> loop = CThreadLoop::Current();
  CWorkerState* worker = CWorkerState::Current();
};

// Appends the thread's wake descriptor (the clock moved) and the worker's cancel descriptor.
void AddControlFds(std::vector<pollfd>& fds, const WaitContext& ctx) {
  fds.push_back(pollfd{ctx.loop->WakeFd(), POLLIN, 0});
  // A thread that is no worker gets -1, which poll() ignores, so the wake descriptor is at the
  // same place after the items either way.
  fds.push_back(pollfd{ctx.worker != nullptr ? ctx.worker->CancelFd() : -1, POLLIN, 0});
}

DWORD WaitAny(std::span<const Waitable> items, std::optional<std::uint64_t> deadline) {
  WaitContext ctx;
  for (;;) {
    std::vector<pollfd> fds;
    for (const Waitable& item : items) fds.push_back(PollItem(item));
    AddControlFds(fds, ctx);
    const int ready = PollOnClock(fds, deadline);
    if (ready < 0) return WAIT_FAILED;
    // Items come before the stop check: a worker that waits on its own stop event gets that
    // event's index, not WAIT_CANCELLED. The time-out comes last.
    const int index = TakeAny(items, fds);
    if (index >= 0) return WAIT_OBJECT_0 + static_cast<DWORD>(index);
    if (ctx.worker != nullptr && ctx.worker->StopRequested()) return WAIT_CANCELLED;
    if (ready == 0) return WAIT_TIMEOUT;
    // Left undrained, the wake count would make the next poll return at once. Posts and calls that
    // raised it stay in their queues; only the signal is used up.
    if (Ready(fds[items.size()])) ctx.loop->DrainWake();
  }
}

DWORD WaitAll(std::span<const Waitable> items, std::optional<std::uint64_t> deadline) {
  WaitContext ctx;
  for (;;) {
    if (TakeAll(items)) return WAIT_OBJECT_0;
    if (ctx.worker != nullptr && ctx.worker->StopRequested()) return WAIT_CANCELLED;
    // Wait for the items that are not ready yet, so that the ready ones do not make us spin.
    std::vector<pollfd> all;
    for (const Waitable& item : items) all.push_back(PollItem(item));
    if (poll(all.data(), all.size(), 0) < 0) return WAIT_FAILED;
    std::vector<pollfd> fds;
    for (const pollfd& p : all) {
      // With A ready and B not, only B is polled. Once B fires, the loop goes back to TakeAll,
      // which checks A again because another waiter may have taken it.
      if (!Ready(p)) fds.push_back(pollfd{p.fd, p.events, 0});
    }
    if (fds.empty()) continue;  // everything turned ready meanwhile: take it
    const std::size_t control = fds.size();
    AddControlFds(fds, ctx);
    const int ready = PollOnClock(fds, deadline);
    if (ready < 0) return WAIT_FAILED;
    // One last try, since items may have become ready just as the time ran out.
    if (ready == 0) return TakeAll(items) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    if (Ready(fds[control])) ctx.loop->DrainWake();
  }
}

}  // namespace

DWORD WaitForMultiple(std::span<const Waitable> items, bool waitAll, DWORD timeoutMs) {
  // Fixed once, so that wake-ups and retries do not lengthen the wait.
  const std::optional<std::uint64_t> deadline = DeadlineAfter(timeoutMs);
  if (items.empty()) {
    // Nothing to wait for but the time-out or a stop.
    std::vector<Waitable> none;
    return WaitAny(none, deadline);
  }
  return waitAll ? WaitAll(items, deadline) : WaitAny(items, deadline);
}

DWORD WaitForSingleObject(CEvent& event, DWORD timeoutMs) {
  const Waitable item = Waitable::Of(event);
  return WaitForMultiple(std::span<const Waitable>(&item, 1), false, timeoutMs);
}

// ---- Workers ---------------------------------------------------------------------------------

struct WorkerSlot::Impl {
  // Manual reset, so the worker can check it any number of times until the next Start clears it.
  CEvent stopEvent{true, false};
  ThreadParam param;
  std::thread thread;
  std::shared_ptr<CWorkerState> state;
  std::mutex mutex;
  std::condition_variable ended;
  bool running = false;
  unsigned exitCode = 0;
};

WorkerSlot::WorkerSlot() : m_impl(std::make_unique<Impl>()) { m_impl->param.stopEvent = &m_impl->stopEvent; }

WorkerSlot::~WorkerSlot() {
  // The thread works on a raw pointer to Impl, so it must have ended before Impl is freed.
  Stop(INFINITE);
  Join();
}

bool WorkerSlot::Start(std::string name, std::function<unsigned(ThreadParam*)> proc, HWND owner, void* user) {
  if (Running()) return false;
  // Assigning to a std::thread that is still joinable would terminate the process.
  Join();  // a thread that ended but was not joined yet
  m_impl->stopEvent.Reset();
  m_impl->param.owner = owner;
  m_impl->param.user = user;
  // A new state for each run, so an earlier stop request does not cancel the new worker's waits.
  m_impl->state = std::make_shared<CWorkerState>();
  {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
    // finished quickly.
    m_impl->running = true;
    m_impl->exitCode = 0;
  }
  Impl* impl = m_impl.get();
  std::shared_ptr<CWorkerState> state = m_impl->state;
  m_impl->thread = StartThread(std::move(name), [impl, state, proc = std::move(proc)]() {
    CWorkerState::SetCurrent(state);
    const unsigned code = proc(&impl->param);
    CWorkerState::SetCurrent(nullptr);
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->exitCode = code;
    impl->running = false;
    impl->ended.notify_all();
  });
  return true;
}

bool WorkerSlot::Stop(DWORD timeoutMs) {
  // The event is set before the cancel request, so a worker woken by the request already finds it
  // set.
  m_impl->stopEvent.Set();
  if (m_impl->state) m_impl->state->RequestStop();
  if (!m_impl->thread.joinable()) return true;
  // The stop is still requested in this case; false only says that the thread has not ended.
  if (m_impl->thread.get_id() == std::this_thread::get_id()) return false;  // a worker cannot join itself
  {
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    auto ended = [this] { return !m_impl->running; };
    if (timeoutMs == INFINITE) {
      m_impl->ended.wait(lock, ended);
    } else if (!m_impl->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended)) {
      Trace(L"WorkerSlot: thread did not end within %u ms\n", static_cast<unsigned>(timeoutMs));
      return false;
    }
  }
  // The flag only tells that proc has returned; the join waits until the thread has also let go of
  // the slot's mutex.
  Join();
  return true;
}

void WorkerSlot::Join() {
  if (!m_impl->thread.joinable() || m_impl->thread.get_id() == std::this_thread::get_id()) return;
  m_impl->thread.join();
}

bool WorkerSlot::Running() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->running;
}

CEvent& WorkerSlot::StopEvent() { return m_impl->stopEvent; }

ThreadParam& WorkerSlot::Param() { return m_impl->param; }

unsigned WorkerSlot::ExitCode() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->exitCode;
}

bool CurrentWorkerStopping() {
  const CWorkerState* worker = CWorkerState::Current();
  return worker != nullptr && worker->StopRequested();
}

}  // namespace platform
