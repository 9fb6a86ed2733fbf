// The per-thread part of the message loop: the posted queue, the queue of calls sent from other
// threads, the window timers and the wake-up descriptor. One exists for every thread that owns
// a window, runs a loop or waits; it lives as long as the thread (and any sender holding it).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Types.h"

namespace platform {

class ILoopSource;

// A call sent from another thread. The target runs it once unless the sender gave up first; the
// sender waits until it is done (a call that has started always runs to its end, so that the
// arguments the sender lent stay valid).
struct SentCall {
  enum class State { Queued, Running, Done, Abandoned };
  std::function<LRESULT()> call;
  std::mutex mutex;
  State state = State::Queued;
  LRESULT result = 0;
  bool ran = false;
  std::weak_ptr<class CThreadLoop> sender;
};

struct PostedMessage {
  std::uintptr_t window = 0;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

struct WindowTimer {
  std::uintptr_t window = 0;  // 0 for a thread timer
  UINT_PTR id = 0;
  UINT intervalMs = 0;
  std::uint64_t dueMs = 0;
  void (*proc)(HWND, UINT, UINT_PTR, DWORD) = nullptr;
  std::uint64_t generation = 0;
};

class CThreadLoop : public std::enable_shared_from_this<CThreadLoop> {
 public:
  CThreadLoop();
  ~CThreadLoop();
  CThreadLoop(const CThreadLoop&) = delete;
  CThreadLoop& operator=(const CThreadLoop&) = delete;

  // The loop of the calling thread, made on first use.
  static std::shared_ptr<CThreadLoop> Current();
  // Wakes every loop and waiter (the manual clock moved).
  static void WakeAll();

  bool IsCurrentThread() const { return std::this_thread::get_id() == m_threadId; }
  int WakeFd() const { return m_wakeFd; }
  void Wake();
  void DrainWake();
  void SetSource(ILoopSource* source);
  ILoopSource* Source();

  void Post(const PostedMessage& message);
  std::optional<PostedMessage> PopPost();
  // False when the loop is shutting down or its thread has ended: the call is not queued.
  bool QueueCall(const std::shared_ptr<SentCall>& call);
  std::shared_ptr<SentCall> PopCall();
  // Runs every queued call that other threads sent to this one. Returns true if any ran.
  bool RunQueuedCalls();

  void PostQuit(int exitCode);
  bool QuitPending() const;
  int TakeQuit();

  void BeginShutdown();
  bool ShuttingDown() const;

  UINT_PTR ArmTimer(const WindowTimer& timer);
  bool KillTimer(std::uintptr_t window, UINT_PTR id);
  void KillWindowTimers(std::uintptr_t window);
  // The earliest timer due at nowMs, if any.
  std::optional<WindowTimer> DueTimer(std::uint64_t nowMs);
  // After a timer ran: starts its next period unless the handler killed or re-armed it.
  void RestartTimer(const WindowTimer& fired, std::uint64_t nowMs);
  std::optional<std::uint64_t> NextTimerDue() const;
  UINT_PTR NewThreadTimerId();

 private:
  void ReleaseQueuedCalls();

  std::thread::id m_threadId;
  int m_wakeFd = -1;
  mutable std::mutex m_mutex;
  ILoopSource* m_source = nullptr;
  std::deque<PostedMessage> m_posted;
  std::deque<std::shared_ptr<SentCall>> m_calls;
  std::vector<WindowTimer> m_timers;
  std::uint64_t m_timerGeneration = 0;
  UINT_PTR m_nextThreadTimerId = 0x7FFF0000;
  bool m_quit = false;
  int m_quitCode = 0;
  // Posts that were queued when the quit came: they are still handled, later ones are not, so
  // that a steady stream of posts cannot hold the quit off.
  std::size_t m_postsBeforeQuit = 0;
  bool m_shuttingDown = false;
};

// Wakes every loop so that timers due on a manual clock run.
void WakeAllLoopsForClock();

}  // namespace platform
