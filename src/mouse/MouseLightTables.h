// The constant tables of the mouse's and the mouse pad's light effects.
#pragma once

#include <array>
#include <cstdint>

// Ticks per step of each mouse light mode (row) at speed 0..4 (column).
extern const std::array<std::array<std::uint8_t, 5>, 15> MouseSpeedTable;
// Passes per step of each pad light mode (row) at speed 0..4 (column).
extern const std::array<std::array<std::uint8_t, 5>, 15> PadSpeedTable;
// The mouse's LEDs in seven groups that light together, front to back; a group of two ends
// with 0xFF.
extern const std::array<std::array<std::uint8_t, 3>, 7> MouseLedGroups;
// The pad's LEDs in seven pairs taken from both ends inwards.
extern const std::array<std::array<std::uint8_t, 2>, 7> PadLedPairs;

inline constexpr std::uint8_t kNoLed = 0xFF;

// The row's threshold at a speed; speeds above 4 take the fastest column, rows past the table
// the last row.
std::uint8_t SpeedThreshold(const std::array<std::array<std::uint8_t, 5>, 15>& table, int row, int speed);
