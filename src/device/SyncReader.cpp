#include "device/SyncReader.h"

#include <chrono>

#include "platform/Trace.h"

CSyncReader::~CSyncReader() { Stop(INFINITE); }

void CSyncReader::Start(CHidTransport& transport, TransportLink link, Handler handler) {
  Stop(INFINITE);
  m_transport = &transport;
  m_link = link;
  m_handler = std::move(handler);
  m_events = 0;
  m_worker.Start("lomar-sync", [this](platform::ThreadParam* param) { return Run(param); });
}

bool CSyncReader::Stop(DWORD timeoutMs) {
  const bool inTime = m_worker.Stop(timeoutMs);
  if (!inTime) {
    Trace(L"sync reader: the thread did not end within %u ms; waiting for its read to end\n",
          static_cast<unsigned>(timeoutMs));
  }
  m_worker.Join();
  return inTime;
}

unsigned CSyncReader::Run(platform::ThreadParam* param) {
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
  return 0;
}
