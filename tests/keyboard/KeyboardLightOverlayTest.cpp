// The per-LED effects of a keyboard profile's "LightList" over the light modes, driven pass by
// pass on the injected clock against a page connected to the simulated keyboard: the LEDs the
// list marks show their own effect after every pass, the others what the mode drew; a reload of
// the profile restarts the effects; lists that are missing, short, long or odd are safe.
#include <json/json.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "KeyboardPageFixture.h"
#include "device/LightTables.h"
#include "platform/Tick.h"

namespace kbtest {
namespace {

constexpr std::uint8_t kFixedRed = 10, kFixedGreen = 20, kFixedBlue = 30;

// One element of a "LightList": type, level, speed, colourful, R, G, B.
Json::Value Entry(int type, int level, int speed, int colourful, int r, int g, int b) {
  Json::Value e(Json::objectValue);
  e["LEDREGMode"] = type;
  e["LEDBrightness"] = level;
  e["LEDSpeed"] = speed;
  e["LEDDirection"] = 1;
  e["LEDMultiColor"] = colourful;
  e["red"] = r;
  e["green"] = g;
  e["blue"] = b;
  return e;
}

// LED n of this list: 0 nothing (null), 1 static, 2 breathing, 3 blink, 4 colour cycle, 5 off,
// 6 a type no pass knows; every LED from 7 on is past its end.
Json::Value MixedList() {
  Json::Value list(Json::arrayValue);
  list.append(Json::Value());
  list.append(Entry(1, 2, 0, 0, 200, 100, 50));
  list.append(Entry(0, 4, 0, 0, 1, 2, 3));
  list.append(Entry(2, 4, 4, 0, 9, 8, 7));
  list.append(Entry(3, 3, 4, 0, 0, 0, 0));
  list.append(Entry(4, 4, 0, 0, 90, 90, 90));
  list.append(Entry(9, 4, 0, 0, 60, 60, 60));
  return list;
}

std::uint32_t Word(RgbColour c, std::uint8_t brightness) { return MakeLedWord(c.red, c.green, c.blue, brightness); }

class KeyboardLightOverlayTest : public KeyboardPageTest {
 protected:
  void SetUp() override {
    AddPanels();
    ASSERT_TRUE(Open());
    m_page->OnDeviceOpened();
    m_page->StopLightThread();  // the test runs the passes itself
  }

  // Writes mode and list into the page's profile file and loads it as a profile switch would.
  void LoadProfile(int mode, const Json::Value& list) {
    Json::Value doc;
    {
      std::ifstream in(ProfileFile());
      Json::CharReaderBuilder b;
      std::string errors;
      ASSERT_TRUE(Json::parseFromStream(b, in, &doc, &errors)) << errors;
    }
    Json::Value& entry = doc["Device"][0];
    entry["LightInfo"]["SelectItem"] = mode;
    entry["LightInfo"]["MultiColor"] = 0;
    entry["LightInfo"]["Light"] = 4;
    entry["LightInfo"]["Red"] = kFixedRed;
    entry["LightInfo"]["Green"] = kFixedGreen;
    entry["LightInfo"]["Blue"] = kFixedBlue;
    if (list.isNull()) {
      entry.removeMember("LightList");
    } else {
      entry["LightList"] = list;
    }
    std::ofstream(ProfileFile()) << doc;
    m_page->LoadDeviceProfile();
    ASSERT_EQ(m_page->LightInfoSnapshot().Mode(), mode);
  }

  // Passes of the light thread, the clock moving one tick before each, until the mode's step has
  // run; the number of passes.
  int PassUntilStep() {
    for (int passes = 1; passes <= 40; ++passes) {
      m_clock.Advance(16);
      if (m_page->RunLightThreadPass() == KeyboardLightPass::kStep) return passes;
    }
    ADD_FAILURE() << "the mode's step never ran";
    return 0;
  }
  std::uint32_t Led(int n) { return m_page->GetLedColour(static_cast<std::uint32_t>(n)); }
  static std::uint32_t ModeColour() { return MakeLedWord(kFixedRed, kFixedGreen, kFixedBlue, 255); }

  platform::ManualClock m_clock{50000};
};

TEST_F(KeyboardLightOverlayTest, MarkedLedsShowTheirOwnEffectAfterEveryPassTheOthersTheMode) {
  LoadProfile(6, MixedList());  // static: every LED the fixed colour
  const int passes = PassUntilStep();
  ASSERT_GT(passes, 0);
  const int afterStep = passes + 1;  // the reload ran the breathing and colour-cycle passes once
  const CPerLedEffects& effects = m_page->PerLedEffects();
  ASSERT_LT(4 * afterStep, kBreathingPeriod);
  EXPECT_EQ(effects.BreathPhase(2), 4 * afterStep) << "speed 0: a breath moves by 4 a pass";
  EXPECT_EQ(effects.CycleIndex(4), afterStep) << "speed 4: one wheel entry a pass";

  struct Expect {
    int led;
    std::uint32_t word;
  };
  const Expect cases[] = {
      {0, ModeColour()},  // a null element marks nothing
      {1, MakeLedWord(200, 100, 50, BrightnessLevels[2])},
      {2, MakeLedWord(1, 2, 3, static_cast<std::uint8_t>(BreathingCurve[4 * afterStep] * 255 >> 8))},
      {3, 0},  // blink starts dark
      {4, Word(ColourWheel[afterStep], BrightnessLevels[3])},
      {5, 0},
      {6, ModeColour()},  // a type no pass draws
      {7, ModeColour()},
      {125, ModeColour()},
      {169, ModeColour()},
  };
  for (const Expect& c : cases) EXPECT_EQ(Led(c.led), c.word) << "LED " << c.led;

  // Blink at speed 4 flips every 200 ms; the mode redraws the rest meanwhile.
  m_clock.Advance(200);
  m_page->RunLightThreadPass();
  EXPECT_TRUE(effects.BlinkOn(3));
  EXPECT_EQ(Led(3), MakeLedWord(9, 8, 7, 255));
  EXPECT_EQ(Led(1), MakeLedWord(200, 100, 50, BrightnessLevels[2]));
  EXPECT_EQ(Led(7), ModeColour());
}

TEST_F(KeyboardLightOverlayTest, AReloadRestartsTheEffectsAndTakesTheNewList) {
  LoadProfile(6, MixedList());
  for (int i = 0; i < 5; ++i) PassUntilStep();
  const CPerLedEffects& effects = m_page->PerLedEffects();
  for (int i = 0; i < 4 && !effects.BlinkOn(3); ++i) {
    m_clock.Advance(200);
    m_page->RunLightThreadPass();
  }
  ASSERT_GT(effects.BreathPhase(2), 4);
  ASSERT_GT(effects.CycleIndex(4), 1);
  ASSERT_TRUE(effects.BlinkOn(3));

  Json::Value list = MixedList();
  list[1] = Entry(4, 4, 0, 0, 0, 0, 0);  // static becomes off
  LoadProfile(6, list);
  // The restart puts every effect back to its start and draws the first pass at once.
  EXPECT_EQ(effects.BreathPhase(2), 4);
  EXPECT_EQ(effects.CycleIndex(4), 1);
  EXPECT_FALSE(effects.BlinkOn(3));
  EXPECT_EQ(Led(3), 0u);
  PassUntilStep();
  EXPECT_EQ(Led(1), 0u);
  EXPECT_EQ(Led(0), ModeColour());
}

TEST_F(KeyboardLightOverlayTest, MissingShortLongAndOddListsAreSafe) {
  struct Case {
    const char* what;
    std::function<Json::Value()> list;
    int marked;  // LEDs below this one are drawn by the list (LED 0 static, the others off)
  };
  const auto listOf = [](int count) {
    Json::Value list(Json::arrayValue);
    for (int n = 0; n < count; ++n) list.append(n == 0 ? Entry(1, 4, 0, 0, 7, 7, 7) : Entry(4, 4, 0, 0, 0, 0, 0));
    return list;
  };
  const Case cases[] = {
      {"missing", [] { return Json::Value(); }, 0},
      {"empty", [] { return Json::Value(Json::arrayValue); }, 0},
      {"not a list", [] { return Json::Value("red"); }, 0},
      {"an object", [] {
         Json::Value v(Json::objectValue);
         v["LEDREGMode"] = 1;
         return v;
       }, 0},
      {"one", [&] { return listOf(1); }, 1},
      {"three", [&] { return listOf(3); }, 3},
      {"all 170", [&] { return listOf(170); }, 170},
      {"more than the keyboard has", [&] { return listOf(200); }, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadProfile(6, c.list());
    PassUntilStep();
    for (int n = 0; n < 170; ++n) {
      const std::uint32_t expected = n >= c.marked ? ModeColour() : n == 0 ? MakeLedWord(7, 7, 7, 255) : 0u;
      ASSERT_EQ(Led(n), expected) << "LED " << n;
    }
  }
  // Bytes out of range: a level past 4 is full, a speed past 4 the fastest.
  Json::Value odd(Json::arrayValue);
  odd.append(Entry(1, 200, 0, 0, 5, 6, 7));
  odd.append(Entry(3, 9, 250, 0, 0, 0, 0));
  LoadProfile(6, odd);
  const int passes = PassUntilStep();
  EXPECT_EQ(Led(0), MakeLedWord(5, 6, 7, 255));
  EXPECT_EQ(m_page->PerLedEffects().CycleIndex(1), passes + 1);
  EXPECT_EQ(Led(1), Word(ColourWheel[passes + 1], 255));
  EXPECT_EQ(Led(2), ModeColour());
}

TEST_F(KeyboardLightOverlayTest, SequenceModesPlayTheSequenceUnderTheList) {
  // Mode 0 has no step: the light sequence plays; the profile names no effect file, so the
  // sequence is empty and turns every LED off, and the list is drawn over it.
  Json::Value list(Json::arrayValue);
  list.append(Json::Value());
  list.append(Entry(1, 4, 0, 0, 40, 50, 60));
  LoadProfile(0, list);
  for (int n = 0; n < 170; ++n) m_page->SetLedColour(static_cast<std::uint32_t>(n), 0xFFFFFFFFu);
  m_clock.Advance(16);
  EXPECT_EQ(m_page->RunLightThreadPass(), KeyboardLightPass::kSequence);
  EXPECT_EQ(Led(0), 0u);
  EXPECT_EQ(Led(1), MakeLedWord(40, 50, 60, 255));
  EXPECT_EQ(Led(2), 0u);
}

TEST_F(KeyboardLightOverlayTest, NothingIsDrawnWhileTheLightingFollowsTheSync) {
  LoadProfile(6, MixedList());
  m_page->SetLightSynced(true);
  m_page->SetLedColour(1, 0x01020304u);
  m_clock.Advance(16);
  EXPECT_EQ(m_page->RunLightThreadPass(), KeyboardLightPass::kIdle);
  EXPECT_EQ(Led(1), 0x01020304u);
  m_page->SetLightSynced(false);
  PassUntilStep();
  EXPECT_EQ(Led(1), MakeLedWord(200, 100, 50, BrightnessLevels[2]));
}

TEST_F(KeyboardLightOverlayTest, TheShippedProfileMarksNoLed) {
  // The keyboard's default profile leaves every LED to the light mode.
  m_page->RestoreDefaultProfile();
  ASSERT_FALSE(m_page->Profile().GetLightList().empty());
  for (int n = 0; n < 170; ++n) m_page->SetLedColour(static_cast<std::uint32_t>(n), 0x11223344u);
  m_page->RenderPerLedEffects();
  for (int n = 0; n < 170; ++n) ASSERT_EQ(Led(n), 0x11223344u) << "LED " << n;
}

TEST_F(KeyboardLightOverlayTest, ApplyingTheRadarSweepStartsItAgain) {
  LoadProfile(24, Json::Value(Json::arrayValue));
  for (int i = 0; i < 4; ++i) PassUntilStep();
  ASSERT_NE(m_page->EffectStep(), 0);
  ASSERT_GT(m_page->KeyBrightness(51), 0) << "the sweep lit the centre key";
  LoadProfile(24, Json::Value(Json::arrayValue));  // the same mode again
  EXPECT_EQ(m_page->EffectStep(), 0);
  for (int n = 0; n < 170; ++n) ASSERT_EQ(m_page->KeyBrightness(n), 0) << "LED " << n;
}

TEST_F(KeyboardLightOverlayTest, TheLightThreadDrawsTheListWhileProfilesReload) {
  LoadProfile(6, MixedList());
  m_page->StartLightThread();
  ASSERT_TRUE(m_page->IsLightThreadRunning());
  for (int i = 0; i < 20; ++i) {
    Json::Value list = MixedList();
    list[1] = Entry(1, 4, 0, 0, i, 100, 50);
    LoadProfile(6, list);
    m_clock.Advance(16);
  }
  const std::uint32_t last = MakeLedWord(19, 100, 50, 255);
  bool drawn = false;
  for (int i = 0; i < 500 && !drawn; ++i) {
    m_clock.Advance(16);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    drawn = Led(1) == last && Led(7) == ModeColour();
  }
  m_page->StopLightThread();
  EXPECT_TRUE(drawn) << "the thread draws the last list over the mode";
  EXPECT_FALSE(m_page->IsLightThreadRunning());
}

}  // namespace
}  // namespace kbtest
