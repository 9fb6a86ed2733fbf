#include "device/SyncHub.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ThreadName.h"
#include "platform/Trace.h"
#include "platform/WorkerState.h"

namespace {

using Clock = std::chrono::steady_clock;

bool SameHandle(const std::weak_ptr<hid::CHidHandle>& a, const std::shared_ptr<hid::CHidHandle>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// A ready-to-poll channel of one listener: the handle is held for the length of the round, so
// that its descriptor cannot be closed (and its number reused) while it is polled.
struct CSyncHub::Watch {
  std::shared_ptr<Listener> listener;
  std::shared_ptr<hid::CHidHandle> handle;
};

CSyncHub::Listener::Listener(CHidTransport& transport, TransportLink link, Handler handler)
    : m_transport(&transport),
      m_link(link),
      m_handler(std::move(handler)),
      m_stopState(std::make_shared<platform::CWorkerState>()) {}

CSyncHub::CSyncHub() : m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CSyncHub& CSyncHub::Shared() {
  static CSyncHub* hub = new CSyncHub();
  return *hub;
}

void CSyncHub::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t r = ::write(m_wakeFd, &one, sizeof one);
}

void CSyncHub::DrainWake() {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t r = ::read(m_wakeFd, &count, sizeof count);
}

CSyncHub::Pacer::Pacer(Step step)
    : m_step(std::move(step)), m_stopState(std::make_shared<platform::CWorkerState>()) {}

bool CSyncHub::HasWork() const {
  if (!m_listeners.empty()) return true;
  return std::any_of(m_pacers.begin(), m_pacers.end(), [](const auto& pacer) { return !pacer->m_parked.load(); });
}

void CSyncHub::EnsureThread() {
  if (m_alive) {
    Wake();
    return;
  }
  JoinEnded();
  ++m_generation;
  m_alive = true;
  m_thread = platform::StartThread("lomar-device", [this] { Run(); });
  m_threadId = m_thread.get_id();
}

void CSyncHub::Add(const std::shared_ptr<Listener>& listener) {
  if (!listener) return;
  std::unique_lock<std::mutex> lock(m_mutex);
  if (listener->m_removed || listener->m_active) return;
  listener->m_active = true;
  m_listeners.push_back(listener);
  EnsureThread();
}

bool CSyncHub::Remove(const std::shared_ptr<Listener>& listener, DWORD timeoutMs) {
  if (!listener) return true;
  std::unique_lock<std::mutex> lock(m_mutex);
  JoinEnded();
  const bool wasActive = listener->m_active;
  listener->m_removed = true;
  listener->m_active = false;
  if (!wasActive) return true;
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
  return FinishRemoval(lock, listener.get(), *listener->m_stopState, timeoutMs);
}

void CSyncHub::AddPacer(const std::shared_ptr<Pacer>& pacer, DWORD firstDelayMs) {
  if (!pacer) return;
  std::unique_lock<std::mutex> lock(m_mutex);
  if (pacer->m_removed || pacer->m_active) return;
  pacer->m_active = true;
  pacer->m_parked = false;
  pacer->m_dueAt = Clock::now() + std::chrono::milliseconds(firstDelayMs);
  m_pacers.push_back(pacer);
  if (OnHubThread()) return;  // the running thread sees it
  EnsureThread();
}

void CSyncHub::WakePacer(const std::shared_ptr<Pacer>& pacer) {
  if (!pacer) return;
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!pacer->m_active) return;
  if (m_dispatching == pacer.get()) {
    pacer->m_wokenDuringPass = true;
    return;
  }
  if (!pacer->m_parked) return;
  pacer->m_parked = false;
  pacer->m_dueAt = Clock::now();
  if (OnHubThread()) return;  // looked at before it polls
  EnsureThread();
}

bool CSyncHub::RemovePacer(const std::shared_ptr<Pacer>& pacer, DWORD timeoutMs) {
  if (!pacer) return true;
  std::unique_lock<std::mutex> lock(m_mutex);
  JoinEnded();
  const bool wasActive = pacer->m_active;
  pacer->m_removed = true;
  pacer->m_active = false;
  pacer->m_parked = false;
  if (!wasActive) return true;
  m_pacers.erase(std::remove(m_pacers.begin(), m_pacers.end(), pacer), m_pacers.end());
  return FinishRemoval(lock, pacer.get(), *pacer->m_stopState, timeoutMs);
}

void CSyncHub::JoinEnded() {
  if (!m_alive && m_thread.joinable()) m_thread.join();
}

bool CSyncHub::OnHubThread() const { return m_alive && m_threadId == std::this_thread::get_id(); }

bool CSyncHub::FinishRemoval(std::unique_lock<std::mutex>& lock, const void* running, platform::CWorkerState& stopState,
                             DWORD timeoutMs) {
  // A cross-thread send or wait of the running handler or step gives up, as on a stopped worker.
  stopState.RequestStop();
  Wake();
  if (OnHubThread()) return true;  // from a handler or a step: no wait
  bool inTime = true;
  const auto idle = [&] { return m_dispatching != running; };
  if (timeoutMs == INFINITE) {
    m_changed.wait(lock, idle);
  } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle)) {
    inTime = false;
    Trace(L"device hub: a handler or pass did not end within %u ms; waiting for it\n", static_cast<unsigned>(timeoutMs));
    m_changed.wait(lock, idle);
  }
  // Nothing left to do and nothing running, the thread ends at once: wait for it and join it (also
  // one that had ended on its own, its last pacer parked), so that no thread outlives the last
  // registration. One still running something (a handler that removed itself) may take its time;
  // it is joined by the next start or removal.
  if (!HasWork() && m_dispatching == nullptr) {
    if (m_alive) {
      const std::uint64_t generation = m_generation;
      m_changed.wait(lock, [&] { return !m_alive || HasWork() || m_generation != generation; });
    }
    JoinEnded();
  }
  return inTime;
}

void CSyncHub::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (HasWork()) RunRound(lock);
  // Joined by the next start, or by the removal that leaves the hub with nothing.
  m_alive = false;
  m_changed.notify_all();
}

int CSyncHub::PacerTimeout(Clock::time_point now) const {
  int timeoutMs = -1;
  for (const auto& pacer : m_pacers) {
    if (pacer->m_parked) continue;
    const auto left = pacer->m_dueAt <= now ? 0 : std::chrono::ceil<std::chrono::milliseconds>(pacer->m_dueAt - now).count();
    timeoutMs = timeoutMs < 0 ? static_cast<int>(left) : std::min(timeoutMs, static_cast<int>(left));
  }
  return timeoutMs;
}

void CSyncHub::RunDuePacers(std::unique_lock<std::mutex>& lock) {
  const auto now = Clock::now();
  std::vector<std::shared_ptr<Pacer>> due;
  for (const auto& pacer : m_pacers) {
    if (!pacer->m_parked && pacer->m_dueAt <= now) due.push_back(pacer);
  }
  for (const auto& pacer : due) {
    if (pacer->m_removed) continue;
    m_dispatching = pacer.get();
    pacer->m_wokenDuringPass = false;
    lock.unlock();
    platform::CWorkerState::SetCurrent(pacer->m_stopState);
    const int nextMs = pacer->m_step ? pacer->m_step() : Pacer::kPark;
    platform::CWorkerState::SetCurrent(nullptr);
    ++pacer->m_passes;
    lock.lock();
    m_dispatching = nullptr;
    if (!pacer->m_removed) {
      if (nextMs == Pacer::kPark && !pacer->m_wokenDuringPass) {
        pacer->m_parked = true;
      } else {
        pacer->m_dueAt = Clock::now() + std::chrono::milliseconds(std::max(nextMs, 0));
      }
    }
    m_changed.notify_all();
  }
  // Dropped outside the lock: a pacer's last reference may go with its step.
  lock.unlock();
  due.clear();
  lock.lock();
}

std::vector<CSyncHub::Watch> CSyncHub::CollectWatches(int& timeoutMs) {
  std::vector<Watch> watches;
  const auto now = Clock::now();
  timeoutMs = -1;
  for (const auto& listener : m_listeners) {
    // Under the hub's lock, so that no listener's transport goes away meanwhile. The handle is
    // taken without the channel's lock: the hub never waits for a lock a reader's owner holds.
    std::shared_ptr<hid::CHidHandle> handle = listener->m_transport->SyncInputHandle(listener->m_link);
    if (!handle || handle->InputReadyFd() < 0) continue;  // closed: the link's opening wakes the hub
    if (SameHandle(listener->m_deadHandle, handle)) continue;
    if (listener->m_retryAt > now) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(listener->m_retryAt - now).count();
      timeoutMs = timeoutMs < 0 ? static_cast<int>(left) : std::min(timeoutMs, static_cast<int>(left));
      continue;
    }
    watches.push_back(Watch{listener, std::move(handle)});
  }
  return watches;
}

void CSyncHub::RunRound(std::unique_lock<std::mutex>& lock) {
  int timeoutMs = -1;
  std::vector<Watch> watches = CollectWatches(timeoutMs);
  const int pacerMs = PacerTimeout(Clock::now());
  if (pacerMs >= 0) timeoutMs = timeoutMs < 0 ? pacerMs : std::min(timeoutMs, pacerMs);
  std::vector<pollfd> fds;
  fds.reserve(watches.size() + 1);
  fds.push_back(pollfd{m_wakeFd, POLLIN, 0});
  for (const Watch& w : watches) fds.push_back(pollfd{w.handle->InputReadyFd(), POLLIN, 0});
  lock.unlock();
  const int ready = poll(fds.data(), fds.size(), timeoutMs);
  ++m_rounds;
  if (ready < 0 && errno != EINTR) Trace(L"device hub: poll failed (%d)\n", errno);
  if (fds[0].revents & POLLIN) DrainWake();
  lock.lock();
  for (std::size_t i = 0; ready > 0 && i < watches.size(); ++i) {
    if (fds[i + 1].revents == 0) continue;
    Listener& listener = *watches[i].listener;
    if (listener.m_removed) continue;
    m_dispatching = &listener;
    lock.unlock();
    Dispatch(listener, watches[i].handle);
    lock.lock();
    m_dispatching = nullptr;
    m_changed.notify_all();
  }
  // The handles go before the next poll: a closed channel's descriptor is not kept open.
  lock.unlock();
  watches.clear();
  lock.lock();
  RunDuePacers(lock);
}

void CSyncHub::Dispatch(Listener& listener, const std::shared_ptr<hid::CHidHandle>& handle) {
  platform::CWorkerState::SetCurrent(listener.m_stopState);
  std::uint16_t code = 0;
  switch (listener.m_transport->ReadSyncReport(listener.m_link, code, 0)) {
    case CHidTransport::SyncRead::Event:
      if (listener.m_handler) listener.m_handler(code);
      ++listener.m_events;
      break;
    case CHidTransport::SyncRead::Nothing: break;
    case CHidTransport::SyncRead::Failed:
      // Not a spin on a descriptor that stays ready: this channel waits a little.
      listener.m_retryAt = Clock::now() + std::chrono::milliseconds(kFailedReadPauseMs);
      break;
    case CHidTransport::SyncRead::Dead:
      // Its descriptor stays ready for good; the channel is left alone until it is opened anew.
      listener.m_deadHandle = handle;
      break;
  }
  platform::CWorkerState::SetCurrent(nullptr);
}
