/*
 * Checks how a mouse profile is turned into records and packed words, and how changes are written
 * back. Each test writes a small JSON document to a temporary folder, loads it through the fixture
 * and reads the values, or saves and parses the file again. The profile object keeps its DPI list
 * between loads, so some tests load twice to see what is replaced and what stays.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "device/JsonFileHelper.h"
#include "device/MouseProfiledata.h"

namespace {

// Every stage gets a Y value of half its X and its own index as green, so swapped axes or mixed up
// stages show.
std::string StagesDoc(const std::vector<int>& dpis, int active) {
  std::string s = R"({"Device":[{"DPIStages":{"StageActive":)" + std::to_string(active) + R"(,"StageDPIs":[)";
  for (size_t i = 0; i < dpis.size(); ++i) {
    if (i > 0) s += ",";
    s += R"({"StageActive":1,"StageXY":0,"StageDPIX":)" + std::to_string(dpis[i]) + R"(,"StageDPIY":)" +
         std::to_string(dpis[i] / 2) + R"(,"StageColorR":255,"StageColorG":)" + std::to_string(i) + R"(,"StageColorB":0})";
  }
  return s + "]}}]}";
}

class MouseProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { m_data.SetProfilePath(m_dir.Path("p.Json")); }
  void Load(const std::string& text) {
    m_dir.Write("p.Json", text);
    m_data.LoadProfile(m_dir.Path("p.Json"));
  }
  // Reads the file back with a new helper, so the checks see what reached the disk and not what
  // the profile object holds in memory.
  Json::Value Saved() {
    EXPECT_EQ(m_data.SaveProfile(), 0);
    return CJsonFileHelper().ReadJson(m_dir.Path("p.Json"))["Device"][0];
  }
  TempDir m_dir;
  CMouseProfiledata m_data;
};

TEST_F(MouseProfileTest, DpiStagesAreReadAndCutTo16Bits) {
  Load(StagesDoc({400, 26000, 70000, 1600, 3200}, 2));
  const std::vector<DpiStageRecord> stages = m_data.GetDpiStages();
  ASSERT_EQ(stages.size(), 5u);
  EXPECT_EQ(stages[0], (DpiStageRecord{1, 0, 400, 200, 255, 0, 0}));
  EXPECT_EQ(stages[1].dpiX, 26000);
  // 70000 - 65536 = 4464. Its Y value, 35000, fits in 16 bits and stays whole.
  EXPECT_EQ(stages[2].dpiX, 4464);  // 70000 keeps its low 16 bits
  EXPECT_EQ(stages[2].dpiY, 35000);
  EXPECT_EQ(m_data.GetActiveDpiStage(), 2);
}

// The second list is shorter, so any of the six old stages left behind would show up in the size.
TEST_F(MouseProfileTest, AProfileWithFewerStagesShowsOnlyItsOwn) {
  Load(StagesDoc({100, 200, 300, 400, 500, 600}, 0));
  ASSERT_EQ(m_data.GetDpiStages().size(), 6u);
  Load(StagesDoc({1000, 2000, 3000, 4000}, 3));
  const std::vector<DpiStageRecord> stages = m_data.GetDpiStages();
  ASSERT_EQ(stages.size(), 4u);
  EXPECT_EQ(stages[3].dpiX, 4000);
  EXPECT_EQ(m_data.GetActiveDpiStage(), 3);
}

TEST_F(MouseProfileTest, WithoutDpiStagesTheListStays) {
  Load(StagesDoc({100, 200}, 1));
  // Called for its effect: it fills the stored list and active stage that must survive the two
  // documents without a usable DPIStages object.
  m_data.GetDpiStages();
  const char* docs[] = {R"({"Device":[{}]})", R"({"Device":[{"DPIStages":"x"}]})"};
  for (const char* d : docs) {
    Load(d);
    EXPECT_EQ(m_data.GetDpiStages().size(), 2u) << d;
    EXPECT_EQ(m_data.GetActiveDpiStage(), 1) << d;
  }
}

TEST_F(MouseProfileTest, StageListFromAFileIsBounded) {
  Load(StagesDoc(std::vector<int>(100, 800), 0));
  EXPECT_EQ(m_data.GetDpiStages().size(), CMouseProfiledata::kMaxDpiStages);
}

TEST_F(MouseProfileTest, SetDpiStagesWritesEachStage) {
  Load(StagesDoc({100, 200, 300}, 0));
  // One record against three stages in the file: entry 0 is overwritten, and entries 1 and 2 keep
  // their values.
  m_data.SetDpiStages({{1, 1, 800, 1600, 1, 2, 3}});
  m_data.SetActiveDpiStage(0);
  const Json::Value dpi = Saved()["DPIStages"];
  ASSERT_EQ(dpi["StageDPIs"].size(), 3u);
  EXPECT_EQ(dpi["StageDPIs"][0]["StageDPIY"].asInt(), 1600);
  EXPECT_EQ(dpi["StageDPIs"][0]["StageXY"].asInt(), 1);
  EXPECT_EQ(dpi["StageDPIs"][0]["StageColorB"].asInt(), 3);
  EXPECT_EQ(dpi["StageDPIs"][1]["StageDPIX"].asInt(), 200);
  EXPECT_EQ(dpi["StageActive"].asInt(), 0);
}

TEST_F(MouseProfileTest, SystemAndReportStages) {
  Load(R"({"Device":[{}]})");
  // Each word packs two settings, low half first: 500 and 10, then 1 and 2, then 3 and 3. The
  // upper half of the third word is the report stage, which is stored in a section of its own.
  m_data.SetSystemStages(500 | 10u << 16, 1 | 2u << 16, 3 | 3u << 16);
  const Json::Value e = Saved();
  EXPECT_EQ(e["SystemStages"]["DoubleClickTime"].asInt(), 500);
  EXPECT_EQ(e["SystemStages"]["MouseSpeed"].asInt(), 10);
  EXPECT_EQ(e["SystemStages"]["PointerPrecision"].asInt(), 1);
  EXPECT_EQ(e["SystemStages"]["ScorllPage"].asInt(), 2);
  EXPECT_EQ(e["SystemStages"]["WheelScorlllinse"].asInt(), 3);
  EXPECT_EQ(e["ReportStages"]["StageActive"].asInt(), 3);
  EXPECT_EQ(m_data.GetSystemStages(), (MouseSystemSettings{500 | 10u << 16, 1 | 2u << 16, 3 | 3u << 16}));
}

// The report stage counts only beside a SystemStages object: alone, its 2 is ignored and all words
// are 0. MouseSpeed 65537 is cut to its low 16 bits, 1, before it moves to the upper half, so it
// cannot spill over.
TEST_F(MouseProfileTest, SystemStagesEdgeCases) {
  struct {
    const char* doc;
    MouseSystemSettings expected;
  } cases[] = {
      {R"({"Device":[{"SystemStages":{"WheelScorlllinse":3}}]})", {0, 0, 3}},
      {R"({"Device":[{"SystemStages":{"WheelScorlllinse":3},"ReportStages":{"StageActive":"x"}}]})", {0, 0, 3}},
      {R"({"Device":[{"ReportStages":{"StageActive":2}}]})", {0, 0, 0}},
      {R"({"Device":[{"SystemStages":[1,2]}]})", {0, 0, 0}},
      {R"({"Device":[{"SystemStages":{"MouseSpeed":65537},"ReportStages":{"StageActive":1}}]})", {1u << 16, 0, 1u << 16}},
  };
  for (const auto& c : cases) {
    Load(c.doc);
    EXPECT_EQ(m_data.GetSystemStages(), c.expected) << c.doc;
  }
}

TEST_F(MouseProfileTest, CorrectInfo) {
  Load(R"({"Device":[{"CorrectInfo":[{"CorrectPixThresh":258,"CorrectMinSq":4,"CorrectSelect":1,
    "CorrectName":"直线修正"},{"CorrectName":5}]}]})");
  const std::vector<CorrectInfoRecord> list = m_data.GetCorrectInfo();
  ASSERT_EQ(list.size(), 2u);
  // 258 is cut to its low 8 bits, 258 - 256 = 2.
  EXPECT_EQ(list[0].pixThresh, 2);
  EXPECT_EQ(list[0].minSq, 4);
  EXPECT_EQ(list[0].select, 1);
  EXPECT_EQ(list[0].name, CDuiString(L"直线修正"));
  // A name that is not text becomes empty, but the entry itself stays in the list.
  EXPECT_TRUE(list[1].name.IsEmpty());
  Load(R"({"Device":[{}]})");
  // Unlike the DPI stages, a missing list here reads as empty and the earlier one is not kept.
  EXPECT_TRUE(m_data.GetCorrectInfo().empty());
}

}  // namespace
