#include "app/HidInterfaceSource.h"

#include <poll.h>

#include "platform/Tick.h"

namespace {

bool AnyReadable(const std::vector<int>& fds) {
  std::vector<pollfd> polled;
  for (int fd : fds) polled.push_back(pollfd{fd, POLLIN, 0});
  return poll(polled.data(), polled.size(), 0) > 0;
}

}  // namespace

bool CHidBusInterfaceSource::WaitForNextListing(platform::CEvent& stop, DWORD intervalMs) {
  std::vector<int> fds;
  const bool signalled = m_bus.ChangeFds(fds);
  if (!signalled) {
    // Taken anyway, so that the notices of the backends that do tell do not pile up.
    m_bus.DrainChanges();
    return IHidInterfaceSource::WaitForNextListing(stop, intervalMs);
  }
  const std::uint64_t now = platform::NowMs();
  const DWORD wait = now < m_settleUntilMs ? intervalMs : m_relistMs;
  switch (WaitOnChanges(stop, fds, now + wait)) {
    case WaitEnd::kStop: return false;
    case WaitEnd::kList: return true;
    case WaitEnd::kFailed: break;
  }
  return IHidInterfaceSource::WaitForNextListing(stop, intervalMs);
}

CHidBusInterfaceSource::WaitEnd CHidBusInterfaceSource::WaitOnChanges(platform::CEvent& stop,
                                                                       const std::vector<int>& fds,
                                                                       std::uint64_t dueMs) {
  std::vector<platform::Waitable> items{platform::Waitable::Of(stop)};
  for (int fd : fds) items.push_back(platform::Waitable::OfFd(fd, POLLIN));
  for (;;) {
    const std::uint64_t now = platform::NowMs();
    const DWORD left = now >= dueMs ? 0 : static_cast<DWORD>(dueMs - now);
    const DWORD r = platform::WaitForMultiple(items, false, left);
    if (r == WAIT_TIMEOUT) return WaitEnd::kList;
    if (r == WAIT_FAILED) return WaitEnd::kFailed;
    if (r == WAIT_OBJECT_0 || r == WAIT_CANCELLED) return WaitEnd::kStop;
    // Drained before the listing, so that a change made while it runs is noticed again.
    if (m_bus.DrainChanges()) {
      m_settleUntilMs = platform::NowMs() + m_settleMs;
      return WaitEnd::kList;
    }
    // Notices about other things in the watched folders: keep waiting, unless a descriptor
    // stays readable after its drain, which would turn this wait into a spin.
    if (AnyReadable(fds)) return WaitEnd::kFailed;
  }
}
