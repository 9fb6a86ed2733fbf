/*
 * Steps the reactive and bouncing light modes by calling their step methods directly, without a
 * clock, and reads back each key's level, state and colour index. The tests select a mode with
 * SetLight first, because a key event acts according to the mode that is set; events also need a
 * code mapped to a position. In the ripple and bounce modes a key lit on the current step reads
 * 215, which is 255 less one fade of 40, so 215 separates fresh keys from older, dimmer ones.
 * Positions come from KeyMatrix, indexed by column and then row, with LED 52 at column 11, row 2.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "KeyboardTestPage.h"

namespace {

// The lit keys at a row-plus-column distance from a cell.
std::set<int> KeysAtDistance(int column, int row, int distance) {
  std::set<int> keys;
  for (int c = 0; c < kKeyColumns; ++c) {
    for (int r = 0; r < kKeyRows; ++r) {
      // Cells at or past kLitKeyCount are left out, because KeysAtLevel asks only about the lit
      // keys and the two sets are compared for equality.
      if (std::abs(c - column) + std::abs(r - row) == distance && KeyMatrix[c][r] < kLitKeyCount) keys.insert(KeyMatrix[c][r]);
    }
  }
  return keys;
}

std::set<int> KeysAtLevel(const CTestKeyboard& page, std::uint8_t level) {
  std::set<int> keys;
  for (int led = 0; led < kLitKeyCount; ++led) {
    if (page.Level(led) == level) keys.insert(led);
  }
  return keys;
}

TEST(KeyboardReactive, KeyEventsReachOnlyMappedKeysInReactiveModes) {
  CTestKeyboard page;
  page.MapSlot(52, 0x12);
  page.MapSlot(60, 0x12);  // a second position of the same code: the lowest one wins
  page.MapSlot(53, 0x13);
  page.SetLight(8, 0);
  page.OnKeyEvent(0x44, 1);  // no position has it
  page.OnKeyEvent(0x12, 3);  // not a press or a release
  page.OnKeyEvent(0x12, 2);  // a release starts no ripple
  for (int f = 0; f < 4; ++f) EXPECT_EQ(page.Front(f, 11), 0);
  page.OnKeyEvent(0x12, 1);
  // Each front holds one row mask per column: LED 52 is at column 11, row 2, so bit 2 of entry 11
  // is set and the value is 4. All four fronts start from that same cell.
  for (int f = 0; f < 4; ++f) EXPECT_EQ(page.Front(f, 11), 1 << 2) << f;
  EXPECT_EQ(page.Front(0, 16), 0);  // LED 60 is not where the ripple starts

  // Mode 5 is not reactive: the same mapped press must leave both the fronts and the key's level
  // untouched.
  CTestKeyboard other;
  other.MapSlot(52, 0x12);
  other.SetLight(5, 0);
  other.OnKeyEvent(0x12, 1);
  EXPECT_EQ(other.Front(0, 11), 0);
  EXPECT_EQ(other.Level(52), 0);
}

TEST(KeyboardReactive, RippleFromLed52GrowsADiamondOneCellPerStep) {
  CTestKeyboard page;
  page.SetLight(8, 0);
  page.StartLightMode(8, 0);
  page.StartRipple(52, 1);
  for (int step = 1; step <= 12; ++step) {
    // The first step lights the pressed key itself, so step n shows distance n - 1: step 1 gives
    // LED 52 alone, step 12 the keys 11 cells away. Comparing whole sets also proves that the keys
    // of earlier steps have already faded below 215.
    page.ReactiveRippleStep();
    // Keys lit on this step stand at 255 less one fade.
    EXPECT_EQ(KeysAtLevel(page, 215), KeysAtDistance(11, 2, step - 1)) << "step " << step;
  }
  EXPECT_EQ(page.ColourIndex(0), 33 + 12 * 7);  // each step moves the hues on by 7
}

TEST(KeyboardReactive, LineRippleRunsAlongTheRowOnly) {
  CTestKeyboard page;
  page.SetLight(9, 0);
  page.MapSlot(52, 0x12);
  page.OnKeyEvent(0x12, 1);
  for (int step = 1; step <= 14; ++step) {
    page.ReactiveLineStep();
    std::set<int> expected;
    // On step 1 both ends are column 11 and the set keeps one key. From step 13 on the left end is
    // below column 0, so the bounds test must come before KeyMatrix is read.
    for (const int c : {11 - (step - 1), 11 + (step - 1)}) {
      if (c >= 0 && c < kKeyColumns && KeyMatrix[c][2] < kLitKeyCount) expected.insert(KeyMatrix[c][2]);
    }
    EXPECT_EQ(KeysAtLevel(page, 215), expected) << "step " << step;
    for (int c = 0; c < kKeyColumns; ++c) {
      for (const int r : {0, 1, 3, 4, 5}) {
        const int key = KeyMatrix[c][r];
        if (key < kLitKeyCount) {
          ASSERT_EQ(page.Level(key), 0) << "row " << r << " column " << c;
        }
      }
    }
  }
}

// A held key stays at 255 through any glow steps run here, and the release alone changes its
// state, not its level. Only the next glow step dims it, by 5, so reaching 0 takes 255 / 5 = 51
// steps; the 61 run here also show that the level stops at 0 and does not wrap.
TEST(KeyboardReactive, ReactiveKeyHoldsAndFadesAfterRelease) {
  CTestKeyboard page;
  page.SetLight(7, 1);
  page.MapSlot(40, 0x30);
  page.OnKeyEvent(0x30, 1);
  EXPECT_EQ(page.KeyState(40), 1);
  for (int i = 0; i < 5; ++i) page.ReactiveGlowStep();
  EXPECT_EQ(page.Level(40), 255);
  const std::uint8_t heldColour = page.ColourIndex(40);
  EXPECT_EQ(WordColour(page.LoadLedColour(40)), ColourWheel[heldColour]);
  page.OnKeyEvent(0x30, 2);
  EXPECT_EQ(page.KeyState(40), 2);
  EXPECT_EQ(page.Level(40), 255);
  EXPECT_LT(page.ColourIndex(40), 192);
  page.ReactiveGlowStep();
  EXPECT_EQ(page.Level(40), 250);
  for (int i = 0; i < 60; ++i) page.ReactiveGlowStep();
  EXPECT_EQ(page.Level(40), 0);
  EXPECT_EQ(WordBrightness(page.LoadLedColour(40)), 0);
}

TEST(KeyboardReactive, AreaPressRaisesTheNeighbourhoodByWeight) {
  CTestKeyboard page;
  page.SetLight(25, 0);
  page.ReactiveAreaKeyEvent(52, 1);
  struct Cell {
    int led;
    int level;
  };
  // The pressed key gets 255, its four direct neighbours 150, the diagonals and the cells two rows
  // away 90, and the cells two columns away 60. The last three entries lie just outside this shape
  // and must stay dark.
  const Cell cells[] = {{52, 255}, {31, 150}, {73, 150}, {51, 150}, {53, 150}, {8, 90}, {93, 90}, {30, 90},
                        {72, 90},  {32, 90},  {74, 90},  {50, 60},  {54, 60},  {33, 0},  {7, 0},   {49, 0}};
  for (const Cell& c : cells) {
    EXPECT_EQ(page.Level(c.led), c.level) << c.led;
    EXPECT_EQ(page.KeyState(c.led), c.level != 0 ? 1 : 0) << c.led;
  }
  // KeyState is raised for the whole neighbourhood, while KeyHeld marks only the key that is
  // really down. The release logic needs that difference to tell which cells another held key
  // still covers.
  EXPECT_EQ(page.KeyHeld(52), 1);
  EXPECT_EQ(page.KeyHeld(53), 0);
  page.ReactiveAreaKeyEvent(52, 2);
  // No glow step runs between press and release, so these lower levels are set by the release
  // event itself.
  EXPECT_EQ(page.Level(53), 135);
  EXPECT_EQ(page.Level(8), 0);
  EXPECT_EQ(page.Level(54), 0);
  EXPECT_EQ(page.KeyState(53), 2);
  EXPECT_EQ(page.KeyState(52), 2);
  EXPECT_EQ(page.KeyHeld(52), 0);
  // Keys past the lit ones and positions outside the matrix are ignored.
  page.ReactiveAreaKeyEvent(126, 1);
  page.ReactiveAreaKeyEvent(169, 1);
  EXPECT_EQ(page.KeyHeld(126), 0);
}

TEST(KeyboardReactive, AreaReleaseLeavesCellsNearAnotherHeldKeyLit) {
  CTestKeyboard page;
  page.SetLight(25, 0);
  page.MapSlot(52, 0x40);
  page.MapSlot(51, 0x41);
  page.OnKeyEvent(0x40, 1);
  page.OnKeyEvent(0x41, 1);
  page.OnKeyEvent(0x40, 2);
  EXPECT_EQ(page.KeyHeld(52), 0);
  EXPECT_EQ(page.KeyHeld(51), 1);
  // Near the held key 51 (column 10, row 2): stays held.
  for (const int led : {52, 53, 31, 73}) EXPECT_EQ(page.KeyState(led), 1) << led;
  // Out of 51's reach: released.
  for (const int led : {54, 32, 74, 8, 93}) EXPECT_EQ(page.KeyState(led), 2) << led;
  // The state decides the direction: cell 53, still covered by key 51, ends at full level, while
  // the released cell 54 goes dark.
  for (int i = 0; i < 20; ++i) page.ReactiveGlowStep();
  EXPECT_EQ(page.Level(53), 255);
  EXPECT_EQ(page.Level(54), 0);
  page.OnKeyEvent(0x41, 2);
  // With the last key up nothing covers these cells any more, including 52, whose own release came
  // earlier but which key 51 had kept in state 1.
  for (const int led : {51, 52, 53, 31, 50, 49}) EXPECT_EQ(page.KeyState(led), 2) << led;
  EXPECT_EQ(page.IsNearHeldKey(11, 2, 99), 0);
}

// The fronts move on steps 3, 5 and 7, so a cell two above the seed stays dark through step 6 and
// lights on step 7.
TEST(KeyboardReactive, BottomBounceMovesOnTheThirdStepThenEverySecond) {
  CTestKeyboard page;
  page.SetLight(13, 0);
  page.StartLightMode(13, 0);
  for (int step = 1; step <= 6; ++step) {
    page.BottomBounceStep();
    EXPECT_EQ(page.Level(91), 0) << step;  // column 9, row 4: two cells above the seed
  }
  page.BottomBounceStep();
  EXPECT_EQ(page.Level(91), 215);
  // The fronts bounce between the seed row and row 0 for as long as the mode runs.
  int flashes = 0;
  for (int step = 0; step < 300; ++step) {
    page.BottomBounceStep();
    // A level of 215 lasts for the one step that lit the key, so this counts front arrivals, not
    // the steps during which the key glows.
    flashes += page.Level(91) == 215;
  }
  EXPECT_GE(flashes, 6);
}

TEST(KeyboardReactive, CornerBounceStartsAtTheTopLeft) {
  CTestKeyboard page;
  page.SetLight(16, 0);
  page.StartLightMode(16, 0);
  page.CornerBounceStep();
  EXPECT_EQ(page.Level(21), 0);  // column 1 row 0 has no key; its neighbour (1, 1) comes next
  page.CornerBounceStep();
  EXPECT_EQ(page.Level(21), 215);
  EXPECT_EQ(page.Level(0), 215);  // column 2, row 0
  int lit = 0;
  for (int step = 0; step < 300; ++step) {
    page.CornerBounceStep();
    lit += page.Level(41) == 215;  // column 22, row 1
  }
  EXPECT_GE(lit, 2);
}

// Follows the phase from outside: phase 1 may end only when LED 72 is dark, and phase 4 may return
// to 0 only when LED 124 is dark. Both directions are checked, since staying in a phase must mean
// that its key is still lit. 600 steps are enough for at least two full rounds.
TEST(KeyboardReactive, GatherBurstWaitsForTheKeysToFade) {
  CTestKeyboard page;
  page.SetLight(14, 0);
  page.StartLightMode(14, 0);
  int phaseZeroAgain = 0;
  int sawPhase4 = 0;
  std::uint8_t phase = page.FrontPhase();
  for (int step = 0; step < 600; ++step) {
    // Levels and the step counter are read before the step, because the step decides on the values
    // it finds, not on those it leaves behind.
    const std::uint8_t level72 = page.Level(72);
    const std::uint8_t level124 = page.Level(124);
    const std::uint8_t before = page.EffectStep();
    page.GatherBurstStep();
    const std::uint8_t now = page.FrontPhase();
    if (phase == 1 && now == 2) {
      EXPECT_EQ(level72, 0) << step;
    }
    // Phase 1 also runs up to step 31 on its own account, so only from there on does staying in it
    // prove that it waits for the key.
    if (phase == 1 && now == 1 && before >= 31) {
      EXPECT_NE(level72, 0) << step;
    }
    if (phase == 4 && now == 0) {
      EXPECT_EQ(level124, 0) << step;
      ++phaseZeroAgain;
    }
    if (phase == 4 && now == 4) {
      EXPECT_NE(level124, 0) << step;
    }
    sawPhase4 += now == 4;
    phase = now;
  }
  EXPECT_GT(sawPhase4, 0);
  EXPECT_GE(phaseZeroAgain, 2);
}

}  // namespace
