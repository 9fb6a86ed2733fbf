// Reading macro events safely: delays clamped into 0..65535 whatever their JSON type, integer
// members that never throw on strings, the 4-byte device step, macro ids, and the check of a
// file before it is imported.
#include <gtest/gtest.h>

#include <json/reader.h>

#include "panels/MacroEvent.h"
#include "panels/MouseEventTable.h"

namespace {

Json::Value Parse(const std::string& text) {
  Json::CharReaderBuilder b;
  std::unique_ptr<Json::CharReader> r(b.newCharReader());
  Json::Value v;
  std::string errors;
  EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errors)) << text;
  return v;
}

struct DelayCase {
  const char* delayJson;
  int expected;
};

class DelayRead : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayRead, ClampsIntoTheDelayRange) {
  const Json::Value e = Parse(std::string("{\"Delay\":") + GetParam().delayJson + "}");
  EXPECT_EQ(macro::ReadDelay(e), GetParam().expected) << GetParam().delayJson;
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayRead,
                         ::testing::Values(DelayCase{"\"0\"", 0}, DelayCase{"0", 0}, DelayCase{"\"50\"", 50},
                                           DelayCase{"\"0050\"", 50}, DelayCase{"\"  12ms\"", 12},
                                           DelayCase{"\"65535\"", 65535}, DelayCase{"\"65536\"", 65535},
                                           DelayCase{"\"70000\"", 65535}, DelayCase{"70000", 65535},
                                           DelayCase{"\"-1\"", 0}, DelayCase{"-5", 0}, DelayCase{"\"abc\"", 0},
                                           DelayCase{"\"\"", 0}, DelayCase{"null", 0}, DelayCase{"[1]", 0},
                                           DelayCase{"{}", 0}, DelayCase{"12.9", 12},
                                           DelayCase{"\"99999999999999999999\"", 65535}, DelayCase{"1e300", 65535}));

TEST(MacroEventRead, IntegerMembersOfTheWrongTypeReadAsZeroWithoutThrowing) {
  const Json::Value e = Parse(R"({"Type":"10","Button":[4],"Action":1})");
  EXPECT_EQ(macro::ReadInt(e, "Type"), 0);
  EXPECT_EQ(macro::ReadInt(e, "Button"), 0);
  EXPECT_FALSE(macro::IsDown(e));
  EXPECT_EQ(macro::ReadInt(Parse(R"({"Type":4294967295})"), "Type"), 0);
  EXPECT_EQ(macro::ReadInt(Parse(R"({"Type":10})"), "Type"), 10);
  EXPECT_EQ(macro::ReadInt(Json::Value("text"), "Type"), 0);
  EXPECT_TRUE(macro::IsDown(Parse(R"({"Action":"down"})")));
  EXPECT_FALSE(macro::IsDown(Parse(R"({"Action":"DOWN"})")));
}

struct StepCase {
  const char* eventJson;
  std::uint8_t bytes[4];
};

class StepPack : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepPack, PacksDelayTypeAndButton) {
  std::uint8_t step[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_TRUE(macro::ParseMacroEvent(Parse(GetParam().eventJson), step));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(step[i], GetParam().bytes[i]) << GetParam().eventJson << " byte " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepPack,
    ::testing::Values(StepCase{R"({"Type":4,"Button":20,"Action":"down","Delay":"0"})", {0, 0, 0x84, 20}},
                      StepCase{R"({"Type":4,"Button":20,"Action":"up","Delay":"0"})", {0, 0, 0x04, 20}},
                      StepCase{R"({"Type":10,"Button":4,"Action":"down","Delay":"300"})", {0x2C, 0x01, 0x8A, 4}},
                      StepCase{R"({"Type":9,"Button":2,"Action":"up","Delay":0})", {0, 0, 0x09, 2}},
                      StepCase{R"({"Type":1,"Button":1,"Action":"down","Delay":"65535"})", {0xFF, 0xFF, 0x81, 1}},
                      StepCase{R"({"Type":1,"Button":1,"Action":"down","Delay":"65536"})", {0xFF, 0xFF, 0x81, 1}},
                      StepCase{R"({"Type":1,"Button":2,"Action":"up","Delay":"-3"})", {0, 0, 0x01, 2}},
                      StepCase{R"({"Type":"1","Button":"2","Action":"up","Delay":"7"})", {7, 0, 0, 0}},
                      StepCase{R"({"Type":260,"Button":513,"Action":"down","Delay":"1"})", {1, 0, 0x84, 1}}));

TEST(MacroIds, OnlyTheTimeStampFormNamesAFile) {
  EXPECT_TRUE(macro::IsTimeStampId("2026_12_31_12_47_57_123"));
  EXPECT_TRUE(macro::IsTimeStampId("1_01_01_00_00_00_000"));
  for (const char* bad : {"", "../../etc/passwd", "2026_12_31_12_47_57", "2026_12_31_12_47_57_1234",
                          "2026_12_31_12_47_57_12a", "2026-12-31-12-47-57-123", "2026_12_31_12_47_57_123/x",
                          "a2026_12_31_12_47_57_123", "2026_1_31_12_47_57_123", "2026_12_31_12_47_57_123 "}) {
    EXPECT_FALSE(macro::IsTimeStampId(bad)) << bad;
  }
}

struct DocCase {
  const char* json;
  bool accepted;
  const char* why;  // a part of the reason, for a refused file
};

class MacroDocumentCheck : public ::testing::TestWithParam<DocCase> {};

TEST_P(MacroDocumentCheck, AcceptsMacroFilesAndNamesTheFault) {
  std::string why;
  EXPECT_EQ(macro::CheckMacroDocument(Parse(GetParam().json), &why), GetParam().accepted) << GetParam().json;
  if (!GetParam().accepted) EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, MacroDocumentCheck,
    ::testing::Values(
        DocCase{R"({"MacroName":"a","Version":64})", true, ""},
        DocCase{R"({"Events":[]})", true, ""},
        DocCase{R"({"Events":[{"Type":10,"Button":4,"Action":"down","Delay":"10"},{"Type":1,"Button":1,"Action":"up","Delay":0}]})", true, ""},
        DocCase{R"([1,2])", false, "not a macro file"},
        DocCase{R"("text")", false, "not a macro file"},
        DocCase{R"({"Events":{"Type":1}})", false, "not a list"},
        DocCase{R"({"Events":[3]})", false, "event 1: not an object"},
        DocCase{R"({"Events":[{"Type":"10","Button":4,"Action":"down","Delay":"1"}]})", false, "\"Type\""},
        DocCase{R"({"Events":[{"Type":10,"Button":4.5,"Action":"down","Delay":"1"}]})", false, "\"Button\""},
        DocCase{R"({"Events":[{"Type":10,"Button":4,"Action":1,"Delay":"1"}]})", false, "\"Action\""},
        DocCase{R"({"Events":[{"Type":10,"Button":4,"Action":"up","Delay":[1]}]})", false, "\"Delay\""},
        DocCase{R"({"Events":[{"Type":10,"Button":4,"Action":"up","Delay":"1"},{"Type":true,"Button":4,"Action":"up","Delay":"1"}]})", false, "event 2"},
        DocCase{R"({"Events":[{"Button":4,"Action":"up","Delay":"1"}]})", false, "\"Type\""}));

TEST(MouseEventTable, LookupsByButtonAndMove) {
  EXPECT_STREQ(MouseButtonTextId(8), L"mouse_key_back");
  EXPECT_STREQ(MouseButtonTextId(16), L"mouse_key_forward");
  EXPECT_EQ(MouseButtonTextId(3), nullptr);
  EXPECT_STREQ(MouseMoveTextId(0x84), L"mouse_move_to_left_text");
  EXPECT_STREQ(MouseMoveTextId(0x05), L"mouse_move_to_down_text");
  EXPECT_EQ(MouseMoveTextId(0x00), nullptr);  // the wheel row is not a move
}

}  // namespace
