// poll() against a deadline on the platform clock.
#pragma once

#include <poll.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Polls until a descriptor is ready or the deadline (platform milliseconds; none: no limit)
// passes. On a manual clock the wait only ends through a descriptor, so the caller must include
// its loop's wake descriptor, which the clock signals whenever it moves.
// Returns poll()'s count of ready descriptors, 0 once the deadline has passed, -1 on error.
int PollOnClock(std::vector<pollfd>& fds, std::optional<std::uint64_t> deadlineMs);

// The deadline for a time-out in milliseconds from now (INFINITE: none).
std::optional<std::uint64_t> DeadlineAfter(std::uint32_t timeoutMs);

}  // namespace platform
