// The six 16-bit halves of the mouse's system settings words, by the profile key each is stored
// under: word a = "DoubleClickTime" | "MouseSpeed" << 16, word b = "PointerPrecision" |
// "ScorllPage" << 16, word c = "WheelScorlllinse" | report-rate selection << 16.
#pragma once

#include <algorithm>
#include <cstdint>

#include "device/DeviceRecords.h"

enum class MouseSystemHalf { DoubleClickTime, MouseSpeed, PointerPrecision, PageScroll, ScrollLines, ReportRate };

namespace mousesystem {

inline std::uint32_t& WordOf(MouseSystemSettings& s, MouseSystemHalf half) {
  switch (half) {
    case MouseSystemHalf::DoubleClickTime:
    case MouseSystemHalf::MouseSpeed:
      return s.a;
    case MouseSystemHalf::PointerPrecision:
    case MouseSystemHalf::PageScroll:
      return s.b;
    case MouseSystemHalf::ScrollLines:
    case MouseSystemHalf::ReportRate:
      break;
  }
  return s.c;
}

inline bool IsHighHalf(MouseSystemHalf half) {
  return half == MouseSystemHalf::MouseSpeed || half == MouseSystemHalf::PageScroll || half == MouseSystemHalf::ReportRate;
}

inline std::uint16_t Half(MouseSystemSettings s, MouseSystemHalf half) {
  const std::uint32_t word = WordOf(s, half);
  return static_cast<std::uint16_t>(IsHighHalf(half) ? word >> 16 : word & 0xFFFFu);
}

// Replaces one half and keeps the other five; a value outside 16 bits is held to 0..65535.
inline MouseSystemSettings WithHalf(MouseSystemSettings s, MouseSystemHalf half, int value) {
  const auto v = static_cast<std::uint32_t>(std::clamp(value, 0, 0xFFFF));
  std::uint32_t& word = WordOf(s, half);
  word = IsHighHalf(half) ? (word & 0x0000FFFFu) | v << 16 : (word & 0xFFFF0000u) | v;
  return s;
}

}  // namespace mousesystem
