/*
 * Checks when a pass of the light thread runs the mode's step, using a manual clock so that every
 * tick is exact. RunLightThread sets a mode, starts the tick count, then advances the clock and
 * makes one or more passes per tick, logging what each pass reported. A mode's speed row and the
 * speed index give the ticks that must go by between steps; modes without a step play the light
 * sequence on every pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KeyboardTestPage.h"
#include "platform/Tick.h"

namespace {

// 16 ms on the manual clock moves the 15.625 ms tick counter on by one step.
constexpr std::uint64_t kOneTick = 16;

// Runs `ticks` ticks of the light thread with `passesPerTick` passes each, and gives the tick
// numbers (from 1) at which the mode's step ran and how many passes ran it.
struct PassLog {
  std::vector<int> stepTicks;
  int stepPasses = 0;
  int sequencePasses = 0;
};

// Each 16 ms advance is 0.375 ms longer than a tick. After 42 advances the excess is 15.75 ms,
// more than a whole tick, so runs must stay shorter than that for loop count and tick count to
// agree; the longest here is 24.
PassLog RunLightThread(std::uint8_t mode, std::uint8_t speedIndex, int ticks, int passesPerTick) {
  platform::ManualClock clock(1000);
  CTestKeyboard page;
  page.SetLight(mode, 1);
  // The count starts before the first advance, so a threshold of 8 falls due at t = 8 and not one
  // tick off.
  page.BeginLightTicks();
  PassLog run;
  for (int t = 1; t <= ticks; ++t) {
    clock.Advance(kOneTick);
    bool stepped = false;
    for (int p = 0; p < passesPerTick; ++p) {
      const KeyboardLightPass pass = page.LightPass(mode, speedIndex);
      if (pass == KeyboardLightPass::kStep) {
        ++run.stepPasses;
        stepped = true;
      }
      if (pass == KeyboardLightPass::kSequence) ++run.sequencePasses;
    }
    // A tick is listed once however many of its passes stepped; stepPasses keeps the full number.
    if (stepped) run.stepTicks.push_back(t);
  }
  return run;
}

TEST(KeyboardLightTiming, StepsFallDueByModeAndSpeed) {
  struct Case {
    std::uint8_t mode;
    std::uint8_t speedIndex;
    std::vector<int> stepTicks;  // within 24 ticks, one pass per tick
  };
  // Mode 2 at speed 0 has a threshold of 12 and steps at ticks 12 and 24. Mode 29 steps every
  // second tick at either speed tried, as it has no speed row.
  const Case cases[] = {
      {1, 0, {8, 16, 24}},
      {1, 1, {5, 10, 15, 20}},
      {1, 2, {3, 6, 9, 12, 15, 18, 21, 24}},
      {2, 0, {12, 24}},
      {2, 1, {8, 16, 24}},
      {17, 0, {3, 6, 9, 12, 15, 18, 21, 24}},
      {19, 1, {3, 6, 9, 12, 15, 18, 21, 24}},
      {26, 0, {8, 16, 24}},   // the breathing row
      {27, 1, {5, 10, 15, 20}},  // the blink row
      {29, 0, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
      {29, 3, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
      {30, 0, {8, 16, 24}},
  };
  for (const Case& c : cases) {
    const PassLog run = RunLightThread(c.mode, c.speedIndex, 24, 1);
    EXPECT_EQ(run.stepTicks, c.stepTicks) << "mode " << int(c.mode) << " speed " << int(c.speedIndex);
    EXPECT_EQ(run.sequencePasses, 0) << "mode " << int(c.mode);
  }
}

// The threshold is 1 here: the first pass of a tick steps and uses up the elapsed tick, and the
// other nine find nothing due.
TEST(KeyboardLightTiming, ManyPassesWithinOneTickStepOnce) {
  const PassLog run = RunLightThread(1, 3, 6, 10);
  EXPECT_EQ(run.stepTicks, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(run.stepPasses, 6);
}

TEST(KeyboardLightTiming, ThresholdZeroStepsOnEveryPass) {
  const PassLog run = RunLightThread(2, 3, 4, 10);
  // 4 ticks of 10 passes give 40 steps, because a threshold of 0 is met even when no tick has gone
  // by.
  EXPECT_EQ(run.stepPasses, 40);
}

TEST(KeyboardLightTiming, OtherModesPlayTheSequenceOnEveryPass) {
  for (const std::uint8_t mode : {0, 28, 31, 200, 255}) {
    const PassLog run = RunLightThread(mode, 0, 3, 5);
    EXPECT_EQ(run.sequencePasses, 15) << "mode " << int(mode);
    EXPECT_TRUE(run.stepTicks.empty()) << "mode " << int(mode);
  }
}

TEST(KeyboardLightTiming, SpeedRowsOfTheModes) {
  EXPECT_EQ(CMorvantaKeyboardDevice::SpeedRowOfMode(26), 5);
  EXPECT_EQ(CMorvantaKeyboardDevice::SpeedRowOfMode(27), 23);
  EXPECT_EQ(CMorvantaKeyboardDevice::SpeedRowOfMode(30), 30);
  EXPECT_EQ(CMorvantaKeyboardDevice::SpeedRowOfMode(12), 12);
  // A result of -1 means no speed row, not no step: mode 29 still steps, while 28 and 0 play the
  // sequence.
  EXPECT_EQ(CMorvantaKeyboardDevice::SpeedRowOfMode(28), -1);
  EXPECT_EQ(CMorvantaKeyboardDevice::SpeedRowOfMode(29), -1);
  EXPECT_EQ(CMorvantaKeyboardDevice::SpeedRowOfMode(0), -1);
}

TEST(KeyboardLightTiming, TheStepThatRunsIsTheModesStep) {
  platform::ManualClock clock(1000);
  CTestKeyboard page;
  page.SetLight(20, 0);
  page.StoreLedColour(7, 0xFFFFFFFFu);
  page.BeginLightTicks();
  clock.Advance(kOneTick);
  ASSERT_EQ(page.LightPass(20, 3), KeyboardLightPass::kStep);
  EXPECT_EQ(page.LoadLedColour(7), 0u);  // mode 20 turns every LED off
  page.SetLight(17, 0, 1, 4, 0, 0, 0, 2);
  // The step of mode 20 has just restarted the count, and mode 17 has a threshold of 3, so only
  // the third of these passes steps.
  for (int i = 0; i < 3; ++i) {
    clock.Advance(kOneTick);
    page.LightPass(17, 0);
  }
  EXPECT_EQ(page.EffectStep(), 70);
}

}  // namespace
