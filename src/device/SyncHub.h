// CSyncHub: the program's one device thread ("lomar-device"). It does two things:
// - it listens on every open sync channel: each listener names a transport's link and a handler;
//   the thread polls the input-ready descriptor of every listener's handle together with a wake
//   descriptor, reads a ready channel without waiting and hands the event code to that
//   listener's handler;
// - it runs the timed passes of the pages' light effects: each pacer is a step that runs one pass
//   and answers how long to wait before the next, or that it parks (sleeps until woken).
// The thread runs while some listener is added or some pacer is not parked, and ends otherwise,
// so that no thread runs while no sync channel is open and no light effect renders; one that
// ended is joined by the next start or removal.
//
// Handlers and steps run one after the other on the hub's thread: a slow one delays the others
// (reports wait in their channels' queues, nothing is lost; a pass runs late). Light passes only
// compute colours in memory, so they are short.
//
// While a handler or a step runs, the thread carries that registration's own worker stop state,
// so that a removal ends its cross-thread sends and waits as stopping its own thread would.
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

  // One timed job: Step runs one pass and answers the milliseconds until the next, or kPark to
  // sleep until WakePacer. Registered from AddPacer to RemovePacer; a new start makes a new one.
  class Pacer {
   public:
    using Step = std::function<int()>;
    static constexpr int kPark = -1;
    explicit Pacer(Step step);
    // Added and not removed yet.
    bool Active() const { return m_active.load(); }
    // Active and sleeping until a wake.
    bool Parked() const { return m_parked.load(); }
    // Passes run, over the pacer's life.
    std::uint64_t Passes() const { return m_passes.load(); }

   private:
    friend class CSyncHub;
    Step m_step;
    std::shared_ptr<platform::CWorkerState> m_stopState;
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_parked{false};
    std::atomic<std::uint64_t> m_passes{0};
    // Under the hub's lock: removed, when the next pass is due, and a wake that came while a
    // pass ran (a park that pass asks for is then not taken).
    bool m_removed = false;
    bool m_wokenDuringPass = false;
    std::chrono::steady_clock::time_point m_dueAt{};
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

  // Starts a pacer (and the thread, when none runs): its first pass is due after firstDelayMs.
  // A pacer removed already is not added.
  void AddPacer(const std::shared_ptr<Pacer>& pacer, DWORD firstDelayMs);
  // A parked pacer's next pass is due now (the thread is started for it when none runs); a pacer
  // whose pass is running does not park at the end of that pass. Any thread may call it,
  // handlers and steps too.
  void WakePacer(const std::shared_ptr<Pacer>& pacer);
  // Stops a pacer: once this returns its step no longer runs, unless it is called from the hub's
  // thread (then a running step is the last). Waits as Remove does; the same thread rule.
  bool RemovePacer(const std::shared_ptr<Pacer>& pacer, DWORD timeoutMs);
  // Polls the thread has come back from, over every start of it: for tests and traces (an idle
  // hub adds none).
  std::uint64_t Rounds() const { return m_rounds.load(); }

 private:
  struct Watch;
  CSyncHub();
  ~CSyncHub() = delete;

  // Whether the thread has something to do: a listener or an unparked pacer. Under the lock.
  bool HasWork() const;
  // Starts the thread when it does not run. Under the lock; never on the hub's thread.
  void EnsureThread();
  // Joins a thread that has ended: it touches nothing of the hub any more, so joining it under
  // the lock is safe (and never the caller's own: the hub's thread is alive while it runs
  // anything). Under the lock.
  void JoinEnded();
  // True on the hub's own thread while it runs. Under the lock.
  bool OnHubThread() const;
  // The end of a removal, under the lock: the registration's stop state is set and the thread
  // woken; off the hub's thread it then waits until `running` no longer runs and, when the hub
  // has no work left and nothing runs, until the thread has ended.
  bool FinishRemoval(std::unique_lock<std::mutex>& lock, const void* running, platform::CWorkerState& stopState,
                     DWORD timeoutMs);
  // The milliseconds until the first unparked pacer is due (-1 for none), and the due ones.
  int PacerTimeout(std::chrono::steady_clock::time_point now) const;
  void RunDuePacers(std::unique_lock<std::mutex>& lock);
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
  std::vector<std::shared_ptr<Pacer>> m_pacers;
  // The listener or pacer whose handler or step runs now.
  const void* m_dispatching = nullptr;
  std::thread m_thread;
  std::thread::id m_threadId;
  bool m_alive = false;
  std::uint64_t m_generation = 0;
  int m_wakeFd = -1;
  std::atomic<std::uint64_t> m_rounds{0};
};
