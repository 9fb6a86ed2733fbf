#include "platform/WorkerState.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform {
namespace {
thread_local std::shared_ptr<CWorkerState> t_worker;
}  // namespace

CWorkerState::CWorkerState() : m_cancelFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CWorkerState::~CWorkerState() {
  if (m_cancelFd >= 0) close(m_cancelFd);
}

void CWorkerState::RequestStop() {
  if (m_stop.exchange(true, std::memory_order_acq_rel)) return;
  const std::uint64_t one = 1;
  if (m_cancelFd >= 0) {
    [[maybe_unused]] ssize_t n = write(m_cancelFd, &one, sizeof one);
  }
}

CWorkerState* CWorkerState::Current() { return t_worker.get(); }

void CWorkerState::SetCurrent(std::shared_ptr<CWorkerState> state) { t_worker = std::move(state); }

}  // namespace platform
