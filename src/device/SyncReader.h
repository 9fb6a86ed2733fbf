// CSyncReader: listens on one sync channel of a device (the cable's or the receiver's) and hands
// every event code the device reports to its handler. The handler must touch no control.
//
// A reader is one listener of the program's device hub (CSyncHub): one thread ("lomar-device") polls
// every open sync channel and runs the handlers one after the other, so a slow handler of one
// device delays the others' events. Nothing polls while no report comes. A channel whose handle
// has no input-ready descriptor is read by a thread of the reader's own instead, waiting
// without time-out on the channel's read. Starting a running reader stops it first.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "device/HidTransport.h"
#include "device/SyncHub.h"
#include "platform/Sync.h"

class CSyncReader {
 public:
  using Handler = std::function<void(std::uint16_t code)>;
  // Pause between looks at a link that is closed (a reader with a thread of its own).
  static constexpr DWORD kClosedPauseMs = 50;
  // Pause after a read that failed without waiting.
  static constexpr DWORD kFailedReadPauseMs = CSyncHub::kFailedReadPauseMs;

  CSyncReader() = default;
  ~CSyncReader();
  CSyncReader(const CSyncReader&) = delete;
  CSyncReader& operator=(const CSyncReader&) = delete;

  // Starts listening on the transport's link (a running reader is stopped first). The transport
  // must outlive the reader or its Stop.
  void Start(CHidTransport& transport, TransportLink link, Handler handler);
  // Stops listening: once it returns the handler no longer runs (called from the handler itself,
  // the running call is the last). True when a running handler ended within timeoutMs; a late
  // one is still waited for, so no handler outlives the call.
  bool Stop(DWORD timeoutMs);
  bool Running() const;
  // Reports the handler has dealt with since the start.
  std::uint32_t EventCount() const;

 private:
  void StartOwnThread(CHidTransport& transport, TransportLink link, Handler handler);
  bool StopOwnThread(DWORD timeoutMs);
  unsigned RunOwnThread(platform::ThreadParam* param);

  mutable std::mutex m_mutex;
  // The hub's registration of the current start (kept after a stop for its count).
  std::shared_ptr<CSyncHub::Listener> m_listener;
  bool m_ownThread = false;
  // A channel without an input-ready descriptor: the reader's own thread, started and stopped
  // under m_threadMutex (never taken on that thread itself).
  std::mutex m_threadMutex;
  platform::WorkerSlot m_worker;
  std::atomic<std::thread::id> m_workerId{};
  CHidTransport* m_transport = nullptr;
  TransportLink m_link = TransportLink::Cable;
  Handler m_handler;
  std::atomic<std::uint32_t> m_events{0};
};
