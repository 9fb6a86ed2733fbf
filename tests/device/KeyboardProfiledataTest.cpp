/*
 * Checks the keyboard settings kept in the first "Device" entry of a profile: system stages, frame
 * interval and custom light colours. Tests load JSON text through a file, call getters or setters
 * on the profile object, and for changes inspect what a save put on disk. Values of the wrong type
 * read as zero, and numbers too large for their field are cut to its width.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "device/JsonFileHelper.h"
#include "device/KeyboardProfiledata.h"

namespace {

class KeyboardProfileTest : public ::testing::Test {
 protected:
  // Replaces the file and loads it into the same object, so a second Load in one test also shows
  // whether values from the first one survive.
  void Load(const std::string& text) {
    m_dir.Write("p.Json", text);
    m_data.LoadProfile(m_dir.Path("p.Json"));
  }
  // Saves, then reads the file with a separate helper, so tests see what is on disk and not what
  // the object holds in memory.
  Json::Value Saved() {
    EXPECT_EQ(m_data.SaveProfile(), 0);
    return CJsonFileHelper().ReadJson(m_dir.Path("p.Json"))["Device"][0];
  }
  void SetUp() override { m_data.SetProfilePath(m_dir.Path("p.Json")); }

  TempDir m_dir;
  CKeyboardProfiledata m_data;
};

TEST_F(KeyboardProfileTest, SystemStagesArePackedInHalves) {
  Load(R"({"Device":[{}]})");
  // Each word carries two settings, the first in the low 16 bits and the second in the high 16. 20
  // | 200 << 16 is 13107220 and is stored as Repeat 20 and RepeatDelay 200.
  m_data.SetSystemStages(20 | 200u << 16, 1 | 3u << 16, 0 | 1u << 16);
  const Json::Value s = Saved()["SystemStages"];
  EXPECT_EQ(s["Repeat"].asInt(), 20);
  EXPECT_EQ(s["RepeatDelay"].asInt(), 200);
  EXPECT_EQ(s["Key6Flag"].asInt(), 1);
  EXPECT_EQ(s["PollingRate"].asInt(), 3);
  EXPECT_EQ(s["WFlag"].asInt(), 0);
  EXPECT_EQ(s["WinFlag"].asInt(), 1);

  Load(R"({"Device":[{"SystemStages":{"Repeat":70000,"RepeatDelay":2,"Key6Flag":"x","WinFlag":9,"Extra":5}}]})");
  const KeyboardSystemSettings got = m_data.GetSystemStages();
  // 70000 does not fit in 16 bits and keeps 70000 - 65536 = 4464. The text in Key6Flag and the
  // absent PollingRate and WFlag all count as 0.
  EXPECT_EQ(got, (KeyboardSystemSettings{4464 | 2u << 16, 0, 9u << 16}));
  m_data.SetSystemStages(1, 2, 3);
  EXPECT_EQ(Saved()["SystemStages"]["Extra"].asInt(), 5);  // other members stay
}

TEST_F(KeyboardProfileTest, SystemStagesOfAnEntryWithoutThemAreZero) {
  const char* entries[] = {R"({"Device":[{}]})", R"({"Device":[{"SystemStages":null}]})",
                           R"({"Device":[{"SystemStages":"bad"}]})"};
  for (const char* e : entries) {
    Load(e);
    // The ones are set before the entry is loaded again, so values left over from before the load
    // would be seen. The setter also has to cope with null or a string where the object belongs.
    m_data.SetSystemStages(1, 1, 1);
    Load(e);
    EXPECT_EQ(m_data.GetSystemStages(), KeyboardSystemSettings{}) << e;
  }
}

TEST_F(KeyboardProfileTest, FrameInterval) {
  Load(R"({"Device":[{"FrameIntervalTime":"slow"}]})");
  EXPECT_EQ(m_data.GetFrameIntervalTime(), 0);
  m_data.SetFrameIntervalTime(120);
  EXPECT_EQ(Saved()["FrameIntervalTime"].asInt(), 120);
  EXPECT_EQ(m_data.GetFrameIntervalTime(), 120);
}

TEST_F(KeyboardProfileTest, ReadingAMissingGroupFillsItWithZeros) {
  Load(R"({"Device":[{}]})");
  // Reading is not free of effects here: the missing group is created with three zero colours and
  // goes into the next save. Groups 0 and 1 are only filled up with null to reach index 2.
  const std::vector<CustomLightColour> got = m_data.GetCustomLightColors(2, 3);
  EXPECT_EQ(got, std::vector<CustomLightColour>(3));
  const Json::Value groups = Saved()["CustomLightMode"]["LightColorInfo"];
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_TRUE(groups[0].isNull());
  EXPECT_TRUE(groups[1].isNull());
  ASSERT_EQ(groups[2].size(), 3u);
  EXPECT_EQ(groups[2][1]["Alpha"].asInt(), 0);
}

TEST_F(KeyboardProfileTest, WritingTwoColoursIntoAGroupOfFive) {
  Load(R"({"Device":[{}]})");
  std::vector<CustomLightColour> five(5, CustomLightColour{9, 9, 9, 9});
  m_data.SetCustomLightColors(five, 1);
  // A shorter list replaces only the first entries, so colours 2 to 4 keep their nines.
  m_data.SetCustomLightColors({{1, 2, 3, 4}, {5, 6, 7, 8}}, 1);
  // Called only to write the file. Loading that text again makes the comparison cover the save as
  // well as the memory.
  Saved();
  Load(m_dir.Read("p.Json"));
  const std::vector<CustomLightColour> got = m_data.GetCustomLightColors(1, 5);
  EXPECT_EQ(got, (std::vector<CustomLightColour>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}}));
}

TEST_F(KeyboardProfileTest, ColoursFromAFileAreCutToBytes) {
  Load(R"({"Device":[{"CustomLightMode":{"LightColorInfo":[[{"Red":256,"Green":"g","Blue":-2},7,null]]}}]})");
  const std::vector<CustomLightColour> got = m_data.GetCustomLightColors(0, 3);
  // 256 keeps its low byte, 0, and -2 becomes 254. The text and the missing Alpha give 0, and so
  // do a number and a null standing where a colour belongs.
  EXPECT_EQ(got, (std::vector<CustomLightColour>{{0, 0, 254, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(KeyboardProfileTest, GroupIndexesAndCountsAreBounded) {
  Load(R"({"Device":[{"CustomLightMode":{"CustomLightModeGroupIndex":100000}}]})");
  // The stored group index is clamped to the last group, whereas colours asked for by a bad index
  // give an empty list.
  EXPECT_EQ(m_data.GetCustomLightGroupIndex(), CKeyboardProfiledata::kMaxCustomLightGroups - 1);
  EXPECT_TRUE(m_data.GetCustomLightColors(100000, 3).empty());
  EXPECT_TRUE(m_data.GetCustomLightColors(-1, 3).empty());
  m_data.SetCustomLightColors({{1, 1, 1, 1}}, 1 << 30);
  // The count is cut to 1024, so a huge request cannot create a huge group.
  EXPECT_EQ(m_data.GetCustomLightColors(0, 1 << 30).size(), 1024u);
  // Only the read of group 0 may have added a group. The write to group 1 << 30 must leave no
  // trace.
  EXPECT_FALSE(Saved()["CustomLightMode"]["LightColorInfo"].size() > 1);
}

TEST_F(KeyboardProfileTest, GroupIndex) {
  Load(R"({"Device":[{"CustomLightMode":{}}]})");
  EXPECT_EQ(m_data.GetCustomLightGroupIndex(), 0);
  m_data.SetCustomLightGroupIndex(3);
  EXPECT_EQ(Saved()["CustomLightMode"]["CustomLightModeGroupIndex"].asInt(), 3);
  EXPECT_EQ(m_data.GetCustomLightGroupIndex(), 3);
}

}  // namespace
