// CHeapRelease: gives the pages of freed heap memory back to the system while the program idles.
//
// Memory freed by the program stays with the process until it asks for it back; start-up and a
// device's connection parse and drop megabytes of skin and profile data. A loop about to sleep
// calls BeforeSleep: at most once every kLookIntervalMs, and only when the loop did work since its
// last look, the heap's free space is compared with the least it has been since the last release,
// and when it grew by kReleaseBytes or more the free pages are released. A loop that does nothing
// is never woken for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/Types.h"

namespace platform {

class CHeapRelease {
 public:
  static constexpr std::uint64_t kLookIntervalMs = 1000;
  static constexpr std::size_t kReleaseBytes = std::size_t{1} << 20;

  // The heap's free bytes and the release: the C library's unless a test gives its own.
  using FreeBytes = std::function<std::size_t()>;
  using Release = std::function<void()>;
  CHeapRelease();
  CHeapRelease(FreeBytes freeBytes, Release release);

  // The process's instance, used by the message loop.
  static CHeapRelease& Instance();

  // worked: the loop handled something since it last slept. Returns how long the loop may sleep:
  // timeoutMs, or less when a look is due before it.
  DWORD BeforeSleep(DWORD timeoutMs, bool worked, std::uint64_t nowMs);
  int ReleaseCount() const;

 private:
  mutable std::mutex m_lock;
  FreeBytes m_freeBytes;
  Release m_release;
  bool m_pending = false;
  std::uint64_t m_nextLook = 0;
  std::size_t m_leastFree = 0;
  int m_releases = 0;
};

}  // namespace platform
