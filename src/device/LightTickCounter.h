// CLightTickCounter: how a light thread measures time. Once per pass of its loop the thread shows
// it the millisecond counter; a tick counts when the counter has moved on by more than 1 ms since
// the last counted tick, so the effects run at the pace of the coarse system tick (15.625 ms)
// however often the loop passes. A step falls due when enough ticks have been counted, and the
// count then starts again.
#pragma once

#include <cstdint>

class CLightTickCounter {
 public:
  // Forgets the ticks counted so far; now is the counter at the start.
  void Start(std::uint32_t now);
  // Counts a tick when now differs from the last counted tick by more than 1 ms (unsigned, so
  // the counter's wrap-around is one more difference).
  void Observe(std::uint32_t now);
  std::uint32_t Count() const { return m_count; }
  // True, and the count starts again, once at least `ticks` have been counted.
  bool TakeAtLeast(std::uint32_t ticks);
  // True, and the count starts again, once more than `ticks` have been counted.
  bool TakeMoreThan(std::uint32_t ticks);

 private:
  std::uint32_t m_last = 0;
  std::uint32_t m_count = 0;
};
