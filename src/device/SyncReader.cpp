#include "device/SyncReader.h"

#include <chrono>
#include <utility>

#include "platform/Trace.h"

CSyncReader::~CSyncReader() { Stop(INFINITE); }

void CSyncReader::Start(CHidTransport& transport, TransportLink link, Handler handler) {
  const std::shared_ptr<hid::CHidHandle> handle = transport.SyncInputHandle(link);
  if (handle && handle->InputReadyFd() < 0) {
    StartOwnThread(transport, link, std::move(handler));
    return;
  }
  auto fresh = std::make_shared<CSyncHub::Listener>(transport, link, std::move(handler));
  std::shared_ptr<CSyncHub::Listener> previous;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    previous = std::exchange(m_listener, fresh);
    m_ownThread = false;
  }
  // The previous start ends before this one listens. A Stop that came meanwhile took the fresh
  // listener already: then Add does nothing and the reader stays stopped.
  CSyncHub& hub = CSyncHub::Shared();
  hub.Remove(previous, INFINITE);
  StopOwnThread(INFINITE);
  hub.Add(fresh);
}

bool CSyncReader::Stop(DWORD timeoutMs) {
  std::shared_ptr<CSyncHub::Listener> listener;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    listener = m_listener;
  }
  const bool hubInTime = CSyncHub::Shared().Remove(listener, timeoutMs);
  const bool ownInTime = StopOwnThread(timeoutMs);
  return hubInTime && ownInTime;
}

bool CSyncReader::Running() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_ownThread) return m_worker.Running();
  return m_listener && m_listener->Active();
}

std::uint32_t CSyncReader::EventCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_ownThread) return m_events.load();
  return m_listener ? m_listener->EventCount() : 0;
}

// ---- A thread of the reader's own ----------------------------------------------------------------

void CSyncReader::StartOwnThread(CHidTransport& transport, TransportLink link, Handler handler) {
  std::shared_ptr<CSyncHub::Listener> previous;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    previous = std::exchange(m_listener, nullptr);
  }
  CSyncHub::Shared().Remove(previous, INFINITE);
  if (m_workerId.load() == std::this_thread::get_id()) {
    // From the reader's own handler: its thread cannot be replaced while it runs this call.
    Trace(L"sync reader: a start from its own handler is refused\n");
    return;
  }
  std::lock_guard<std::mutex> threadLock(m_threadMutex);
  m_worker.Stop(INFINITE);
  m_worker.Join();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ownThread = true;
    m_events = 0;
  }
  m_transport = &transport;
  m_link = link;
  m_handler = std::move(handler);
  m_worker.Start("lomar-sync", [this](platform::ThreadParam* param) { return RunOwnThread(param); });
}

bool CSyncReader::StopOwnThread(DWORD timeoutMs) {
  if (m_workerId.load() == std::this_thread::get_id()) {
    m_worker.Stop(0);  // from its own handler: asks the thread to end; the running call is the last
    return true;
  }
  std::lock_guard<std::mutex> threadLock(m_threadMutex);
  const bool inTime = m_worker.Stop(timeoutMs);
  if (!inTime) {
    Trace(L"sync reader: the thread did not end within %u ms; waiting for its read to end\n",
          static_cast<unsigned>(timeoutMs));
  }
  m_worker.Join();
  return inTime;
}

unsigned CSyncReader::RunOwnThread(platform::ThreadParam* param) {
  m_workerId = std::this_thread::get_id();
  platform::CEvent& stop = *param->stopEvent;
  while (platform::WaitForSingleObject(stop, 0) == WAIT_TIMEOUT) {
    if (!m_transport->IsSyncLinkOpen(m_link)) {
      platform::WaitForSingleObject(stop, kClosedPauseMs);
      continue;
    }
    std::uint16_t code = 0;
    const auto began = std::chrono::steady_clock::now();
    if (!m_transport->ReadSyncEvent(m_link, code, INFINITE)) {
      // A read that fails at once (a device going away) must not turn the loop into a spin.
      if (std::chrono::steady_clock::now() - began < std::chrono::milliseconds(1)) {
        platform::WaitForSingleObject(stop, kFailedReadPauseMs);
      }
      continue;
    }
    if (m_handler) m_handler(code);
    ++m_events;
  }
  m_workerId = std::thread::id{};
  return 0;
}
