// CSyncHub: the one thread ("lomar-sync") that listens on every open sync channel of the
// program. Each listener names a transport's link and a handler; the thread polls the
// input-ready descriptor of every listener's handle together with a wake descriptor, reads a
// ready channel without waiting and hands the event code to that listener's handler, on the hub's
// thread. The thread starts with the first listener and ends once the last one is removed, so
// that no thread runs while no sync channel is open.
//
// Handlers run one after the other: a slow handler of one device delays the events of the
// others (their reports wait in their channels' queues, nothing is lost).
//
// While a handler runs, the thread carries that listener's own worker stop state, so that a
// removal ends the handler's cross-thread sends and waits as stopping its own thread would.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "device/HidTransport.h"
#include "platform/Types.h"

namespace platform {
class CWorkerState;
}

class CSyncHub {
 public:
  using Handler = std::function<void(std::uint16_t code)>;
  // Pause after a read that failed but may work again.
  static constexpr DWORD kFailedReadPauseMs = 10;

  // One reader's registration, listened to from Add to Remove; a new start makes a new one.
  class Listener {
   public:
    Listener(CHidTransport& transport, TransportLink link, Handler handler);
    // Events the handler has dealt with.
    std::uint32_t EventCount() const { return m_events.load(); }
    // Added and not removed yet.
    bool Active() const { return m_active.load(); }

   private:
    friend class CSyncHub;
    CHidTransport* m_transport;
    TransportLink m_link;
    Handler m_handler;
    std::shared_ptr<platform::CWorkerState> m_stopState;
    std::atomic<std::uint32_t> m_events{0};
    std::atomic<bool> m_active{false};
    // Under the hub's lock.
    bool m_removed = false;
    // The hub thread's own: a handle that can give no more events, and when a failed read may
    // be tried again.
    std::weak_ptr<hid::CHidHandle> m_deadHandle;
    std::chrono::steady_clock::time_point m_retryAt{};
  };

  // The program's hub. It is never destroyed, so a reader stopped during the program's exit
  // still finds it.
  static CSyncHub& Shared();

  // Starts listening (and the thread, when none runs). A listener removed already is not added.
  // The transport must outlive the listener's removal.
  void Add(const std::shared_ptr<Listener>& listener);
  // Stops listening: once this returns the handler no longer runs for the listener, unless it is
  // called from the handler itself (then the running call is the last). True when a running
  // handler ended within timeoutMs; a late one is still waited for. The last removal made outside
  // the hub's thread also waits for the thread to end when no handler is running.
  bool Remove(const std::shared_ptr<Listener>& listener, DWORD timeoutMs);
  // Makes the thread look at every listener's channel again (a link opened or closed).
  void Wake();
  // Polls the thread has come back from, over every start of it: for tests and traces (an idle
  // hub adds none).
  std::uint64_t Rounds() const { return m_rounds.load(); }

 private:
  struct Watch;
  CSyncHub();
  ~CSyncHub() = delete;

  void Run();
  // One poll of every watched channel and the dispatch of the ready ones; called and returns
  // with the lock held.
  void RunRound(std::unique_lock<std::mutex>& lock);
  std::vector<Watch> CollectWatches(int& timeoutMs);
  void Dispatch(Listener& listener, const std::shared_ptr<hid::CHidHandle>& handle);
  void DrainWake();

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::shared_ptr<Listener>> m_listeners;
  const Listener* m_dispatching = nullptr;
  std::thread m_thread;
  std::thread::id m_threadId;
  bool m_alive = false;
  std::uint64_t m_generation = 0;
  int m_wakeFd = -1;
  std::atomic<std::uint64_t> m_rounds{0};
};
