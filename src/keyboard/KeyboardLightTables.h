// The keyboard's lighting tables: where each LED sits on the key grid, the orders and rings the
// effects walk, how many light-thread ticks each mode waits per step, and the fixed tables of the
// single modes. LED indices 0-125 are lit keys; 126-131 are keys without an effect LED and 170
// stands for "no key".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

inline constexpr int kKeyColumns = 23;
inline constexpr int kKeyRows = 6;
inline constexpr std::uint8_t kNoKey = 170;
inline constexpr int kLitKeyCount = 126;
inline constexpr int kKeyboardLedCount = 170;

// [column][row], column 0 at the left, row 0 at the top.
extern const std::array<std::array<std::uint8_t, kKeyRows>, kKeyColumns> KeyMatrix;
// A serpentine walk over the 107 keys that the wave modes light, then 19 entries of 170.
extern const std::array<std::uint8_t, 126> KeyOrder;
// Twelve rings of up to twelve keys around key 51; empty cells hold 170.
extern const std::array<std::array<std::uint8_t, 12>, 12> RingTable;
// Ticks per step of each light mode (row) at each speed index (column).
extern const std::array<std::array<std::uint8_t, 4>, 31> KeyboardSpeedTable;

// Mode 10: the key-order positions that a twinkle picks from.
extern const std::array<std::uint8_t, 104> TwinkleChoices;
// Mode 15: the starting pulse phase of each key, [column][row].
extern const std::array<std::array<std::uint8_t, kKeyRows>, kKeyColumns> ColumnRainPhases;
// Mode 21: the snake's path over positions 0-109; 170 lights nothing.
extern const std::array<std::uint8_t, 110> SnakePath;
// Mode 22: the keys of each column along the diagonal, [column][row of seven]; 255 is none.
extern const std::array<std::array<std::uint8_t, 7>, kKeyColumns> DiagonalRainTable;
// Mode 24: the keys the radar's beam covers at each of its 52 positions; 170 is none.
extern const std::array<std::array<std::uint8_t, 12>, 52> RadarTable;
// Mode 14: the keys lit together while the light gathers; 255 is none.
extern const std::array<std::array<std::uint8_t, 6>, 20> GatherGroups;
// Mode 14: the two keys lit at each step while the gathered light circles.
extern const std::array<std::array<std::uint8_t, 2>, 16> GatherRing;

// The LED itself when the key order holds it, else 170.
std::uint8_t FindOrderedKeyIn(std::uint8_t led);
