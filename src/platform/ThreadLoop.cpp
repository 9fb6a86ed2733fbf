/*
 * Keeps one thread's posts, sent calls and timers, and wakes that thread when there is something
 * new. Post, QueueCall and ArmTimer store their entry under m_mutex and then call Wake, which
 * makes the eventfd readable and wakes the source, if one is set. Sent calls are handed over
 * through the state in SentCall, under that call's own mutex, and run with no lock held, so a
 * handler can use the loop itself. When the thread ends, its thread-local holder begins the
 * shutdown, which refuses new calls and frees the senders of those still queued.
 */
#include "platform/ThreadLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Window.h"

namespace platform {
namespace {

// Every live loop, for the manual clock's wake-up.
struct LoopRegistry {
  // Taken before a loop's own mutex, as WakeAll does; taking them the other way round could
  // deadlock.
  std::mutex mutex;
  std::vector<CThreadLoop*> loops;
};

LoopRegistry& Registry() {
  static LoopRegistry* registry = new LoopRegistry;  // outlives every thread's loop
  return *registry;
}

// Ends the thread's loop when the thread ends, so that senders still waiting on it are freed.
struct LoopHolder {
  std::shared_ptr<CThreadLoop> loop;
  ~LoopHolder() {
    // A sender may still hold the loop after the thread is gone, so dropping this reference alone
    // would not release the queued calls.
    if (loop) loop->BeginShutdown();
  }
};

thread_local LoopHolder t_holder;

}  // namespace

void WakeAllLoopsForClock() { CThreadLoop::WakeAll(); }

CThreadLoop::CThreadLoop()
    : m_threadId(std::this_thread::get_id()), m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  LoopRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.loops.push_back(this);
}

CThreadLoop::~CThreadLoop() {
  {
    LoopRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto& loops = registry.loops;
    // Leaving the registry comes before closing the descriptor, so WakeAll cannot reach a loop
    // that is being destroyed.
    loops.erase(std::remove(loops.begin(), loops.end(), this), loops.end());
  }
  if (m_wakeFd >= 0) close(m_wakeFd);
}

std::shared_ptr<CThreadLoop> CThreadLoop::Current() {
  if (!t_holder.loop) t_holder.loop = std::make_shared<CThreadLoop>();
  return t_holder.loop;
}

void CThreadLoop::WakeAll() {
  LoopRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  for (CThreadLoop* loop : registry.loops) loop->Wake();
}

void CThreadLoop::Wake() {
  const std::uint64_t one = 1;
  if (m_wakeFd >= 0) {
    [[maybe_unused]] ssize_t n = write(m_wakeFd, &one, sizeof one);
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  // Runs under m_mutex, so SetSource(nullptr) returns only after a wake in progress is over. The
  // source's Wake must not call back into this loop, because the mutex is not recursive.
  if (m_source != nullptr) m_source->Wake();
}

void CThreadLoop::DrainWake() {
  std::uint64_t value = 0;
  if (m_wakeFd >= 0) {
    // One read clears any number of wakes, and the descriptor is non-blocking, so draining without
    // a pending wake returns at once.
    [[maybe_unused]] ssize_t n = read(m_wakeFd, &value, sizeof value);
  }
}

void CThreadLoop::SetSource(ILoopSource* source) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_source = source;
}

ILoopSource* CThreadLoop::Source() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_source;
}

void CThreadLoop::Post(const PostedMessage& message) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted.push_back(message);
  }
  // Called after the lock is released, since Wake takes the same mutex.
  Wake();
}

std::optional<PostedMessage> CThreadLoop::PopPost() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_posted.empty()) return std::nullopt;
  if (m_quit) {
    // If two posts were queued at the quit and a third came later, two are handed out and then
    // nothing, although the third is still queued. It can be popped again after TakeQuit.
    if (m_postsBeforeQuit == 0) return std::nullopt;
    --m_postsBeforeQuit;
  }
  PostedMessage message = m_posted.front();
  m_posted.pop_front();
  return message;
}

bool CThreadLoop::QueueCall(const std::shared_ptr<SentCall>& call) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked under the same lock as the push: a call is either refused or queued early enough for
    // BeginShutdown to release it.
    if (m_shuttingDown) return false;
    m_calls.push_back(call);
  }
  Wake();
  return true;
}

std::shared_ptr<SentCall> CThreadLoop::PopCall() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_calls.empty()) return nullptr;
  std::shared_ptr<SentCall> call = m_calls.front();
  m_calls.pop_front();
  return call;
}

bool CThreadLoop::RunQueuedCalls() {
  bool ran = false;
  // Runs until the queue is empty, so calls that arrive while a handler runs are handled in the
  // same pass.
  while (std::shared_ptr<SentCall> call = PopCall()) {
    {
      std::lock_guard<std::mutex> lock(call->mutex);
      if (call->state != SentCall::State::Queued) continue;  // the sender gave up
      call->state = SentCall::State::Running;
    }
    const LRESULT result = call->call();
    {
      std::lock_guard<std::mutex> lock(call->mutex);
      call->result = result;
      call->ran = true;
      call->state = SentCall::State::Done;
    }
    // The state is already Done here, so the woken sender finds its result. A sender whose loop is
    // gone is skipped.
    if (auto sender = call->sender.lock()) sender->Wake();
    ran = true;
  }
  return ran;
}

void CThreadLoop::ReleaseQueuedCalls() {
  std::deque<std::shared_ptr<SentCall>> calls;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Moved out first, so that no sender's loop is locked while this one is; two loops ending
    // together could otherwise block each other.
    calls.swap(m_calls);
  }
  for (const auto& call : calls) {
    {
      std::lock_guard<std::mutex> lock(call->mutex);
      if (call->state != SentCall::State::Queued) continue;
      call->result = 0;
      // Done with ran still false marks a call that was released without being run.
      call->state = SentCall::State::Done;
    }
    if (auto sender = call->sender.lock()) sender->Wake();
  }
}

void CThreadLoop::PostQuit(int exitCode) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second quit replaces the exit code but keeps the first count, so it lets no further posts
    // through.
    if (!m_quit) m_postsBeforeQuit = m_posted.size();
    m_quit = true;
    m_quitCode = exitCode;
  }
  Wake();
}

bool CThreadLoop::QuitPending() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_quit;
}

int CThreadLoop::TakeQuit() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_quit = false;
  m_postsBeforeQuit = 0;
  return m_quitCode;
}

void CThreadLoop::BeginShutdown() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shuttingDown = true;
  }
  ReleaseQueuedCalls();
}

bool CThreadLoop::ShuttingDown() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_shuttingDown;
}

UINT_PTR CThreadLoop::ArmTimer(const WindowTimer& timer) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    WindowTimer armed = timer;
    // The new number lets RestartTimer tell this arming from an earlier one with the same window
    // and id.
    armed.generation = ++m_timerGeneration;
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const WindowTimer& t) {
      return t.window == timer.window && t.id == timer.id;
    });
    if (it != m_timers.end()) {
      *it = armed;
    } else {
      m_timers.push_back(armed);
    }
  }
  // The thread may be sleeping towards a later timer and has to work out its wait again.
  Wake();
  return timer.id;
}

bool CThreadLoop::KillTimer(std::uintptr_t window, UINT_PTR id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = std::find_if(m_timers.begin(), m_timers.end(),
                         [&](const WindowTimer& t) { return t.window == window && t.id == id; });
  if (it == m_timers.end()) return false;
  m_timers.erase(it);
  return true;
}

void CThreadLoop::KillWindowTimers(std::uintptr_t window) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::erase_if(m_timers, [&](const WindowTimer& t) { return t.window == window; });
}

std::optional<WindowTimer> CThreadLoop::DueTimer(std::uint64_t nowMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const WindowTimer* best = nullptr;
  for (const WindowTimer& t : m_timers) {
    if (t.dueMs > nowMs) continue;
    // At 120, with timers due at 100 and 80, the one due at 80 is returned. It is a copy: the
    // timer stays in the list and stays due until it is restarted, re-armed or killed.
    if (best == nullptr || t.dueMs < best->dueMs) best = &t;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

void CThreadLoop::RestartTimer(const WindowTimer& fired, std::uint64_t nowMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (WindowTimer& t : m_timers) {
    if (t.window != fired.window || t.id != fired.id) continue;
    // The next period counts from nowMs, not from the old due time: a 50 ms timer due at 100 but
    // restarted at 130 is next due at 180. If the handler re-armed it, the generation differs and
    // the new due time is kept.
    if (t.generation == fired.generation) t.dueMs = nowMs + t.intervalMs;
    return;
  }
}

std::optional<std::uint64_t> CThreadLoop::NextTimerDue() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::optional<std::uint64_t> next;
  for (const WindowTimer& t : m_timers) {
    if (!next || t.dueMs < *next) next = t.dueMs;
  }
  return next;
}

UINT_PTR CThreadLoop::NewThreadTimerId() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return ++m_nextThreadTimerId;
}

}  // namespace platform
