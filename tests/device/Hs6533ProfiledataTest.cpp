/*
 * Checks how headset audio settings, equaliser presets and custom equalisers are read from and
 * written to a JSON profile. Each test starts from a small document in a temporary file, changes
 * it through the profile object and then looks at the object, a freshly loaded copy or the raw
 * saved JSON. Reading presets and writing custom slots can both extend the in-memory entry, so
 * several tests inspect that entry directly. Bad types, missing members and out-of-range numbers
 * are covered next to the normal round trips.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "device/Hs6533Profiledata.h"
#include "device/JsonFileHelper.h"

namespace {

// Gives one gain per band, rising by 1 from base - 5. With ten bands, base 3 yields -2 to 7, so
// different bases give lists that can be told apart.
std::vector<int> Bands(int base) {
  std::vector<int> v;
  for (int b = 0; b < CHs6533Profiledata::kBandCount; ++b) v.push_back(base + b - 5);
  return v;
}

class HeadsetProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The save path is the file that Load writes, so SaveProfile replaces the test document and
    // Reloaded reads the result.
    m_data.SetProfilePath(m_dir.Path("p.Json"));
    Load(R"({"Device":[{"LightInfo":{}}]})");
  }
  void Load(const std::string& text) {
    m_dir.Write("p.Json", text);
    m_data.LoadProfile(m_dir.Path("p.Json"));
  }
  // Saves, then reads the file back into a fresh object, so that values are checked as stored.
  CHs6533Profiledata& Reloaded() {
    EXPECT_EQ(m_data.SaveProfile(), 0);
    m_reloaded.LoadProfile(m_dir.Path("p.Json"));
    return m_reloaded;
  }
  // Saves and returns the raw first device entry, which shows the stored member names and layout
  // without going through the getters.
  Json::Value Saved() {
    EXPECT_EQ(m_data.SaveProfile(), 0);
    return CJsonFileHelper().ReadJson(m_dir.Path("p.Json"))["Device"][0];
  }
  TempDir m_dir;
  CHs6533Profiledata m_data;
  CHs6533Profiledata m_reloaded;
};

TEST_F(HeadsetProfileTest, AudioSettingsRoundTripAndKeepOtherMembers) {
  Load(R"({"Device":[{"SystemSetStages":{"Other":5}}]})");
  const HeadsetAudioSettings s{1, 3, 13, 2, 1, 79, 0, 42};
  m_data.SetSystemSetStages(s);
  EXPECT_EQ(Reloaded().GetSystemSetStages(), s);
  const Json::Value stages = Saved()["SystemSetStages"];
  // A member that the settings do not know must survive the write, so the object is updated and
  // not replaced.
  EXPECT_EQ(stages["Other"].asInt(), 5);
  EXPECT_EQ(stages["CustomEqSeletIndex"].asInt(), 2);
  EXPECT_EQ(stages["MicMoniterValue"].asInt(), 42);
}

TEST_F(HeadsetProfileTest, MissingAudioMembersReadAsZero) {
  // Absent, null and wrongly typed stages give all zeros. The last case leaves out MicInValue
  // alone, so just the sixth field is 0.
  const struct {
    const char* doc;
    HeadsetAudioSettings want;
  } cases[] = {
      {R"({"Device":[{}]})", {}},
      {R"({"Device":[{"SystemSetStages":null}]})", {}},
      {R"({"Device":[{"SystemSetStages":[1,2]}]})", {}},
      {R"({"Device":[{"SystemSetStages":{"MagicEnable":1,"MagicType":2,"EqType":3,"CustomEqSeletIndex":4,
          "MicInSelect":1,"MicMoniterSelect":1,"MicMoniterValue":60}}]})",
       {1, 2, 3, 4, 1, 0, 1, 60}},
  };
  for (const auto& c : cases) {
    Load(c.doc);
    EXPECT_EQ(m_data.GetSystemSetStages(), c.want) << c.doc;
  }
}

TEST_F(HeadsetProfileTest, EveryPresetRoundTripsInItsOwnElement) {
  // Each preset gets its own base, so values landing in a neighbour's element would be noticed.
  for (int preset = 1; preset <= 12; ++preset) m_data.SetEqValues(preset, Bands(preset * 3));
  CHs6533Profiledata& back = Reloaded();
  for (int preset = 1; preset <= 12; ++preset) EXPECT_EQ(back.GetEqValues(preset), Bands(preset * 3)) << preset;
  const Json::Value saved = Saved()["EQHzValueInfo"];
  ASSERT_EQ(saved.size(), 13u);
  // Preset 4 sits at index 4 and was written with base 12, so its first band is 12 - 5 = 7.
  EXPECT_EQ(saved[4][0]["value"].asInt(), 4 * 3 - 5);
}

TEST_F(HeadsetProfileTest, TypeZeroAndOutOfRangeTypesUsePresetOneAndCustomTypeNone) {
  m_data.SetEqValues(1, Bands(10));
  m_data.SetEqValues(2, Bands(20));
  // Numbers that name no preset fall back to preset 1. 13 is left out because it stands for the
  // custom type, checked below.
  for (int type : {0, -1, 14, 1000, INT32_MIN}) EXPECT_EQ(m_data.GetEqValues(type), Bands(10)) << type;
  // Writing falls back in the same way: 99 overwrites preset 1 and leaves preset 2 as it was.
  m_data.SetEqValues(99, Bands(30));
  EXPECT_EQ(m_data.GetEqValues(1), Bands(30));
  EXPECT_EQ(m_data.GetEqValues(2), Bands(20));

  const Json::Value before = m_data.Entry();
  m_data.SetEqValues(13, Bands(40));
  // The whole entry is compared, so a write for type 13 may not add even an empty element.
  EXPECT_EQ(m_data.Entry(), before);
  EXPECT_TRUE(m_data.GetEqValues(13).empty());
}

TEST_F(HeadsetProfileTest, MissingPresetReadsZerosAndIsAddedToTheEntry) {
  Load(R"({"Device":[{"EQHzValueInfo":[[],[{"value":3}]]}]})");
  // This read changes the entry: asking for preset 5 in a list of two extends it to six elements
  // and fills element 5 with ten zero bands.
  EXPECT_EQ(m_data.GetEqValues(5), std::vector<int>(10, 0));
  const Json::Value& list = m_data.Entry()["EQHzValueInfo"];
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[5].size(), 10u);
  EXPECT_EQ(list[5][0]["value"].asInt(), 0);
  // A present preset with missing bands reads them as 0.
  EXPECT_EQ(m_data.GetEqValues(1), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HeadsetProfileTest, ShortValueListsWriteOnlyWhatTheyHold) {
  m_data.SetEqValues(3, Bands(0));
  // Two values replace bands 0 and 1; bands 2 to 9 keep their earlier gains, -3 to 4.
  m_data.SetEqValues(3, {100, 101});
  std::vector<int> want = Bands(0);
  want[0] = 100;
  want[1] = 101;
  EXPECT_EQ(m_data.GetEqValues(3), want);
  m_data.SetCustomEqValues(0, {});
  EXPECT_EQ(m_data.GetCustomEqValues(0), std::vector<int>(10, 0));
}

TEST_F(HeadsetProfileTest, CustomEqualisersRoundTripWithTheirNames) {
  // A name outside ASCII checks that the text survives the change from wide characters to the
  // file's encoding and back.
  const std::vector<CDuiString> names = {L"Game", L"电影", L"Voice Chat"};
  m_data.SetCustomEqNames(names);
  for (int i = 0; i < 3; ++i) m_data.SetCustomEqValues(i, Bands(i * 7));
  CHs6533Profiledata& back = Reloaded();
  EXPECT_EQ(back.GetCustomEqNames(), names);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.GetCustomEqValues(i), Bands(i * 7)) << i;
  EXPECT_EQ(Saved()["CustomEQNameInfo"][1]["Name"].asString(), "电影");
}

TEST_F(HeadsetProfileTest, FewerNamesReplaceTheListButKeepTheGains) {
  m_data.SetCustomEqNames({L"a", L"b", L"c"});
  for (int i = 0; i < 3; ++i) m_data.SetCustomEqValues(i, Bands(i));
  // Names and gains are separate lists. Setting two names shortens the first to 2, while the gains
  // keep their 3 elements.
  m_data.SetCustomEqNames({L"a", L"b"});
  const Json::Value saved = Saved();
  EXPECT_EQ(saved["CustomEQNameInfo"].size(), 2u);
  EXPECT_EQ(saved["CustomEQHzValueInfo"].size(), 3u);
  m_data.SetCustomEqNames({});
  EXPECT_TRUE(m_data.Entry()["CustomEQNameInfo"].isNull());
  EXPECT_TRUE(m_data.GetCustomEqNames().empty());
}

TEST_F(HeadsetProfileTest, CustomIndexesOutsideTheListAreRefused) {
  // Valid slots run from 0 to 19, so 20 is the first one refused. A refused index must not create
  // the list either.
  for (int index : {-1, 20, 5000}) {
    m_data.SetCustomEqValues(index, Bands(1));
    EXPECT_TRUE(m_data.GetCustomEqValues(index).empty()) << index;
  }
  EXPECT_FALSE(m_data.Entry().isMember("CustomEQHzValueInfo"));
  // The highest slot can be written first, with no lower slot filled before it.
  m_data.SetCustomEqValues(19, Bands(1));
  EXPECT_EQ(m_data.GetCustomEqValues(19), Bands(1));
}

TEST_F(HeadsetProfileTest, WronglyTypedMembersReadAsNothing) {
  // A string, an object and a number stand where lists belong; they read like missing members, as
  // no names and zero gains.
  Load(R"({"Device":[{"CustomEQNameInfo":"x","CustomEQHzValueInfo":{"a":1},"EQHzValueInfo":7}]})");
  EXPECT_TRUE(m_data.GetCustomEqNames().empty());
  EXPECT_EQ(m_data.GetCustomEqValues(0), std::vector<int>(10, 0));
  EXPECT_EQ(m_data.GetEqValues(2), std::vector<int>(10, 0));
}

}  // namespace
