// Light effects of the mouse and the mouse pad on the injected tick counter: the mouse's step
// timing by mode and speed, its own steps, the light sequence and the pad's per-LED effects.
#include <gtest/gtest.h>

#include "MouseTestSupport.h"
#include "mouse/MorvantaMousePadDevice.h"
#include "mouse/MouseLightTables.h"
#include "platform/Tick.h"

namespace {

using mousetest::Light;

// Drives the light effects by hand, one LightPass at a time, on a clock that moves only when a
// test advances it. The mouse tests store a light setting in the profile, apply it to the page and
// restart its tick count; the pad tests set the state directly on a pad object without a page or a
// simulated device. The value a pass returns tells whether it was idle, made a step or played the
// sequence, and the LED colours show what it drew. Tests that must tell an untouched LED from one
// switched off first paint this marker colour, which no effect here produces.
constexpr std::uint32_t kMarker = 0x11223344;

// The head has the mode at byte 0, the speed at byte 2 and red, green and blue at bytes 5 to 7;
// the hold time is kept apart from it in milliseconds. Entry modes are numbered differently from
// the mouse's own modes: here 1 is the steady colour.
LedEffectRecord Entry(std::uint8_t mode, std::int32_t holdMs, std::uint8_t r = 200, std::uint8_t g = 100,
                      std::uint8_t b = 50, std::uint8_t speed = 4) {
  LedEffectRecord e;
  e.head = {mode, 4, speed, 0, 0, r, g, b, 0, 0, 0, 0, 0, 0};
  e.time = holdMs;
  return e;
}

class MouseLightTest : public mousetest::MouseFixture {
 protected:
  void SetUp() override { ASSERT_EQ(m_page->LoadDeviceProfile(), 1); }
  // The order matters: the profile is changed first, applied to the page next, and the tick count
  // restarted last, so that ticks left over from an earlier setting do not shorten the first step.
  void SetMouseLight(const LightInfoRecord& info) {
    m_page->ProfileData().SetLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
    m_page->ApplyProfileLighting();
    m_page->BeginLightTicks();
  }
  void Mark() {
    for (int i = 0; i < 15; ++i) m_page->SetLedColour(static_cast<std::uint32_t>(i), kMarker);
  }
  bool AllLeds(std::uint32_t word) {
    for (int i = 0; i < 15; ++i) {
      if (m_page->GetLedColour(static_cast<std::uint32_t>(i)) != word) return false;
    }
    return true;
  }
  // One thread pass a coarse tick later.
  MouseLightPass Pass() {
    m_clock.Advance(16);
    return m_page->LightPass();
  }
  platform::ManualClock m_clock;
};

// A step falls on the last of the listed ticks. Mode 5 at speed 3 needs four: three passes are
// idle and the fourth, 64 ms after the start, steps. Speed 9 gives the same single tick as speed
// 4, so a speed beyond the fastest is still accepted.
TEST_F(MouseLightTest, AModeStepsOnceItsTicksAreCountedAtItsSpeed) {
  struct Case {
    std::uint8_t mode;
    std::uint8_t speed;
    int ticks;
  };
  const Case cases[] = {{3, 0, 8}, {3, 4, 1}, {5, 0, 16}, {5, 3, 4}, {7, 1, 6}, {10, 2, 4}, {3, 9, 1}};
  for (const Case& c : cases) {
    SetMouseLight(Light(c.mode, c.speed));
    for (int i = 1; i < c.ticks; ++i) EXPECT_EQ(Pass(), MouseLightPass::kIdle) << "mode " << int(c.mode) << " tick " << i;
    EXPECT_EQ(Pass(), MouseLightPass::kStep) << "mode " << int(c.mode);
    // Passes within the same tick count nothing.
    EXPECT_EQ(m_page->LightPass(), MouseLightPass::kIdle);
  }
}

TEST_F(MouseLightTest, StaticAndOffModesPaintEveryLed) {
  SetMouseLight(Light(3, 4, 0, 1, 2, 3));
  Mark();
  EXPECT_EQ(Pass(), MouseLightPass::kStep);
  EXPECT_TRUE(AllLeds(MakeLedWord(1, 2, 3, 255)));
  SetMouseLight(Light(10, 4));
  EXPECT_EQ(Pass(), MouseLightPass::kStep);
  EXPECT_TRUE(AllLeds(0));
}

// The clock is not advanced here: the sequence modes must answer even within the same tick, unlike
// the stepped modes above.
TEST_F(MouseLightTest, SequenceModesPlayOnEveryPassAndAnEmptySequenceTurnsEveryLedOff) {
  for (std::uint8_t mode : {9, 11, 40}) {
    SetMouseLight(Light(mode));
    m_page->SetLightSequence({});
    Mark();
    EXPECT_EQ(m_page->LightPass(), MouseLightPass::kSequence);
    EXPECT_TRUE(AllLeds(0)) << "mode " << int(mode);
  }
}

// The first pass comes 16 ms after the sequence is set. Another 80 ms make 96, still below the
// hold time of 100; another 40 go past it. The pass that ends the entry moves the index, and one
// more pass follows before the new colour is checked.
TEST_F(MouseLightTest, AModeThreeEntryDrawsNothingButStillHoldsForItsTime) {
  SetMouseLight(Light(9));
  m_page->SetLightSequence({Entry(3, 100), Entry(1, 1000)});
  Mark();
  EXPECT_EQ(Pass(), MouseLightPass::kSequence);
  EXPECT_TRUE(AllLeds(kMarker));
  m_clock.Advance(80);
  m_page->LightPass();  // within the hold time
  EXPECT_EQ(m_page->SequenceIndex(), 0u);
  EXPECT_TRUE(AllLeds(kMarker));
  m_clock.Advance(40);
  m_page->LightPass();  // the entry's time is over
  EXPECT_EQ(m_page->SequenceIndex(), 1u);
  Pass();
  EXPECT_TRUE(AllLeds(MakeLedWord(200, 100, 50, 255)));
}

// A pass takes 16 ms and the entry holds for 10, so its time runs out again and again; the index
// must wrap to 0 and not run past the list.
TEST_F(MouseLightTest, WithOneEntryTheSequenceStaysOnIt) {
  SetMouseLight(Light(9));
  m_page->SetLightSequence({Entry(1, 10)});
  for (int i = 0; i < 10; ++i) Pass();
  EXPECT_EQ(m_page->SequenceIndex(), 0u);
  EXPECT_TRUE(AllLeds(MakeLedWord(200, 100, 50, 255)));
}

TEST_F(MouseLightTest, TheWaveLightsTheLedsOfAGroupAlike) {
  SetMouseLight(Light(0, 4, 1));
  EXPECT_EQ(Pass(), MouseLightPass::kStep);
  for (const auto& group : MouseLedGroups) {
    const std::uint32_t first = m_page->GetLedColour(group[0]);
    for (std::uint8_t led : group) {
      // Groups shorter than the array are filled up with kNoLed, which must not be used as an LED
      // index.
      if (led != kNoLed) EXPECT_EQ(m_page->GetLedColour(led), first);
    }
  }
  // Two groups must differ, otherwise a single colour on the whole mouse would pass the check
  // above.
  EXPECT_NE(m_page->GetLedColour(MouseLedGroups[0][0]), m_page->GetLedColour(MouseLedGroups[3][0]));
}

// In mode 3 the ripple request leaves the phases at 0; in mode 6 it starts the 15 LEDs at phase 1.
// The first step reaches phase 2 at full brightness and the next takes 15 off.
TEST_F(MouseLightTest, ARippleLightsEveryLedOnlyInModeSix) {
  SetMouseLight(Light(3));
  m_page->RandomRipple();
  EXPECT_EQ(m_page->RipplePhase(0), 0);
  SetMouseLight(Light(6, 4));
  m_page->RandomRipple();
  for (int i = 0; i < 15; ++i) EXPECT_EQ(m_page->RipplePhase(i), 1);
  m_page->ReactiveStep();
  EXPECT_EQ(m_page->RipplePhase(0), 2);
  EXPECT_EQ(m_page->KeyBrightness(0), 255);
  m_page->ReactiveStep();
  EXPECT_EQ(m_page->KeyBrightness(0), 240);
  // The top byte of an LED word is scaled by a shift and not by a division by 255: 255 × 240 >> 8
  // is 239, not 240.
  EXPECT_EQ(m_page->GetLedColour(0) >> 24, 255u * 240 >> 8);
}

TEST_F(MouseLightTest, TheColumnTrailStartsFromTheMarkedRingPosition) {
  SetMouseLight(Light(5, 4));
  EXPECT_EQ(m_page->RingEntry(0), 1);
  m_page->ColumnTrailStep();
  // Ring entry 0 marks LED group 0, which is lit and fades by one step.
  EXPECT_GT(m_page->KeyBrightness(0), 0);
  EXPECT_EQ(m_page->GetLedColour(0) >> 24, m_page->GetLedColour(13) >> 24);
}

class PadLightTest : public ::testing::Test {
 protected:
  // The pad is used without a page, so its colour list gets its 15 entries here, before a test
  // reads or paints an LED.
  PadLightTest() { m_pad.ResizeLedColours(15); }
  bool AllLeds(std::uint32_t word) {
    for (int i = 0; i < 15; ++i) {
      if (m_pad.GetLedColour(static_cast<std::uint32_t>(i)) != word) return false;
    }
    return true;
  }
  // Declared before the pad, so the clock exists when the pad is constructed and outlives it.
  platform::ManualClock m_clock;
  CMorvantaMousePadDevice m_pad;
};

// Mode 5 is a sequence mode on the pad, whereas on the mouse it is the stepped column trail.
TEST_F(PadLightTest, ModeFiveAndModesFromNinePlayTheSequence) {
  for (std::uint8_t mode : {5, 9, 12}) {
    m_pad.SetPadLightState(mode, 0);
    m_pad.SetLightSequence({Entry(1, 1000, 9, 8, 7)});
    EXPECT_EQ(m_pad.LightPass(), MouseLightPass::kSequence) << "mode " << int(mode);
    EXPECT_TRUE(AllLeds(MakeLedWord(9, 8, 7, 255))) << "mode " << int(mode);
  }
}

// The clock stands still, yet the sixth pass steps: the pad counts passes, where the mouse counts
// ticks. The speed comes from SetPadLightState, the colour from the stored light info.
TEST_F(PadLightTest, AStepRunsEveryThresholdPassesWithoutTickMeasurement) {
  LightInfoRecord info = Light(3, 0, 0, 4, 5, 6);
  m_pad.StoreLightInfo(info);
  m_pad.SetPadLightState(3, 1);  // six passes a step
  for (int i = 1; i < 6; ++i) EXPECT_EQ(m_pad.LightPass(), MouseLightPass::kIdle);
  EXPECT_EQ(m_pad.LightPass(), MouseLightPass::kStep);
  EXPECT_TRUE(AllLeds(MakeLedWord(4, 5, 6, 255)));
}

// At speed 4 the first pass already steps and paints the pad in the base colour. The per-LED
// effects have to come after that, or the base colour would cover them. LED 6 has no effect of its
// own and keeps the base colour; LED 4 starts dark and is lit once 1700 ms have taken it past its
// blink time.
TEST_F(PadLightTest, PerLedEffectsAreRenderedAfterEveryPass) {
  m_pad.StoreLightInfo(Light(3, 4, 0, 4, 5, 6));
  m_pad.SetPadLightState(3, 4);
  std::vector<LightInfoRecord> records(15);
  records[2].bytes = {1, 4, 0, 0, 0, 90, 80, 70, 0, 0, 1, 0, 0, 0};  // static
  records[3].bytes = {4, 4, 0, 0, 0, 90, 80, 70, 0, 0, 1, 0, 0, 0};  // off
  records[4].bytes = {2, 4, 0, 0, 0, 90, 80, 70, 0, 0, 1, 0, 0, 0};  // blink, 1600 ms
  for (size_t i = 5; i < 15; ++i) records[i].bytes[0] = 9;           // no per-LED effect
  m_pad.SetLedRecords(records);
  EXPECT_EQ(m_pad.LightPass(), MouseLightPass::kStep);
  EXPECT_EQ(m_pad.GetLedColour(2), MakeLedWord(90, 80, 70, 255));
  EXPECT_EQ(m_pad.GetLedColour(3), 0u);
  EXPECT_EQ(m_pad.GetLedColour(4), 0u);
  EXPECT_EQ(m_pad.GetLedColour(6), MakeLedWord(4, 5, 6, 255));
  m_clock.Advance(1700);
  m_pad.LightPass();
  EXPECT_NE(m_pad.GetLedColour(4), 0u);
}

TEST_F(PadLightTest, AnEmptySequenceTurnsThePadOff) {
  m_pad.SetPadLightState(5, 0);
  for (int i = 0; i < 15; ++i) m_pad.SetLedColour(static_cast<std::uint32_t>(i), kMarker);
  m_pad.LightPass();
  EXPECT_TRUE(AllLeds(0));
}

}  // namespace
