#include "mouse/MouseLightTables.h"

#include <algorithm>

namespace {

using Row = std::array<std::uint8_t, 5>;
constexpr Row kStandard = {8, 6, 4, 2, 1};

constexpr std::array<Row, 15> Uniform() {
  std::array<Row, 15> t{};
  for (auto& r : t) r = kStandard;
  return t;
}

constexpr std::array<Row, 15> MouseRows() {
  auto t = Uniform();
  t[5] = {16, 12, 8, 4, 2};
  return t;
}

}  // namespace

const std::array<std::array<std::uint8_t, 5>, 15> MouseSpeedTable = MouseRows();
const std::array<std::array<std::uint8_t, 5>, 15> PadSpeedTable = Uniform();

const std::array<std::array<std::uint8_t, 3>, 7> MouseLedGroups = {{
    {0, 13, kNoLed}, {1, 12, kNoLed}, {2, 11, kNoLed}, {3, 10, kNoLed}, {4, 9, kNoLed}, {5, 8, kNoLed}, {6, 14, 7},
}};

const std::array<std::array<std::uint8_t, 2>, 7> PadLedPairs = {{
    {1, 14}, {2, 13}, {3, 12}, {4, 11}, {5, 10}, {6, 9}, {7, 8},
}};

std::uint8_t SpeedThreshold(const std::array<std::array<std::uint8_t, 5>, 15>& table, int row, int speed) {
  const auto r = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(table.size()) - 1));
  const auto s = static_cast<size_t>(std::clamp(speed, 0, 4));
  return table[r][s];
}
