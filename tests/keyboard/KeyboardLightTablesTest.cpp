/*
 * Checks the constant tables behind the keyboard's light modes for properties the drawing code
 * depends on: every lit LED has one place in the matrix, the key order and the rings hold the same
 * 107 keys, and cells name a lit key or an empty marker. Range checks cannot notice a shifted or
 * transposed table, so single entries are pinned as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "keyboard/KeyboardLightTables.h"

namespace {

std::set<int> OrderedKeys() {
  std::set<int> keys;
  for (const std::uint8_t k : KeyOrder) {
    if (k != kNoKey) keys.insert(k);
  }
  return keys;
}

TEST(KeyboardLightTables, KeyMatrixHoldsEveryLitLedOnce) {
  std::map<int, int> seen;
  for (const auto& column : KeyMatrix) {
    for (const std::uint8_t cell : column) ++seen[cell];
  }
  // Indexing the map creates a zero count for an LED that is absent, so a missing LED fails here
  // as 0 and not as a lookup error.
  for (int led = 0; led < kLitKeyCount; ++led) EXPECT_EQ(seen[led], 1) << "LED " << led;
  for (int led = 126; led <= 131; ++led) EXPECT_EQ(seen[led], 1) << "key without an effect LED " << led;
  for (const auto& [cell, count] : seen) {
    EXPECT_TRUE(cell <= 131 || cell == kNoKey) << cell;
  }
}

// The keys come first and the remaining 19 of the 126 entries are padding, with no gap between
// keys.
TEST(KeyboardLightTables, KeyOrderHolds107DistinctLitKeysThenNoKeys) {
  std::set<int> keys;
  for (int i = 0; i < 107; ++i) {
    EXPECT_LT(KeyOrder[i], kLitKeyCount) << "entry " << i;
    EXPECT_TRUE(keys.insert(KeyOrder[i]).second) << "repeated key " << int(KeyOrder[i]);
  }
  for (int i = 107; i < 126; ++i) EXPECT_EQ(KeyOrder[i], kNoKey) << "entry " << i;
  EXPECT_EQ(keys.size(), 107u);
}

TEST(KeyboardLightTables, RingsCoverTheKeysOfTheOrderOnceEach) {
  const std::set<int> ordered = OrderedKeys();
  std::set<int> ringed;
  int cells = 0;
  for (const auto& ring : RingTable) {
    for (const std::uint8_t cell : ring) {
      if (cell == kNoKey) continue;
      ++cells;
      EXPECT_TRUE(ringed.insert(cell).second) << "key " << int(cell) << " in two rings";
    }
  }
  // Equal sets together with a count of 107 mean that no key is missing, foreign or repeated.
  EXPECT_EQ(ringed, ordered);
  EXPECT_EQ(cells, 107);
  EXPECT_EQ(RingTable[0][0], 51);
}

TEST(KeyboardLightTables, FindOrderedKeyAcceptsOnlyTheKeysOfTheOrder) {
  EXPECT_EQ(FindOrderedKeyIn(51), 51);
  EXPECT_EQ(FindOrderedKeyIn(16), kNoKey);
  const std::set<int> ordered = OrderedKeys();
  for (const int led : {16, 17, 18, 19, 20, 79, 80, 81, 82, 83, 100, 101, 103, 104, 120, 121, 122, 123, 124}) {
    EXPECT_EQ(FindOrderedKeyIn(static_cast<std::uint8_t>(led)), kNoKey) << led;
    EXPECT_EQ(ordered.count(led), 0u) << led;
  }
  // The 19 LEDs listed above are all the lit ones outside the order: 107 + 19 = 126. Adding a key
  // to KeyOrder means taking it out of that list.
  EXPECT_EQ(ordered.size() + 19, static_cast<std::size_t>(kLitKeyCount));
  EXPECT_EQ(FindOrderedKeyIn(kNoKey), kNoKey);
  EXPECT_EQ(FindOrderedKeyIn(200), kNoKey);
}

// A row holds the ticks between steps for speed indices 0 to 3, slowest first. Row 2 ends in 0,
// which makes a step due on every pass, and rows 17 and 19 ignore the speed.
TEST(KeyboardLightTables, SpeedTableRows) {
  const std::array<std::uint8_t, 4> standard = {8, 5, 3, 1};
  for (int row = 0; row < 31; ++row) {
    std::array<std::uint8_t, 4> expected = standard;
    if (row == 2) expected = {12, 8, 5, 0};
    if (row == 17 || row == 19) expected = {3, 3, 3, 3};
    EXPECT_EQ(KeyboardSpeedTable[row], expected) << "row " << row;
  }
}

TEST(KeyboardLightTables, ModeTablesNameOnlyLitKeysOrEmptyCells) {
  for (const std::uint8_t j : TwinkleChoices) EXPECT_LE(j, 110);
  for (const std::uint8_t k : SnakePath) EXPECT_TRUE(k < kLitKeyCount || k == kNoKey) << int(k);
  // This table and GatherGroups are held to a literal 255 for an empty cell, the others to kNoKey.
  for (const auto& column : DiagonalRainTable) {
    for (const std::uint8_t k : column) EXPECT_TRUE(k < kLitKeyCount || k == 255) << int(k);
  }
  for (const auto& row : RadarTable) {
    for (const std::uint8_t k : row) EXPECT_TRUE(k < kLitKeyCount || k == kNoKey) << int(k);
  }
  for (const auto& row : GatherGroups) {
    for (const std::uint8_t k : row) EXPECT_TRUE(k < kLitKeyCount || k == 255) << int(k);
  }
  // The pairs of this table have no empty marker: both cells must be lit keys.
  for (const auto& pair : GatherRing) {
    for (const std::uint8_t k : pair) EXPECT_LT(k, kLitKeyCount);
  }
  for (const auto& column : ColumnRainPhases) {
    for (const std::uint8_t p : column) EXPECT_LE(p, 192);
  }
}

TEST(KeyboardLightTables, SpotChecks) {
  EXPECT_EQ(SnakePath[16], 17);
  // The path has empty cells in its middle, since entry 109 is a key again; an empty cell does not
  // end it.
  EXPECT_EQ(SnakePath[66], kNoKey);
  EXPECT_EQ(SnakePath[109], 105);
  EXPECT_EQ(TwinkleChoices[0], 88);
  EXPECT_EQ(TwinkleChoices[103], 45);
  EXPECT_EQ(RadarTable[51][8], 120);
  EXPECT_EQ(RadarTable[51][9], kNoKey);
  EXPECT_EQ(DiagonalRainTable[20][0], 125);
  EXPECT_EQ(ColumnRainPhases[10][2], 185);
  EXPECT_EQ(GatherGroups[16][5], 71);
  EXPECT_EQ(GatherGroups[0][2], 255);
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
  // separate macro arguments.
  EXPECT_EQ((GatherRing[15]), (std::array<std::uint8_t, 2>{72, 53}));
  // The reactive tests start their ripples from this cell, so moving LED 52 in the matrix changes
  // their expected shapes too.
  EXPECT_EQ(KeyMatrix[11][2], 52);
  EXPECT_EQ(KeyMatrix[22][3], 119);
}

}  // namespace
