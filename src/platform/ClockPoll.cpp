#include "platform/ClockPoll.h"

#include <cerrno>
#include <climits>

#include "platform/Tick.h"
#include "platform/Types.h"

namespace platform {
namespace {

// A custom clock source is sampled this often while a wait runs.
constexpr std::uint64_t kCustomClockSliceMs = 5;

int PollTimeoutFor(std::optional<std::uint64_t> deadlineMs) {
  if (!deadlineMs) return -1;
  const std::uint64_t now = NowMs();
  if (now >= *deadlineMs) return 0;
  const std::uint64_t remaining = *deadlineMs - now;
  switch (CurrentClockKind()) {
    case ClockKind::Manual:
      return -1;
    case ClockKind::Custom:
      return static_cast<int>(remaining < kCustomClockSliceMs ? remaining : kCustomClockSliceMs);
    case ClockKind::Steady:
      break;
  }
  return remaining > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(remaining);
}

}  // namespace

int PollOnClock(std::vector<pollfd>& fds, std::optional<std::uint64_t> deadlineMs) {
  for (;;) {
    const int timeout = PollTimeoutFor(deadlineMs);
    const int ready = poll(fds.data(), fds.size(), timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 0) return ready;
    if (timeout == 0 || (deadlineMs && NowMs() >= *deadlineMs)) return 0;
  }
}

std::optional<std::uint64_t> DeadlineAfter(std::uint32_t timeoutMs) {
  if (timeoutMs == INFINITE) return std::nullopt;
  // The steady clock is read in whole milliseconds, cut down; one more keeps a wait from ending
  // before its full time-out has passed.
  const std::uint64_t rounding = CurrentClockKind() == ClockKind::Steady && timeoutMs != 0 ? 1 : 0;
  return NowMs() + timeoutMs + rounding;
}

}  // namespace platform
