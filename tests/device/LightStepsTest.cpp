/*
 * Drives the light effects one step at a time and checks the colour word that each LED receives. A
 * test stores a light record, calls a step method and reads the LEDs back; the steps keep their
 * position between calls, so the number of calls decides the result. Blinking also depends on
 * time, which a manual clock supplies. The tables, the step arithmetic, key fading and the ring
 * are checked on their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "device/LightSteps.h"
#include "device/LightTables.h"
#include "platform/Tick.h"

namespace {

// The steps under test, with the light record and colours reachable.
class TestSteps : public CLightSteps {
 public:
  explicit TestSteps(int leds = 3) { ResizeLedColours(leds); }
  void SetInfo(std::uint8_t mode, std::uint8_t level, std::uint8_t speed, std::uint8_t dir, std::uint8_t multi,
               std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    LightInfoRecord rec;
    // The first eight of the 14 bytes are given in the order of the parameters and the other six
    // stay zero.
    rec.bytes = {mode, level, speed, dir, multi, r, g, b, 0, 0, 0, 0, 0, 0};
    StoreLightInfo(rec);
  }
  std::uint8_t Step() const { return m_effectStep; }
  std::uint8_t ColourIndex() const { return m_effectStep2; }
  // Every LED holds the same word after a base step.
  std::uint32_t Uniform() const {
    // Differing LEDs are reported as failures here, so a test that calls this also checks that the
    // step treated all LEDs alike.
    const std::uint32_t first = LoadLedColour(0);
    for (int i = 1; i < LedColourCount(); ++i) EXPECT_EQ(LoadLedColour(i), first) << "LED " << i;
    return first;
  }
};

// Brightness is the top byte of the word, above blue, green and red, with red lowest.
// MakeLedWord(9, 8, 7, 135) is therefore 0x87070809.
std::uint8_t Brightness(std::uint32_t w) { return static_cast<std::uint8_t>(w >> 24); }
RgbColour Colour(std::uint32_t w) {
  return RgbColour{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w >> 16)};
}

TEST(LightTables, SpotChecks) {
  EXPECT_EQ(ColourWheel[0], (RgbColour{255, 1, 0}));
  EXPECT_EQ(ColourWheel[31], (RgbColour{255, 255, 0}));
  EXPECT_EQ(ColourWheel[32], (RgbColour{248, 255, 0}));
  EXPECT_EQ(ColourWheel[64], (RgbColour{0, 255, 1}));
  EXPECT_EQ(ColourWheel[127], (RgbColour{0, 0, 255}));
  EXPECT_EQ(ColourWheel[128], (RgbColour{1, 0, 255}));
  EXPECT_EQ(ColourWheel[191], (RgbColour{255, 0, 0}));
  for (int i = 0; i < 64; ++i) EXPECT_EQ(ColourWheel[192 + i], ColourWheel[i]);
  EXPECT_EQ(BreathingCurve[0], 0);
  EXPECT_EQ(BreathingCurve[11], 12);
  EXPECT_EQ(BreathingCurve[63], 255);
  EXPECT_EQ(BreathingCurve[64], 255);
  EXPECT_EQ(BreathingCurve[127], 0);
  // The curve is symmetric: entry 100 mirrors entry 127 - 100 = 27.
  EXPECT_EQ(BreathingCurve[100], BreathingCurve[27]);
  EXPECT_EQ(FixedColours[0], (RgbColour{0, 255, 180}));
  EXPECT_EQ(FixedColours[3], (RgbColour{255, 0, 0}));
  EXPECT_EQ(BrightnessLevels, (std::array<std::uint8_t, 5>{0, 80, 135, 195, 255}));
  EXPECT_EQ(BlinkPeriodMs(0), 1600u);
  EXPECT_EQ(BlinkPeriodMs(4), 200u);
  EXPECT_EQ(BlinkPeriodMs(200), 200u);  // a speed from a file is clamped
  EXPECT_EQ(BrightnessOfLevel(9), 255);
}

TEST(WrapStep, UpAndDown) {
  struct {
    // The wrap is not a plain modulo. 250 + 16 is 266 and gives 10, which is 266 - 256 and not 266
    // - 192 = 74. Counting down from 10 by 16 gives 192 - 16 = 176, not 186.
    int up, period, pos, step, result;
  } cases[] = {{1, 192, 191, 1, 0}, {0, 192, 0, 1, 191}, {1, 128, 5, 1, 6},     {0, 128, 5, 1, 4},
               {1, 128, 127, 1, 0}, {0, 128, 0, 1, 127}, {1, 192, 250, 16, 10}, {0, 192, 10, 16, 176}};
  for (const auto& c : cases) {
    EXPECT_EQ(WrapStep(c.up, c.period, c.pos, c.step), c.result) << c.up << " " << c.pos;
    EXPECT_EQ(CLightSteps::WrapStep(c.up, c.period, c.pos, c.step), c.result);
  }
}

TEST(BreathingStep, OneCycleAndTheColourIndexWalk) {
  TestSteps s;
  s.SetInfo(1, 4, 0, 1, 1, 0, 0, 0);
  std::vector<std::uint8_t> brightness;
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(s.BreathingStep(), 3);
    brightness.push_back(Brightness(s.Uniform()));
  }
  // Steps 1..127 then 0: brightest at steps 63 and 64, dark again at the wrap.
  EXPECT_EQ(brightness[62], 255 * 255 / 256);
  EXPECT_EQ(brightness[63], 255 * 255 / 256);
  EXPECT_EQ(brightness[127], 0);
  EXPECT_EQ(s.Step(), 0);
  EXPECT_EQ(s.ColourIndex(), 16);
  EXPECT_EQ(Colour(s.Uniform()), ColourWheel[16]);
  std::vector<int> indexes{s.ColourIndex()};
  for (int breath = 0; breath < 12; ++breath) {
    for (int i = 0; i < 128; ++i) s.BreathingStep();
    indexes.push_back(s.ColourIndex());
  }
  // The colour moves on by 16 with each finished breath. It does reach 192, which has the same
  // colour as entry 0, and only the breath after that returns to 0.
  EXPECT_EQ(indexes, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 0}));
}

TEST(BreathingStep, SingleColourAndLevels) {
  const std::uint8_t levels[] = {0, 1, 2, 3, 4, 9};
  for (std::uint8_t level : levels) {
    TestSteps s;
    s.SetInfo(1, level, 0, 1, 0, 10, 20, 30);
    for (int i = 0; i < 63; ++i) s.BreathingStep();  // step 63, the top of the curve
    const std::uint32_t w = s.Uniform();
    EXPECT_EQ(Colour(w), (RgbColour{10, 20, 30}));
    // Level 2 stands for 135, so the peak is 255 * 135 / 256 = 134. Level 9 is clamped to the
    // highest level.
    EXPECT_EQ(Brightness(w), 255 * BrightnessOfLevel(level) / 256) << int(level);
  }
}

TEST(BreathingStep, CountingDownStartsAtTheTop) {
  TestSteps s;
  s.SetInfo(1, 4, 0, 0, 0, 1, 2, 3);
  s.BreathingStep();
  // From position 0 the first step down wraps to 127, where the curve is dark as well, so the
  // breath still begins without a flash.
  EXPECT_EQ(s.Step(), 127);
  EXPECT_EQ(Brightness(s.Uniform()), 0);
}

TEST(BreathingFourColoursStep, CyclesThroughTheFixedColours) {
  TestSteps s;
  s.SetInfo(2, 4, 0, 1, 0, 0, 0, 0);
  std::vector<RgbColour> seen;
  for (int breath = 0; breath < 5; ++breath) {
    // 127 calls stop just before the wrap, so the colour read is that of the current breath. Its
    // brightness is zero there, but the colour bits are still set.
    for (int i = 0; i < 127; ++i) s.BreathingFourColoursStep();
    seen.push_back(Colour(s.Uniform()));
    s.BreathingFourColoursStep();  // the wrap moves on to the next colour
  }
  EXPECT_EQ(seen, (std::vector<RgbColour>{FixedColours[0], FixedColours[1], FixedColours[2], FixedColours[3],
                                          FixedColours[0]}));
}

TEST(StaticStep, TheSingleColourAtItsLevel) {
  TestSteps s;
  s.SetInfo(3, 2, 0, 0, 1, 9, 8, 7);
  s.StaticStep();
  // The brightness of the level is used unscaled here, 135 and not 134 as at the peak of a breath.
  // The multicolour flag is set but has no effect.
  EXPECT_EQ(s.Uniform(), MakeLedWord(9, 8, 7, 135));
  s.SetInfo(3, 0, 0, 0, 1, 9, 8, 7);
  s.StaticStep();
  EXPECT_EQ(s.Uniform(), MakeLedWord(9, 8, 7, 0));  // dark but keeps the colour
}

TEST(ColourCycleStep, DirectionOfTheWheel) {
  TestSteps up;
  up.SetInfo(4, 3, 0, 1, 0, 0, 0, 0);
  up.ColourCycleStep();
  EXPECT_EQ(up.Uniform(), MakeLedWord(ColourWheel[1].red, ColourWheel[1].green, ColourWheel[1].blue, 195));
  TestSteps down;
  down.SetInfo(4, 4, 0, 0, 0, 0, 0, 0);
  const int expected[] = {191, 190, 189};
  for (int e : expected) {
    down.ColourCycleStep();
    EXPECT_EQ(Colour(down.Uniform()), ColourWheel[e]);
  }
  // The third call left the step at 189, so 189 more calls reach 0 and the next one wraps to 191.
  // Going down therefore stays out of the repeated entries from 192 on.
  for (int i = 0; i < 189; ++i) down.ColourCycleStep();
  EXPECT_EQ(down.Step(), 0);
  down.ColourCycleStep();
  EXPECT_EQ(down.Step(), 191);
}

class BlinkTimingTest : public ::testing::TestWithParam<std::uint8_t> {};

TEST_P(BlinkTimingTest, TogglesEveryPeriodAndIsDarkWhileOff) {
  const std::uint8_t speed = GetParam();
  const std::uint64_t period = BlinkPeriodMs(speed);
  // 64000 is exactly 4096 ticks of 15.625 ms, so the test starts on a tick. It is also longer than
  // the slowest period, 1600 ms.
  platform::ManualClock clock(64000);
  TestSteps s;
  s.SetInfo(5, 4, speed, 0, 0, 50, 60, 70);
  s.BlinkStep();  // first toggle: on
  EXPECT_EQ(s.Uniform(), MakeLedWord(50, 60, 70, 255));
  clock.Set(64000 + period - 1);
  s.BlinkStep();
  EXPECT_EQ(s.Uniform(), MakeLedWord(50, 60, 70, 255));
  clock.Set(64000 + period + 16);  // the next 15.625 ms tick at or past the period
  s.BlinkStep();
  EXPECT_EQ(s.Uniform(), 0u);
  // The second period is counted from the tick value and not from the time set, because the tick
  // can lag behind the clock by up to 15.625 ms.
  const std::uint64_t offAt = GetTickCount();
  clock.Set(offAt + period + 16);
  s.BlinkStep();
  EXPECT_NE(s.Uniform(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BlinkTimingTest, ::testing::Values(0, 1, 2, 3, 4));

TEST(BlinkStep, MulticolourMovesOnSixteenEntriesPerToggle) {
  platform::ManualClock clock(64000);
  TestSteps s;
  s.SetInfo(5, 4, 4, 0, 1, 0, 0, 0);
  std::vector<int> steps;
  for (int i = 0; i < 26; ++i) {
    s.BlinkStep();
    steps.push_back(s.Step());
    // 250 ms is more than the 200 ms period plus one tick, so each call toggles. The index moves
    // on both when the light goes on and when it goes off: call 12 reaches 192 and gives 0.
    clock.Advance(250);
  }
  EXPECT_EQ(steps[0], 16);
  EXPECT_EQ(steps[11], 0);  // 192 wraps to 0
  EXPECT_EQ(steps[12], 16);
}

TEST(BlinkFourColoursStep, FixedColoursInTurnWhileOn) {
  platform::ManualClock clock(64000);
  TestSteps s;
  s.SetInfo(6, 4, 4, 0, 0, 0, 0, 0);
  std::vector<RgbColour> on;
  for (int i = 0; i < 10; ++i) {
    s.BlinkFourColoursStep();
    const std::uint32_t w = s.Uniform();
    if (w != 0) on.push_back(Colour(w));
    clock.Advance(250);
  }
  // Each toggle moves to the next colour, also the ones that switch off. Entries 2 and 0 fall into
  // the dark phases, so only 1 and 3 are seen.
  EXPECT_EQ(on, (std::vector<RgbColour>{FixedColours[1], FixedColours[3], FixedColours[1], FixedColours[3],
                                        FixedColours[1]}));
}

TEST(LightsOffStep, EveryLedDark) {
  TestSteps s(170);
  s.SetInfo(0, 4, 0, 0, 0, 255, 255, 255);
  // Lights every LED first so that there is something to clear. Off means a word of zero, unlike
  // the static colour at level 0, which keeps its colour bits.
  s.StaticStep();
  EXPECT_EQ(s.LightsOffStep(), 170);
  EXPECT_EQ(s.Uniform(), 0u);
}

TEST(LedColours, BoundsAndResizing) {
  TestSteps s(15);
  s.StoreLedColour(14, 0x01020304);
  EXPECT_EQ(s.LoadLedColour(14), 0x01020304u);
  // Stores outside the range are dropped and loads there give 0, so callers need no check of their
  // own.
  s.StoreLedColour(-1, 5);
  s.StoreLedColour(15, 5);
  EXPECT_EQ(s.LoadLedColour(-1), 0u);
  EXPECT_EQ(s.LoadLedColour(15), 0u);
  s.ResizeLedColours(15);  // same count: zeroed, not resized
  EXPECT_EQ(s.LedColourCount(), 15);
  EXPECT_EQ(s.LoadLedColour(14), 0u);
  // A negative count becomes no LEDs at all, and a step then reports 0 LEDs.
  s.ResizeLedColours(-4);
  EXPECT_EQ(s.LedColourCount(), 0);
  EXPECT_EQ(s.BreathingStep(), 0);
}

TEST(FadeKeyStep, SequencesPerMode) {
  struct {
    std::uint8_t mode;
    std::vector<int> head;
  } cases[] = {
      {0, {215, 175, 135, 95, 65, 35, 20, 12, 11}},
      {29, {210, 165, 120, 85, 60, 50, 40, 30, 25}},
      {7, {215, 175, 135, 95, 65, 35, 25, 17, 9}},
  };
  for (const auto& c : cases) {
    TestSteps s;
    s.SetKeyBrightness(5, 255);
    std::vector<int> seen;
    for (size_t i = 0; i < c.head.size(); ++i) {
      s.FadeKeyStep(5, c.mode);
      seen.push_back(s.KeyBrightness(5));
    }
    EXPECT_EQ(seen, c.head) << "mode " << int(c.mode);
    for (int i = 0; i < 20; ++i) s.FadeKeyStep(5, c.mode);
    EXPECT_EQ(s.KeyBrightness(5), 0);
    // One step more at zero must stay at zero. A byte that went below it would wrap round and
    // light the key again.
    s.FadeKeyStep(5, c.mode);
    EXPECT_EQ(s.KeyBrightness(5), 0);
  }
  TestSteps s;
  s.FadeKeyStep(200, 0);  // beyond the key positions: nothing
  EXPECT_EQ(s.KeyBrightness(200), 0);
}

TEST(Ring, RotateAndMarkLitKeys) {
  TestSteps s;
  for (int i = 0; i < CLightSteps::kRingSize; ++i) s.SetRingEntry(i, static_cast<std::uint8_t>(i + 1));
  s.RotateRing(true);
  // The ring has 23 entries. Rotating with true moves each entry up by one and brings the last to
  // the front; false does the reverse and so restores the order.
  EXPECT_EQ(s.RingEntry(0), 23);
  EXPECT_EQ(s.RingEntry(1), 1);
  s.RotateRing(false);
  for (int i = 0; i < CLightSteps::kRingSize; ++i) EXPECT_EQ(s.RingEntry(i), i + 1);
  s.RotateRing(false);
  EXPECT_EQ(s.RingEntry(22), 1);
  EXPECT_EQ(s.RingEntry(0), 2);

  TestSteps m;
  m.SetRingEntry(2, 1);
  m.SetRingEntry(8, 1);
  m.SetRingEntry(9, 1);
  m.MarkLitKeys();
  EXPECT_EQ(m.KeyBrightness(2), 255);
  EXPECT_EQ(m.KeyBrightness(8), 255);
  EXPECT_EQ(m.KeyBrightness(9), 0);  // only positions 0 to 8
  EXPECT_EQ(m.KeyBrightness(3), 0);
  // Clears the key brightness and the ring together, so the next effect does not mark keys from
  // old entries.
  m.ClearKeyEffects();
  EXPECT_EQ(m.KeyBrightness(2), 0);
  EXPECT_EQ(m.RingEntry(8), 0);
}

}  // namespace
