/*
 * Loads the default JSON profiles from the resources folder of the source tree and checks that
 * they hold what the profile classes need. Two tests run the same checks over the mouse, keyboard,
 * mouse pad and headset files. The others look at figures that belong to one kind, such as key
 * counts and DPI stages. The headset file is read as raw JSON, while the rest go through a profile
 * object that must load the file before its getters are asked.
 */
#include <gtest/gtest.h>

#include "device/JsonFileHelper.h"
#include "device/KeyboardProfiledata.h"
#include "device/LightSteps.h"
#include "device/MouseProfiledata.h"
#include "device/PerLedEffects.h"
#include "platform/Text.h"

namespace {

CDuiString DefaultFile(const char* kind) {
  return CDuiString(platform::Utf8ToWide(std::string(LOMAR_SOURCE_DIR) + "/resources/DefaultData/" + kind + ".Json"));
}

TEST(DefaultData, EveryKindHasAnEntryWithItsLighting) {
  const char* kinds[] = {"mouse", "keyboard", "MousePad", "HD"};
  for (const char* kind : kinds) {
    CBasicProfiledata data;
    data.SetDefaultProfilePath(DefaultFile(kind));
    const Json::Value entry = data.LoadProfile(DefaultFile(kind));
    ASSERT_TRUE(entry.isObject()) << kind;
    EXPECT_TRUE(entry["LightInfo"].isObject()) << kind;
    EXPECT_TRUE(entry["AudioLightInfo"].isObject()) << kind;
    EXPECT_FALSE(data.GetLightList().empty()) << kind;
    EXPECT_LE(data.GetLightInfo().Brightness(), 4) << kind;
  }
}

// The pages draw the profile's per-LED list over every light mode, so a shipped list that marks
// LEDs would hold them in one colour whatever mode the user picks.
TEST(DefaultData, NoShippedPerLedListMarksAnLed) {
  class Leds : public CLightSteps {
   public:
    // The colour store is sized here, so the loops over LedColourCount below have LEDs to visit.
    Leds() { ResizeLedColours(kKeyPositions); }
  };
  const char* kinds[] = {"mouse", "keyboard", "MousePad", "HD"};
  for (const char* kind : kinds) {
    CBasicProfiledata data;
    data.SetDefaultProfilePath(DefaultFile(kind));
    data.LoadProfile(DefaultFile(kind));
    std::vector<LightInfoRecord> records;
    for (const LightListEntry& e : data.GetLightList()) {
      LightInfoRecord r;
      r.bytes = e.bytes;
      records.push_back(r);
    }
    // An empty list would let the colour check below pass without testing anything.
    ASSERT_FALSE(records.empty()) << kind;
    Leds leds;
    // Every LED starts with the same known word, so a write by any effect shows up as a
    // difference.
    for (int n = 0; n < leds.LedColourCount(); ++n) leds.StoreLedColour(n, 0x11223344u);
    CPerLedEffects effects;
    effects.Breathing(leds, records, true);
    effects.Blink(leds, records, true);
    effects.ColourCycle(leds, records, true);
    // Rendering three times also covers an effect that leaves the first frame alone and changes a
    // colour later.
    for (int pass = 0; pass < 3; ++pass) effects.Render(leds, records);
    for (int n = 0; n < leds.LedColourCount(); ++n) ASSERT_EQ(leds.LoadLedColour(n), 0x11223344u) << kind << " LED " << n;
  }
}

TEST(DefaultData, KeyboardDefaults) {
  CKeyboardProfiledata data;
  data.LoadProfile(DefaultFile("keyboard"));
  EXPECT_EQ(data.GetKeyList().size(), 170u);
  EXPECT_NE(data.GetSystemStages(), KeyboardSystemSettings{});
  EXPECT_GT(data.GetFrameIntervalTime(), 0);
  // The profile's own group index picks the group, so this also shows that the stored index leads
  // to a full set of 170 colours.
  EXPECT_EQ(data.GetCustomLightColors(data.GetCustomLightGroupIndex(), 170).size(), 170u);
  EXPECT_EQ(data.Entry()["CustomLightMode"]["LightColorInfo"].size(), 5u);
}

TEST(DefaultData, MouseDefaults) {
  CMouseProfiledata data;
  data.LoadProfile(DefaultFile("mouse"));
  const std::vector<DpiStageRecord> stages = data.GetDpiStages();
  ASSERT_EQ(stages.size(), 5u);
  // Stages must rise strictly: two neighbours with equal DPI fail as well. The loop starts at 1
  // because stage 0 has nothing before it.
  for (size_t i = 1; i < stages.size(); ++i) EXPECT_GT(stages[i].dpiX, stages[i - 1].dpiX);
  EXPECT_LT(data.GetActiveDpiStage(), 5);
  EXPECT_EQ(data.GetKeyList().size(), 11u);
  EXPECT_NE(data.GetSystemStages().c >> 16, 0u);
  EXPECT_FALSE(data.GetCorrectInfo().empty());
}

TEST(DefaultData, HeadsetDefaults) {
  const Json::Value entry = CJsonFileHelper().ReadJson(DefaultFile("HD"))["Device"][0];
  const char* keys[] = {"MagicEnable", "MagicType", "EqType", "CustomEqSeletIndex",
                        "MicInSelect", "MicInValue", "MicMoniterSelect", "MicMoniterValue"};
  for (const char* k : keys) EXPECT_TRUE(entry["SystemSetStages"][k].isInt()) << k;
  // Preset numbers index this list directly, so presets 1 to 12 need elements 0 to 12. Element 12
  // is the last preset, with one entry for each of its 10 bands.
  ASSERT_EQ(entry["EQHzValueInfo"].size(), 13u);
  EXPECT_EQ(entry["EQHzValueInfo"][12].size(), 10u);
  EXPECT_TRUE(entry["CustomEQNameInfo"].isArray());
  EXPECT_TRUE(entry["CustomEQHzValueInfo"].isArray());
}

}  // namespace
