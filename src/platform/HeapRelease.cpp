#include "platform/HeapRelease.h"

#include <malloc.h>

#include <algorithm>

namespace platform {

CHeapRelease::CHeapRelease()
    : CHeapRelease([] { return static_cast<std::size_t>(mallinfo2().fordblks); }, [] { malloc_trim(0); }) {}

CHeapRelease::CHeapRelease(FreeBytes freeBytes, Release release)
    : m_freeBytes(std::move(freeBytes)), m_release(std::move(release)) {}

CHeapRelease& CHeapRelease::Instance() {
  static CHeapRelease instance;
  return instance;
}

DWORD CHeapRelease::BeforeSleep(DWORD timeoutMs, bool worked, std::uint64_t nowMs) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (worked) m_pending = true;
  if (!m_pending) return timeoutMs;
  if (nowMs < m_nextLook) {
    // A look is owed: the loop wakes for it once, then sleeps as long as it likes.
    return static_cast<DWORD>(std::min<std::uint64_t>(timeoutMs, m_nextLook - nowMs));
  }
  m_pending = false;
  m_nextLook = nowMs + kLookIntervalMs;
  const std::size_t free = m_freeBytes();
  m_leastFree = std::min(m_leastFree, free);
  if (free - m_leastFree < kReleaseBytes) return timeoutMs;
  m_release();
  ++m_releases;
  // Released pages still count as free space: the next release waits for more to come free.
  m_leastFree = m_freeBytes();
  return timeoutMs;
}

int CHeapRelease::ReleaseCount() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_releases;
}

}  // namespace platform
