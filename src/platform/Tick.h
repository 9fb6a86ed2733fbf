// Time. GetTickCount is the millisecond counter that the light effects were timed against: it
// advances in steps of 15.625 ms. Window timers, waits and the tick counter all read the same
// clock, which tests replace with a manual one and step by hand.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Types.h"

namespace platform {

// Milliseconds on the current clock (steady, or the injected one), at full resolution.
std::uint64_t NowMs();

// A clock a test controls. While one is installed, NowMs and GetTickCount read it, and the
// message loop runs the timers that fall due when it is advanced.
class ManualClock {
 public:
  explicit ManualClock(std::uint64_t startMs = 1000);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  std::uint64_t Now() const;
  void Set(std::uint64_t ms);
  void Advance(std::uint64_t ms);
};

// Installs a clock source; nullptr restores the steady clock. ManualClock does this itself.
void SetClockSource(std::function<std::uint64_t()> source);

// How the current clock advances, so that waits know whether a poll() time-out means anything:
// the steady clock runs with real time, a manual clock only moves when a test moves it (and
// then wakes every waiter), a custom source is sampled in short slices.
enum class ClockKind { Steady, Manual, Custom };
ClockKind CurrentClockKind();

// Milliseconds from nowMs until the tick counter next moves on (1 to 16). A thread that only
// acts when the tick changes waits this long instead of polling.
DWORD MsUntilNextTickStep(std::uint64_t nowMs);

}  // namespace platform

// The 32-bit tick counter in 15.625 ms steps.
DWORD GetTickCount();
std::uint64_t GetTickCount64();
// Real-time pause; in a worker whose stop is requested it ends at once.
void Sleep(DWORD ms);
void GetLocalTime(SYSTEMTIME* out);
