/*
 * Runs the keyboard's light effects one frame at a time and checks the colour and brightness each
 * LED ends up with. A test typically chooses an effect with SetLight, seeds its state with an Init
 * function or StartLightMode where the effect needs it, and then calls the step function directly,
 * one call per frame. A step changes state kept in the page, such as the step counter, key levels
 * and colour indices, and writes packed LED words. The expected values name entries of the shared
 * colour wheel and brightness curves, so changing those tables moves both sides together, except
 * where a colour is written out.
 */
#include <gtest/gtest.h>

#include "KeyboardTestPage.h"
#include "device/LightTables.h"

namespace {

// The expected values follow 33 * (led + 1) mod 192, with 0 replaced by 192. LED 5 gives 198 - 192
// = 6; LED 63 gives 2112, a multiple of 192, and so gets 192. Start indices thus lie in 1 to 192,
// and the wheel must have an entry 192.
TEST(KeyboardAmbient, StartIndicesOfTheColourWheel) {
  CTestKeyboard page;
  page.InitColourIndices();
  EXPECT_EQ(page.ColourIndex(0), 33);
  EXPECT_EQ(page.ColourIndex(1), 66);
  EXPECT_EQ(page.ColourIndex(5), 6);
  EXPECT_EQ(page.ColourIndex(63), 192);
  EXPECT_EQ(page.ColourIndex(127), 192);
  EXPECT_EQ(ColourWheel[page.ColourIndex(63)], (RgbColour{255, 1, 0}));
  for (int led = 0; led < kKeyboardLedCount; ++led) {
    EXPECT_GE(page.ColourIndex(led), 1) << led;
    EXPECT_LE(page.ColourIndex(led), 192) << led;
  }
}

TEST(KeyboardAmbient, ColumnWaveColourful) {
  CTestKeyboard page;
  page.SetLight(1, 1, 1, 4);
  page.ColumnWaveStep();
  EXPECT_EQ(page.EffectStep(), 1);
  // Column 0 starts at wheel index 2, each column 7 further on.
  EXPECT_EQ(page.LoadLedColour(120), MakeLedWord(ColourWheel[2].red, ColourWheel[2].green, ColourWheel[2].blue, 255));
  EXPECT_EQ(page.LoadLedColour(124), page.LoadLedColour(120));
  EXPECT_EQ(WordColour(page.LoadLedColour(21)), ColourWheel[9]);
  // LED 41 is in column 22: 2 + 154 = 156, still below the wheel's wrap at 192.
  EXPECT_EQ(WordColour(page.LoadLedColour(41)), ColourWheel[2 + 7 * 22]);
  EXPECT_EQ(page.LoadLedColour(126), 0u);  // keys without an effect LED stay dark
}

TEST(KeyboardAmbient, ColumnWaveFixedColourAndBackwards) {
  CTestKeyboard page;
  page.SetLight(1, 0, 0, 2);  // backwards from 0 wraps to 95
  page.ColumnWaveStep();
  EXPECT_EQ(page.EffectStep(), 95);
  // Index 96 mod 96 = 0 for column 0, 7 for column 1.
  EXPECT_EQ(page.LoadLedColour(120), MakeLedWord(10, 20, 30, 135 * WaveCurve[0] >> 8));
  EXPECT_EQ(page.LoadLedColour(21), MakeLedWord(10, 20, 30, 135 * WaveCurve[7] >> 8));
}

TEST(KeyboardAmbient, ColumnDriftAndRowWave) {
  CTestKeyboard page;
  page.SetLight(2, 0, 1, 4);
  page.SetStep(126);
  page.ColumnDriftStep();  // 127, then 127 + 7 wraps over 128 to 6 for column 1
  EXPECT_EQ(page.EffectStep(), 127);
  EXPECT_EQ(WordBrightness(page.LoadLedColour(120)), Full(PulseCurve[127]));
  EXPECT_EQ(WordBrightness(page.LoadLedColour(21)), Full(PulseCurve[6]));

  page.SetLight(12, 0, 1, 4);
  // Set just below the end so that the next step shows the wrap: 191 + 1 is taken as 0 for row 0.
  // The wheel colours appear although the colourful flag is 0.
  page.SetStep(190);
  page.RowWaveStep();  // 191; row 0 at index 0, row 1 at 24
  EXPECT_EQ(WordColour(page.LoadLedColour(0)), ColourWheel[0]);
  EXPECT_EQ(WordColour(page.LoadLedColour(21)), ColourWheel[24]);
  // LED 124 is in row 5, and 5 * 24 = 120.
  EXPECT_EQ(WordColour(page.LoadLedColour(124)), ColourWheel[120]);
}

TEST(KeyboardAmbient, SpiralFollowsTheKeyOrder) {
  CTestKeyboard page;
  page.SetLight(3, 1, 1, 4);
  page.SpiralWaveStep();
  EXPECT_EQ(WordColour(page.LoadLedColour(15)), ColourWheel[1]);
  EXPECT_EQ(WordColour(page.LoadLedColour(14)), ColourWheel[6]);
  // Each place in the key order is 5 wheel entries further on. LED 77 is at place 106, so 1 + 530
  // = 531, which wraps to 147.
  EXPECT_EQ(WordColour(page.LoadLedColour(77)), ColourWheel[(1 + 5 * 106) % 192]);
  EXPECT_EQ(page.LoadLedColour(16), 0u);  // not in the key order
}

TEST(KeyboardAmbient, BreathingColoursColumnsAndStaticRings) {
  CTestKeyboard page;
  page.SetLight(5, 1, 0, 4);  // the direction plays no part
  for (int i = 0; i < 40; ++i) page.BreathingStep();
  EXPECT_EQ(page.EffectStep(), 40);
  // The colour depends on the column alone, 7 entries for column 1, while the step only picks the
  // brightness from the curve.
  EXPECT_EQ(page.LoadLedColour(21), MakeLedWord(ColourWheel[7].red, ColourWheel[7].green, ColourWheel[7].blue, Full(BreathingCurve[40])));
  // 40 + 88 = 128 steps complete one breath, and the counter returns to 0.
  for (int i = 0; i < 88; ++i) page.BreathingStep();
  EXPECT_EQ(page.EffectStep(), 0);

  CTestKeyboard ring;
  ring.SetLight(6, 1, 1, 3);
  ring.StaticStep();
  // LED 51 is the centre, ring 0, at entry 138, and each ring outwards is 12 entries lower: ring
  // 11 gives 138 - 132 = 6.
  EXPECT_EQ(ring.LoadLedColour(51), MakeLedWord(ColourWheel[138].red, ColourWheel[138].green, ColourWheel[138].blue, 195));
  EXPECT_EQ(WordColour(ring.LoadLedColour(41)), ColourWheel[6]);  // ring 11
  EXPECT_EQ(ring.LoadLedColour(16), 0u);
  ring.SetLight(6, 0, 1, 3);
  ring.StaticStep();
  // With a fixed colour the static effect writes the whole LED range, including LED 16, which
  // stays dark in the ring pattern.
  for (int led = 0; led < kKeyboardLedCount; ++led) EXPECT_EQ(ring.LoadLedColour(led), MakeLedWord(10, 20, 30, 195)) << led;
}

TEST(KeyboardAmbient, PresetColourComesFromThePagesLightRecord) {
  struct Case {
    std::uint8_t zzcc;
    std::uint8_t index;
  };
  // Values 0 and 9 both fall to the default entry 174; only 1, 2 and 3 have an entry of their own.
  for (const Case c : {Case{1, 25}, Case{2, 70}, Case{3, 95}, Case{0, 174}, Case{9, 174}}) {
    CTestKeyboard page;
    page.SetLight(17, 0, 1, 4, 0, 0, 0, c.zzcc);
    page.PresetColourStep();
    EXPECT_EQ(page.EffectStep(), c.index);
    const RgbColour w = ColourWheel[c.index];
    EXPECT_EQ(page.LoadLedColour(169), MakeLedWord(w.red, w.green, w.blue, 255)) << int(c.zzcc);
  }
}

TEST(KeyboardAmbient, CustomColoursKeepTheirColourAndTakeTheLevel) {
  CTestKeyboard page;
  page.SetLight(19, 0, 1, 1);
  page.StoreLedColour(3, MakeLedWord(1, 2, 3, 9));
  page.StoreLedColour(130, MakeLedWord(4, 5, 6, 9));
  page.CustomColoursStep();
  EXPECT_EQ(page.LoadLedColour(3), MakeLedWord(1, 2, 3, 80));
  // LED 130 is left alone entirely, so even its brightness stays 9 instead of becoming 80.
  EXPECT_EQ(page.LoadLedColour(130), MakeLedWord(4, 5, 6, 9));
}

TEST(KeyboardAmbient, KeyColourCycleWrapsAt192) {
  CTestKeyboard page;
  page.SetLight(11, 0);
  page.InitColourIndices();
  page.KeyColourCycleStep();
  EXPECT_EQ(page.ColourIndex(0), 34);
  // LED 63 was seeded with 192, the highest start index; its next value is 0, not 193.
  EXPECT_EQ(page.ColourIndex(63), 0);
  EXPECT_EQ(WordColour(page.LoadLedColour(0)), ColourWheel[34]);  // rainbow even without the flag
  EXPECT_EQ(page.LoadLedColour(127), 0u);
}

TEST(KeyboardAmbient, RadarSweepsRedThenMovesOnToRest) {
  CTestKeyboard page;
  page.SetLight(24, 1, 1, 4);
  page.InitColourIndices();
  page.RadarSweepStep();  // position 1: keys 0, 26, 27, 50, 51
  EXPECT_EQ(page.EffectStep(), 1);
  // Seeding gave key 0 index 33, so 3 shows that being swept restarts the key's colour instead of
  // moving it on.
  EXPECT_EQ(page.ColourIndex(0), 3);
  EXPECT_EQ(page.Level(0), 250);
  EXPECT_EQ(page.LoadLedColour(0), MakeLedWord(ColourWheel[3].red, ColourWheel[3].green, ColourWheel[3].blue, 255));
  for (int i = 0; i < 100; ++i) page.RadarSweepStep();
  for (int led = 0; led < kKeyboardLedCount; ++led) EXPECT_EQ(WordBrightness(page.LoadLedColour(led)), 255) << led;
  // Indices here stop at 255 and do not wrap at 192 as in the colour cycle.
  EXPECT_EQ(page.ColourIndex(169), 255);  // never swept: rests at the green repeat entry
  EXPECT_EQ(WordColour(page.LoadLedColour(169)), (RgbColour{0, 255, 0}));
}

TEST(KeyboardAmbient, RadarWithoutColourFadesTheSweptKeys) {
  CTestKeyboard page;
  page.SetLight(24, 0, 1, 4);
  page.RadarSweepStep();
  // A swept key's level of 250 scales the brightness: 63750 >> 8 = 249. Unlike in the colourful
  // radar, a key that was not swept has brightness 0.
  EXPECT_EQ(page.LoadLedColour(26), MakeLedWord(10, 20, 30, 255 * 250 >> 8));
  EXPECT_EQ(page.LoadLedColour(60), MakeLedWord(10, 20, 30, 0));
}

TEST(KeyboardAmbient, SnakeHeadRunsThePathAndRestarts) {
  CTestKeyboard page;
  page.SetLight(21, 0, 1, 4);
  page.SnakeStep();
  EXPECT_EQ(page.EffectStep(), 1);
  // The head's key is set to 254 and fades by 40 within the same call, which leaves 214. The key
  // is taken from the step before it moves: step 0 lights key 0, then becomes 1.
  EXPECT_EQ(page.Level(0), 254 - 40);
  page.SetStep(66);  // a path position without a key
  page.SnakeStep();
  EXPECT_EQ(page.EffectStep(), 67);
  CTestKeyboard quiet;
  quiet.SetLight(21, 0, 1, 4);
  quiet.SetStep(110);
  for (int i = 0; i < 60; ++i) quiet.SnakeStep();
  for (int led = 0; led < kLitKeyCount; ++led) ASSERT_EQ(quiet.Level(led), 0) << led;
  // The path has positions 0 to 170. Running its end long enough lets the tail fade out before the
  // head restarts at 0.
  EXPECT_EQ(quiet.EffectStep(), 170);
  quiet.SnakeStep();
  EXPECT_EQ(quiet.EffectStep(), 0);

  CTestKeyboard back;
  back.SetLight(21, 0, 0, 4);
  back.SnakeStep();
  EXPECT_EQ(back.EffectStep(), 170);
  back.SnakeStep();
  EXPECT_EQ(back.EffectStep(), 169);
  back.SetStep(1);
  back.SnakeStep();
  EXPECT_EQ(back.Level(1), 254 - 40);
  EXPECT_EQ(back.EffectStep(), 0);
}

TEST(KeyboardAmbient, TwinkleLightsOnlyKeysOfTheOrder) {
  CTestKeyboard page;
  page.SetLight(10, 1, 1, 4);
  int lit = 0;
  for (int i = 0; i < 300; ++i) {
    page.TwinkleStep();
    for (const int led : {16, 17, 18, 19, 20, 79, 80, 81, 82, 83, 100, 101, 103, 104, 120, 121, 122, 123, 124})
      ASSERT_EQ(page.Level(led), 0) << led;
    // Counts lit keys over all frames, so the check below proves the dark-key assertions were not
    // passed by an effect that lit nothing.
    for (int led = 0; led < kLitKeyCount; ++led) lit += page.Level(led) != 0;
  }
  EXPECT_GT(lit, 0);
}

TEST(KeyboardAmbient, ColumnRainStartsFromItsPhases) {
  CTestKeyboard page;
  page.SetLight(15, 0, 1, 4);
  page.InitColumnRain();
  EXPECT_EQ(page.Level(0), 120);
  EXPECT_EQ(page.ColourIndex(41), 6 * 22);
  // The level serves as the pulse phase here and moves by 2 a step, so a pass over 192 takes 96
  // steps and the 500 below cover about five.
  page.ColumnRainStep();
  EXPECT_EQ(page.Level(0), 122);
  EXPECT_EQ(WordBrightness(page.LoadLedColour(0)), Full(PulseCurve[122]));
  // Column 13 row 0 (key 10) starts at 192: it starts its pulse again at once.
  EXPECT_EQ(page.Level(10), 0);
  for (int i = 0; i < 500; ++i) {
    page.ColumnRainStep();
    for (const std::uint8_t key : KeyOrder) {
      // The key order has gaps, and kNoKey must not be used as an LED index.
      if (key == kNoKey) continue;
      ASSERT_LT(page.Level(key), 192) << int(key);
      ASSERT_EQ(WordBrightness(page.LoadLedColour(key)), Full(PulseCurve[page.Level(key)])) << int(key);
    }
  }
}

TEST(KeyboardAmbient, DiagonalRainPhaseOf192StartsThePulseAgain) {
  CTestKeyboard page;
  page.SetLight(22, 0, 1, 4);
  page.InitDiagonalRain();
  EXPECT_EQ(page.RainPhase(31), 192);
  EXPECT_EQ(page.RainPhase(118), 192);
  EXPECT_EQ(page.RainPhase(105), 140);
  EXPECT_EQ(page.ColourIndex(112), 7 * 15);  // listed twice: the later column's values
  page.DiagonalRainStep();
  EXPECT_EQ(page.RainPhase(31), 0);
  EXPECT_EQ(WordBrightness(page.LoadLedColour(31)), 0);
  EXPECT_EQ(page.RainPhase(105), 141);
  // Phases move by 1 a step, so 400 steps take each key through two full passes of 192.
  for (int i = 0; i < 400; ++i) {
    page.DiagonalRainStep();
    for (const std::uint8_t key : KeyOrder) {
      if (key == kNoKey) continue;
      ASSERT_LT(page.RainPhase(key), 192) << int(key);
      ASSERT_EQ(WordBrightness(page.LoadLedColour(key)), Full(PulseCurve[page.RainPhase(key)])) << int(key);
    }
  }
}

TEST(KeyboardAmbient, RingWaveMovesSevenEntriesPerRing) {
  CTestKeyboard page;
  page.SetLight(18, 0, 1, 4);
  page.RingWaveStep();
  EXPECT_EQ(WordColour(page.LoadLedColour(51)), ColourWheel[8]);
  EXPECT_EQ(WordColour(page.LoadLedColour(30)), ColourWheel[15]);
  // Ring 11: the index is the step plus 7 * (ring + 1), which gives 1 + 84 = 85.
  EXPECT_EQ(WordColour(page.LoadLedColour(118)), ColourWheel[1 + 7 * 12]);
  EXPECT_EQ(page.LoadLedColour(16), 0u);
}

TEST(KeyboardAmbient, ModeChangesResetAndSeedTheState) {
  CTestKeyboard page;
  page.SetLight(8, 0);
  page.StartLightMode(8, 0);
  // Leaves ripple fronts and levels behind, so that the mode change has something to clear;
  // leftovers would show as extra bits in the fronts below.
  page.StartRipple(52, 1);
  page.ReactiveRippleStep();
  page.StartLightMode(13, 8);
  for (int c = 0; c < kKeyColumns; ++c) {
    for (int f = 0; f < 4; ++f) EXPECT_EQ(page.Front(f, c), c == 9 ? 64 : 0) << f << "," << c;
  }
  for (int led = 0; led < kKeyboardLedCount; ++led) ASSERT_EQ(page.Level(led), 0);
  page.SetLight(13, 0);
  page.BottomBounceStep();
  page.BottomBounceStep();
  page.BottomBounceStep();
  const std::uint8_t moved = page.Front(0, 9);
  page.StartLightMode(13, 13);  // the same mode again keeps the state
  EXPECT_EQ(page.Front(0, 9), moved);
  EXPECT_EQ(page.FrontPhase(), 1);

  page.StartLightMode(16, 13);
  EXPECT_EQ(page.Front(2, 1), 1);
  page.StartLightMode(5, 16);
  EXPECT_EQ(page.ColourIndex(0), 33);
  EXPECT_EQ(page.Front(2, 1), 0);

  page.StoreLedColour(4, MakeLedWord(9, 9, 9, 9));
  page.SetStep(77);
  page.StartLightMode(19, 19);  // mode 19 resets every time it is applied
  EXPECT_EQ(page.EffectStep(), 0);
  EXPECT_EQ(page.ColourIndex(0), 0);
  // The reset must spare the LED words, because mode 19 takes its colours from them.
  EXPECT_EQ(page.LoadLedColour(4), MakeLedWord(9, 9, 9, 9));
}

}  // namespace
