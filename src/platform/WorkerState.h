// The stop state of one worker thread, seen from inside the thread: waits and cross-thread
// sends of the worker watch its cancel descriptor so that a stop ends them at once.
#pragma once

#include <atomic>
#include <memory>

namespace platform {

class CWorkerState {
 public:
  CWorkerState();
  ~CWorkerState();
  CWorkerState(const CWorkerState&) = delete;
  CWorkerState& operator=(const CWorkerState&) = delete;

  void RequestStop();
  bool StopRequested() const { return m_stop.load(std::memory_order_acquire); }
  // Readable once the stop was requested; never drained.
  int CancelFd() const { return m_cancelFd; }

  // The state of the calling thread, or nullptr when it is not one of our workers.
  static CWorkerState* Current();
  static void SetCurrent(std::shared_ptr<CWorkerState> state);

 private:
  std::atomic<bool> m_stop{false};
  int m_cancelFd = -1;
};

}  // namespace platform
