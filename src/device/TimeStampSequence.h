// Local-time stamps "%d_%02d_%02d_%02d_%02d_%02d_%03d" that serve as ids of profiles and
// macros. They become file names, so no two stamps of one sequence are equal: a stamp that
// would not come after the last one is moved on to a millisecond past it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/Types.h"

class CTimeStampSequence {
 public:
  // The stamp for the local time now, unique within this sequence.
  std::string Next(const SYSTEMTIME& now);

  static std::string Format(const SYSTEMTIME& time);
  // Milliseconds since 1970-01-01 00:00:00.000 of the same calendar, and back.
  static std::int64_t ToMilliseconds(const SYSTEMTIME& time);
  static SYSTEMTIME FromMilliseconds(std::int64_t ms);

 private:
  std::mutex m_mutex;
  bool m_hasLast = false;
  std::int64_t m_lastMs = 0;
};
