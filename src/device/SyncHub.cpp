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

void CSyncHub::Add(const std::shared_ptr<Listener>& listener) {
  if (!listener) return;
  std::unique_lock<std::mutex> lock(m_mutex);
  if (listener->m_removed || listener->m_active) return;
  listener->m_active = true;
  m_listeners.push_back(listener);
  if (m_alive) {
    Wake();
    return;
  }
  // A thread that has ended touches nothing of the hub any more; joining it under the lock is
  // safe. (The hub's own thread never gets here: it is alive while it runs a handler.)
  if (m_thread.joinable()) m_thread.join();
  ++m_generation;
  m_alive = true;
  m_thread = platform::StartThread("lomar-sync", [this] { Run(); });
  m_threadId = m_thread.get_id();
}

bool CSyncHub::Remove(const std::shared_ptr<Listener>& listener, DWORD timeoutMs) {
  if (!listener) return true;
  std::unique_lock<std::mutex> lock(m_mutex);
  const bool wasActive = listener->m_active;
  listener->m_removed = true;
  listener->m_active = false;
  if (!wasActive) return true;
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
  // A cross-thread send or wait of the running handler gives up, as on a stopped worker.
  listener->m_stopState->RequestStop();
  Wake();
  if (m_alive && m_threadId == std::this_thread::get_id()) return true;  // from a handler: no wait
  bool inTime = true;
  const auto idle = [&] { return m_dispatching != listener.get(); };
  if (timeoutMs == INFINITE) {
    m_changed.wait(lock, idle);
  } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle)) {
    inTime = false;
    Trace(L"sync hub: a handler did not end within %u ms; waiting for it\n", static_cast<unsigned>(timeoutMs));
    m_changed.wait(lock, idle);
  }
  // The last listener gone and no handler running, the thread has nothing left to start and ends
  // at once: wait for it, so that no thread outlives the last reader. A handler still running
  // (one that removed itself) may take its time; then the thread ends on its own afterwards.
  if (m_listeners.empty() && m_alive && m_dispatching == nullptr) {
    const std::uint64_t generation = m_generation;
    m_changed.wait(lock, [&] { return !m_alive || !m_listeners.empty() || m_generation != generation; });
    if (!m_alive && m_generation == generation && m_thread.joinable()) m_thread.join();
  }
  return inTime;
}

void CSyncHub::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_listeners.empty()) RunRound(lock);
  m_alive = false;
  m_changed.notify_all();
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
  std::vector<pollfd> fds;
  fds.reserve(watches.size() + 1);
  fds.push_back(pollfd{m_wakeFd, POLLIN, 0});
  for (const Watch& w : watches) fds.push_back(pollfd{w.handle->InputReadyFd(), POLLIN, 0});
  lock.unlock();
  const int ready = poll(fds.data(), fds.size(), timeoutMs);
  ++m_rounds;
  if (ready < 0 && errno != EINTR) Trace(L"sync hub: poll failed (%d)\n", errno);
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
