// CSyncReader: the thread that listens on one sync channel of a device (the cable's or the
// receiver's). It waits for the device's input reports and hands every event code to its
// handler, on the reader's own thread; the handler must touch no control.
//
// A wait for a report has no time-out: it ends with a report, with the channel's closing or with
// the reader's stop, so a reader that receives nothing does not wake. Stop then joins the
// thread. Starting a running reader stops it first.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "device/HidTransport.h"
#include "platform/Sync.h"

class CSyncReader {
 public:
  using Handler = std::function<void(std::uint16_t code)>;
  // Pause between looks at a link that is closed.
  static constexpr DWORD kClosedPauseMs = 50;
  // Pause after a read that failed without waiting.
  static constexpr DWORD kFailedReadPauseMs = 10;

  CSyncReader() = default;
  ~CSyncReader();
  CSyncReader(const CSyncReader&) = delete;
  CSyncReader& operator=(const CSyncReader&) = delete;

  // Starts listening on the transport's link (a running reader is stopped first). The transport
  // must outlive the reader or its Stop.
  void Start(CHidTransport& transport, TransportLink link, Handler handler);
  // Ends the thread: true when it ended within timeoutMs. A late thread is still waited for
  // (its wait is bounded), so no reader outlives the call.
  bool Stop(DWORD timeoutMs);
  bool Running() const { return m_worker.Running(); }
  // Reports the handler has dealt with since the start.
  std::uint32_t EventCount() const { return m_events.load(); }

 private:
  unsigned Run(platform::ThreadParam* param);

  platform::WorkerSlot m_worker;
  CHidTransport* m_transport = nullptr;
  TransportLink m_link = TransportLink::Cable;
  Handler m_handler;
  std::atomic<std::uint32_t> m_events{0};
};
