/*
 * Feeds made-up audio frames to the keyboard page and checks which keys light up. OnAudioLevels
 * stores one level per band, and the next AudioStep draws from those levels and clears them, so a
 * step without a new frame sees silence. Sub-mode 2 differs: it takes the levels on arrival, adds
 * them to a beat sum and starts a ripple when the sum is high enough. A change of light mode
 * clears stored levels, so frames have to be handed over after StartLightMode. Mode 30 is separate
 * and shows a colour received through OnAudioColours.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "KeyboardTestPage.h"

namespace {

// Expected on keys outside the bars, at brightness 255 whatever the key's level.
constexpr RgbColour kBackground{1, 2, 3};
constexpr RgbColour kForeground{200, 150, 100};

using Levels = std::array<std::int32_t, CMorvantaKeyboardDevice::kAudioBands>;

Levels AllLevels(std::int32_t v) {
  Levels levels;
  levels.fill(v);
  return levels;
}

// A page in mode 29 with the given audio sub-mode, its state freshly started.
std::unique_ptr<CTestKeyboard> AudioPage(std::uint8_t audioMode, std::uint8_t rainbow = 0) {
  auto page = std::make_unique<CTestKeyboard>();
  page->SetLight(29, 0, 1, 4);
  page->SetAudio(audioMode, rainbow);
  // The previous mode 0 differs from 29, so this counts as a mode change and clears the state.
  page->StartLightMode(29, 0);
  return page;
}

int BarKeysInColumn(const CTestKeyboard& page, int column) {
  int bars = 0;
  for (int r = 0; r < kKeyRows; ++r) {
    const int key = KeyMatrix[column][r];
    // Matrix places without a lit key hold a value from kLitKeyCount up and are skipped before
    // they are used as an LED index.
    if (key >= kLitKeyCount) continue;
    // A fresh bar key has level 255, and its word carries 255 * 255 >> 8 = 254. Background keys
    // have 255 there, so the two can't be confused even by brightness.
    if (page.Level(key) == 255 && page.LoadLedColour(key) == MakeLedWord(200, 150, 100, 254)) ++bars;
  }
  return bars;
}

TEST(KeyboardAudio, ColumnBarHeightsByLevel) {
  struct Case {
    std::int32_t level;
    int bars;  // of column 2's six keys
  };
  // 2000 reaches five keys and 2333 all six. Higher levels stay at six, INT32_MAX must not
  // overflow on the way, and a negative level counts as silence.
  for (const Case c : {Case{0, 0}, Case{2000, 5}, Case{2333, 6}, Case{100000, 6}, Case{-50, 0}, Case{INT32_MAX, 6}}) {
    auto page = AudioPage(0);
    Levels levels{};
    levels[2] = c.level;
    page->OnAudioLevels(levels.data(), static_cast<int>(levels.size()));
    page->AudioStep();
    EXPECT_EQ(BarKeysInColumn(*page, 2), c.bars) << "level " << c.level;
    // Row 0 (LED 0) is in the bar only for the whole column.
    const std::uint32_t top = page->LoadLedColour(0);
    if (c.bars < 6) {
      EXPECT_EQ(top, MakeLedWord(kBackground.red, kBackground.green, kBackground.blue, 255)) << c.level;
    }
    EXPECT_EQ(page->AudioLevel(2), 0) << "a level is used once";
  }
}

TEST(KeyboardAudio, ColumnBarsCollapseFromTheTip) {
  auto page = AudioPage(0);
  const Levels loud = AllLevels(2333);
  page->OnAudioLevels(loud.data(), 25);
  page->AudioStep();
  page->AudioStep();  // silence from now on
  // One silent step takes 45 off the tip: 255 - 45 = 210. Keys further down keep 255 until their
  // turn, so the bar shrinks from the top instead of dimming as a whole.
  EXPECT_EQ(page->Level(0), 210);   // row 0 fades first
  EXPECT_EQ(page->Level(22), 255);  // row 1 waits until the key above is dark
  for (int i = 0; i < 100; ++i) page->AudioStep();
  for (int led = 0; led < kLitKeyCount; ++led) {
    const std::uint32_t word = page->LoadLedColour(led);
    if (page->Level(led) < 10) {
      EXPECT_EQ(WordColour(word), kBackground) << led;
    }
  }
  EXPECT_LT(page->Level(106), 10);
}

TEST(KeyboardAudio, SubModesLightBarsForLoudFramesAndNothingForSilence) {
  // Sub-mode 2 is left out because its levels go into the beat sum and do not draw bars.
  for (const std::uint8_t mode : {0, 1, 3, 4, 5, 6}) {
    auto silent = AudioPage(mode);
    const Levels quiet{};
    silent->OnAudioLevels(quiet.data(), 25);
    silent->AudioStep();
    auto loud = AudioPage(mode);
    const Levels full = AllLevels(2000);
    loud->OnAudioLevels(full.data(), 25);
    loud->AudioStep();
    loud->AudioStep();  // peaks launched on the first step are drawn on the second
    int silentLit = 0;
    int loudLit = 0;
    for (int led = 0; led < kLitKeyCount; ++led) {
      silentLit += silent->Level(led) != 0;
      loudLit += loud->Level(led) != 0;
    }
    EXPECT_EQ(silentLit, 0) << "sub-mode " << int(mode);
    EXPECT_GT(loudLit, 10) << "sub-mode " << int(mode);
  }
}

TEST(KeyboardAudio, BarExtentsOfTheRowAndSplitModes) {
  struct Case {
    std::uint8_t audioMode;
    int row;
    int firstBar;  // first and last bar column of the row, every band at 2000
    int lastBar;
  };
  // Both row-peak bars are 16 columns long, 7 to 22 and 0 to 15; only the side they start from
  // differs.
  const Case cases[] = {
      {1, 2, 2, 19},  // split: from column 8 leftwards to 2, from 9 rightwards to 19
      {5, 5, 0, 12},  // rows: the bottom row takes bands 0-1, (1333) -> columns 0 to 12
      {5, 0, 0, 0},   // the top row takes seven bands, overloaded: only column 0
      {6, 0, 7, 22},  // row peaks, bands 0-1 (1333): quiet 201, reach 7; even rows end at the right
      {6, 1, 0, 15},  // odd rows start at the left: 23 - 7 columns
  };
  for (const Case& c : cases) {
    auto page = AudioPage(c.audioMode);
    const Levels full = AllLevels(2000);
    page->OnAudioLevels(full.data(), 25);
    // One step only, since a second would find no levels and start to fade the bars.
    page->AudioStep();
    for (int col = 0; col < kKeyColumns; ++col) {
      const int key = KeyMatrix[col][c.row];
      if (key >= kLitKeyCount) continue;
      const bool bar = col >= c.firstBar && col <= c.lastBar;
      // Compares in both directions, so a bar that is one column too long fails as well as one
      // that is too short.
      EXPECT_EQ(page->Level(key) == 255, bar) << "sub-mode " << int(c.audioMode) << " row " << c.row << " column " << col;
    }
  }
}

TEST(KeyboardAudio, RingsOnSilenceAdvanceTheHueBy20) {
  auto page = AudioPage(3);
  page->AudioStep();
  EXPECT_EQ(page->EffectStep(), 20);
  page->AudioStep();
  EXPECT_EQ(page->EffectStep(), 40);
  for (int led = 0; led < kLitKeyCount; ++led) ASSERT_EQ(page->Level(led), 0) << led;

  auto loud = AudioPage(3);
  const Levels full = AllLevels(2333);  // every band overloaded counts as 500: M = 16
  loud->OnAudioLevels(full.data(), 25);
  loud->AudioStep();
  EXPECT_EQ(loud->EffectStep(), 16);
  EXPECT_EQ(loud->Level(51), 255);
  EXPECT_EQ(WordColour(loud->LoadLedColour(51)), ColourWheel[16 + 9]);
  // Rings below 20 - M are lit, here 0 to 3, so a louder frame lights fewer rings.
  EXPECT_EQ(loud->Level(7), 255);  // ring 3 < 20 - 16
  EXPECT_EQ(loud->Level(6), 0);    // ring 4
  EXPECT_EQ(loud->Level(118), 0);  // ring 11
}

TEST(KeyboardAudio, UnknownSubModeDrawsNothing) {
  auto page = AudioPage(7);
  page->StoreLedColour(9, 0x12345678u);
  const Levels full = AllLevels(2333);
  page->OnAudioLevels(full.data(), 25);
  page->AudioStep();
  // The word stored beforehand is still there, so the step neither draws nor clears.
  EXPECT_EQ(page->LoadLedColour(9), 0x12345678u);
  EXPECT_EQ(page->EffectStep(), 0);
}

TEST(KeyboardAudio, BeatSumStartsARippleFromKey51At71) {
  struct Case {
    std::array<std::int32_t, 3> frames;  // every band of a frame at this level
    bool ripple;
    std::int32_t sum;
  };
  // 2000 adds 25, 1650 adds 21, 1580 adds 20.
  const Case cases[] = {
      {{2000, 2000, 1650}, true, 0},
      {{2000, 2000, 1580}, false, 70},
      {{0, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    auto page = AudioPage(2);
    for (const std::int32_t v : c.frames) {
      const Levels levels = AllLevels(v);
      page->OnAudioLevels(levels.data(), 25);
      EXPECT_EQ(page->AudioLevel(0), 0) << "the beat ripple takes the levels itself";
    }
    EXPECT_EQ(page->BeatSum(), c.sum) << c.frames[2];
    // All four fronts begin at the same key, bit 2 of column 10.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(page->Front(f, 10), c.ripple ? 1 << 2 : 0) << c.frames[2];
  }
}

TEST(KeyboardAudio, BeatRippleLightsTheFrontsInTheForegroundColour) {
  auto page = AudioPage(2);
  page->StartRipple(51, 1);
  page->AudioStep();
  EXPECT_EQ(page->Level(51), 210);
  // The brightness follows the fading level: 53550 >> 8 = 209.
  EXPECT_EQ(page->LoadLedColour(51), MakeLedWord(200, 150, 100, 255 * 210 >> 8));
  EXPECT_EQ(page->LoadLedColour(52), MakeLedWord(kBackground.red, kBackground.green, kBackground.blue, 255));
  page->AudioStep();
  // The front advances one key per step, so key 52 reaches in the second step the level key 51 had
  // in the first.
  EXPECT_EQ(page->Level(52), 210);
}

TEST(KeyboardAudio, BeatSumOnlyCountsInModeTwoAndSurvivesModeChanges) {
  auto page = AudioPage(0);
  const Levels levels = AllLevels(2000);
  page->OnAudioLevels(levels.data(), 25);
  EXPECT_EQ(page->BeatSum(), 0);
  EXPECT_EQ(page->AudioLevel(24), 2000);
  page->SetAudio(2);
  page->OnAudioLevels(levels.data(), 25);
  page->OnAudioLevels(levels.data(), 25);
  EXPECT_EQ(page->BeatSum(), 50);
  // The third frame brings the sum to 75, past 71, so it starts again from 0. The frame after it
  // arrives in sub-mode 0 and only fills the level buffer.
  page->OnAudioLevels(levels.data(), 25);
  page->SetAudio(0);
  page->OnAudioLevels(levels.data(), 25);
  page->StartLightMode(5, 29);
  EXPECT_EQ(page->AudioLevel(24), 0) << "a mode change clears the level buffer";
  EXPECT_EQ(page->BeatSum(), 0 + 0) << "75 reached 71 and restarted";
  page->StartLightMode(29, 5);
  page->SetAudio(2);
  page->OnAudioLevels(levels.data(), 25);
  page->StartLightMode(5, 29);
  // The mode change clears the levels but not the sum, so a beat count can carry on into the next
  // audio session.
  EXPECT_EQ(page->BeatSum(), 25);
}

TEST(KeyboardAudio, LevelCopiesAreBoundedByTheCountReceived) {
  auto page = AudioPage(0);
  const Levels first = AllLevels(900);
  page->OnAudioLevels(first.data(), 25);
  // A short frame: only the values handed over are read, the other bands are silent.
  const std::unique_ptr<std::int32_t[]> three(new std::int32_t[3]{100, 200, 300});
  page->OnAudioLevels(three.get(), 3);
  EXPECT_EQ(page->AudioLevel(0), 100);
  EXPECT_EQ(page->AudioLevel(2), 300);
  // Bands the short frame doesn't cover become 0 and do not keep the 900 of the frame before.
  EXPECT_EQ(page->AudioLevel(3), 0);
  EXPECT_EQ(page->AudioLevel(24), 0);
  // More than 25 values: the first 25 are kept.
  std::array<std::int32_t, 40> many{};
  many.fill(7);
  page->OnAudioLevels(many.data(), static_cast<int>(many.size()));
  EXPECT_EQ(page->AudioLevel(24), 7);
  page->OnAudioLevels(nullptr, 25);
  page->OnAudioLevels(many.data(), -3);
  // A null pointer or a negative count acts as a frame without values: band 0 goes from 7 to 0.
  EXPECT_EQ(page->AudioLevel(0), 0);
}

TEST(KeyboardAudio, AudioColourModeShowsTheHandedColour) {
  CTestKeyboard page;
  page.SetLight(30, 0, 1, 3);
  const std::unique_ptr<std::int32_t[]> two(new std::int32_t[2]{40, 50});
  page.OnAudioColours(two.get(), 2);
  page.AudioColourStep();
  // Only two components were handed over, so blue is taken as 0; brightness level 3 gives 195.
  EXPECT_EQ(page.LoadLedColour(169), MakeLedWord(40, 50, 0, 195));
  const std::array<std::int32_t, 6> six = {300, 60, -4, 1, 2, 3};
  page.OnAudioColours(six.data(), 6);
  page.AudioColourStep();
  // Components are limited to 0 to 255, so 300 becomes 255 and -4 becomes 0; values after the
  // third are ignored.
  EXPECT_EQ(page.LoadLedColour(0), MakeLedWord(255, 60, 0, 195));
}

TEST(KeyboardAudio, RainbowBarsTakeTheColumnsWheelColour) {
  auto page = AudioPage(0, 1);
  Levels levels{};
  // A full-height level is needed because LED 2, checked below, is the top key of column 4.
  levels[4] = 2333;
  page->OnAudioLevels(levels.data(), 25);
  page->AudioStep();  // the hue moves to 1; column 4 at 1 + 10 * 5
  const RgbColour wheel = ColourWheel[51];
  EXPECT_EQ(page->LoadLedColour(2), MakeLedWord(wheel.red, wheel.green, wheel.blue, 254));
}

}  // namespace
