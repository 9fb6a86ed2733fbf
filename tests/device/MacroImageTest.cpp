// The device macro image: its exact bytes, the too-large result, the reads of the library and
// its macro files (each read once, ids that are not time stamps name nothing), and the key
// references the image follows.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "device/BasicProfiledata.h"
#include "device/JsonFileHelper.h"
#include "device/MacroImage.h"
#include "device/MacroKeyRefs.h"

namespace {

Json::Value Events(const std::string& text) { return CJsonFileHelper::ParseText(text); }

// The limit equals the size of the image, 16 header + 2 offset + 4 count + 3 * 4 event bytes = 34,
// so this also shows that an exact fit is accepted. Delays are given both as strings and as a
// number, and both forms must be read.
TEST(MacroImage, OneMacroOfThreeEventsByteForByte) {
  const Json::Value events = Events(R"([{"Type":10,"Button":4,"Action":"down","Delay":"300"},
    {"Type":10,"Button":4,"Action":"up","Delay":"0"},{"Type":4,"Button":20,"Action":"down","Delay":65535}])");
  const MacroImageBuild b = PackMacroImage({events}, 34);
  ASSERT_EQ(b.result, 0);
  // Each event takes four bytes: delay low, delay high, type with 0x80 added for "down", button. A
  // delay of 300 is 0x012C, so 2C 01, and type 10 pressed is 0x0A | 0x80 = 0x8A. Byte 2 holds the
  // image size and byte 4 the number of macros.
  const std::vector<std::uint8_t> expected = {
      0xAA, 0x55, 34, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // header
      18, 0,                                                   // offset of macro 0
      3, 0, 0, 0,                                              // its count and two zero bytes
      0x2C, 0x01, 0x8A, 4, 0, 0, 0x0A, 4, 0xFF, 0xFF, 0x84, 20};
  EXPECT_EQ(b.image, expected);
}

TEST(MacroImage, SeveralMacrosFollowEachOther) {
  const Json::Value two = Events(R"([{"Type":1,"Button":1,"Action":"down","Delay":"1"},{"Type":1,"Button":1,"Action":"up","Delay":"2"}])");
  const MacroImageBuild b = PackMacroImage({two, Json::Value(), two}, 1024);
  ASSERT_EQ(b.result, 0);
  // 16 + 6 * 3 + 4 * 4 = 50; offsets after the 6-byte table.
  ASSERT_EQ(b.image.size(), 50u);
  // Offsets count from the start of the image. The first macro starts at 16 + 6 = 22 and takes 4 +
  // 2 * 4 = 12 bytes, the empty one at 34 takes 4, and the last at 38 ends at 50.
  EXPECT_EQ(b.image[2], 50);
  EXPECT_EQ(b.image[4], 3);
  EXPECT_EQ(b.image[16], 22);
  EXPECT_EQ(b.image[18], 34);  // the empty macro: 4 bytes of count only
  EXPECT_EQ(b.image[20], 38);
  EXPECT_EQ(b.image[34], 0);   // its count
  EXPECT_EQ(b.image[38], 2);
}

// A limit that is too small is reported as a positive number of events, computed as surplus bytes
// / 4 + 1. Here that is 44 / 4 + 1 = 12, so the division never rounds a surplus down to 0, which
// would read as success.
TEST(MacroImage, TooLargeGivesTheSurplusInEventsAndNoImage) {
  // 16 + 6 + 4e = 300 needs e = 69.5: use two macros, 16 + 12 + 4 * 68 = 300.
  Json::Value a(Json::arrayValue);
  for (int i = 0; i < 34; ++i) a.append(Events(R"({"Type":1,"Button":1,"Action":"down","Delay":"1"})"));
  const MacroImageBuild big = PackMacroImage({a, a}, 256);
  EXPECT_EQ(big.result, (300 - 256) / 4 + 1);
  EXPECT_TRUE(big.image.empty());
  const MacroImageBuild exact = PackMacroImage({a, a}, 300);
  EXPECT_EQ(exact.result, 0);
  EXPECT_EQ(exact.image.size(), 300u);
  // A limit of 0 is no special case and does not mean "unlimited": the whole 300 bytes are
  // surplus, giving 76.
  EXPECT_EQ(PackMacroImage({a, a}, 0).result, 300 / 4 + 1);
}

// Result 0 alone does not promise an image: with no macros not even the header is written, so a
// caller has to look at the image as well.
TEST(MacroImage, NothingToPackGivesNoImage) {
  const MacroImageBuild b = PackMacroImage({}, 1024);
  EXPECT_EQ(b.result, 0);
  EXPECT_TRUE(b.image.empty());
}

TEST(MacroImage, EventsOfUnusualFilesPackSafely) {
  // Members of the wrong type read as 0, large delays as 65535, negative ones as 0.
  const Json::Value odd = Events(R"([{"Type":"10","Button":"4","Action":"down","Delay":"70000"},{"Delay":"-9"},7])");
  // Even the bare number 7 keeps its place as four zero bytes, so the event count still matches
  // the list. In the first event the string type and button read as 0, but "down" still sets 0x80.
  const MacroImageBuild b = PackMacroImage({odd}, 1024);
  ASSERT_EQ(b.result, 0);
  // Skips 16 header bytes, 2 of offset table and 4 of count, which leaves just the events of the
  // single macro.
  const std::vector<std::uint8_t> events(b.image.begin() + 22, b.image.end());
  EXPECT_EQ(events, (std::vector<std::uint8_t>{0xFF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Each test gets its own folder and JSON helper, so no library or macro file carries over from
// another test.
class MacroLibraryRead : public ::testing::Test {
 protected:
  void Library(const std::string& text) { m_dir.Write("macro.config", text); }
  TempDir m_dir;
  CJsonFileHelper m_json;
};

TEST_F(MacroLibraryRead, ReadsTheListedMacrosInTheOrderAsked) {
  Library(R"({"MacroInfo":[{"MacroName":"a","Guid":"2026_01_01_00_00_00_001"},{"MacroName":"b","Guid":"2026_01_01_00_00_00_002"}]})");
  m_dir.Write("2026_01_01_00_00_00_001.mac", R"({"Events":[{"Type":1,"Button":1,"Action":"down","Delay":"1"}]})");
  m_dir.Write("2026_01_01_00_00_00_002.mac", R"({"Events":[{"Type":1,"Button":2,"Action":"down","Delay":"1"},{"Type":1,"Button":2,"Action":"up","Delay":"1"}]})");
  bool has = false;
  // Indexes are positions in MacroInfo and may repeat. Asking for 1, 0, 1 gives lists of 2, 1 and
  // 2 events, in that order.
  const auto macros = ReadMacroEvents(m_json, m_dir.Folder(), {1, 0, 1}, &has);
  EXPECT_TRUE(has);
  ASSERT_EQ(macros.size(), 3u);
  EXPECT_EQ(macros[0].size(), 2u);
  EXPECT_EQ(macros[1].size(), 1u);
  EXPECT_EQ(macros[2].size(), 2u);
}

TEST_F(MacroLibraryRead, WhatCannotBeReadGivesAMacroWithoutEvents) {
  // This file exists and holds a valid event, so a null result for index 0 proves that the id was
  // refused and not that the file was absent.
  m_dir.Write("victim.mac", R"({"Events":[{"Type":1,"Button":1,"Action":"down","Delay":"1"}]})");
  Library(R"({"MacroInfo":[{"Guid":"victim"},{"Guid":"../victim"},{"Guid":5},"x",{"Guid":"2026_01_01_00_00_00_009"}]})");
  m_dir.Write("2026_01_01_00_00_00_009.mac", R"({"Events":"nope"})");
  bool has = false;
  // In turn: an id that is no time stamp, one with a path in it, a number as id, an entry that is
  // no object, a good id whose Events is not an array, an index past the end and a negative one.
  // Each still yields an entry, so results stay lined up with the indexes asked for.
  const auto macros = ReadMacroEvents(m_json, m_dir.Folder(), {0, 1, 2, 3, 4, 5, -1}, &has);
  EXPECT_TRUE(has);
  ASSERT_EQ(macros.size(), 7u);
  for (const Json::Value& m : macros) EXPECT_TRUE(m.isNull());
  bool none = true;
  TempDir empty;
  // With no macro.config the result is empty, not one null per index. The flag starts as true here
  // to show that the call itself sets it to false.
  EXPECT_TRUE(ReadMacroEvents(m_json, empty.Folder(), {0}, &none).empty());
  EXPECT_FALSE(none);
}

// Types 0x70 and 0x71 make a macro key with the macro index in param. The default, type 0x20 with
// code 4, differs from what the tests assign, so a fall back to it can be recognised.
KeyAssignRecord Key(std::uint8_t type, std::uint8_t param, std::uint8_t code = 0) {
  KeyAssignRecord r;
  r.current = {0, type, param, code, 0};
  r.defaults = {0, 0x20, 0, 0x04, 0};
  return r;
}

TEST(MacroKeyRefs, KeysBoundToFourTwoFourUseMacrosFourAndTwoSentAsZeroOneZero) {
  std::vector<KeyAssignRecord> keys = {Key(0x20, 0, 5), Key(0x70, 4), Key(0x71, 2), Key(0x70, 4), Key(0x70, 9)};
  std::map<int, int> slots = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  // The list keeps the order of first use without duplicates: the second key on macro 4 adds
  // nothing, and 9 is left out because only macros 0 to 4 exist.
  EXPECT_EQ(macrokeys::CollectMacroList(keys, slots, 5), (std::vector<int>{4, 2}));
  const auto sent = macrokeys::RenumberForDevice(keys, slots, 5);
  // A key is sent the position of its macro in that list, not its library index: 4 becomes 0 and 2
  // becomes 1. The type stays, so 0x71 remains distinct from 0x70.
  EXPECT_EQ(sent[1].current.param, 0);
  EXPECT_EQ(sent[2].current.param, 1);
  EXPECT_EQ(sent[3].current.param, 0);
  EXPECT_EQ(sent[2].current.type, 0x71);
  // Macro 9 does not exist: the key goes out with its default action.
  EXPECT_TRUE(sent[4].current.SameAssignment(keys[4].defaults));
  EXPECT_EQ(keys[1].current.param, 4);  // the page's own list is not changed
}

TEST(MacroKeyRefs, OnlyPositionsWithADeviceSlotBelow126Count) {
  std::vector<KeyAssignRecord> keys(130, Key(0x20, 0, 4));
  keys[3] = Key(0x70, 1);
  keys[5] = Key(0x70, 2);
  keys[127] = Key(0x70, 3);
  // Key 3 drops out because its slot is 255, and key 127 because of its position although it has
  // slot 8. Only key 5, bound to macro 2, is left.
  std::map<int, int> slots = {{3, 255}, {5, 7}, {127, 8}};
  EXPECT_EQ(macrokeys::CollectMacroList(keys, slots, 10), (std::vector<int>{2}));
}

// Indexes are positions, so a deletion moves the later macros down by one: 4 becomes 3, 1 stays,
// and the key on 2 itself returns to its default. The result says whether a key changed, which is
// false when only lower indexes are in use.
TEST(MacroKeyRefs, DeletingMacroTwoOfFive) {
  std::vector<KeyAssignRecord> keys = {Key(0x70, 1), Key(0x70, 2), Key(0x71, 4), Key(0x20, 2, 2)};
  EXPECT_TRUE(macrokeys::RepairDeletedMacro(keys, 2));
  EXPECT_EQ(keys[0].current.param, 1);
  EXPECT_TRUE(keys[1].current.SameAssignment(keys[1].defaults));
  EXPECT_EQ(keys[2].current.param, 3);
  EXPECT_EQ(keys[3].current.param, 2);  // not a macro key
  std::vector<KeyAssignRecord> untouched = {Key(0x70, 0), Key(0x20, 3)};
  EXPECT_FALSE(macrokeys::RepairDeletedMacro(untouched, 4));
}

TEST(MacroKeyRefs, AKeyOfADeletedMacroIsSentAsItsDefaultUntilRepaired) {
  std::vector<KeyAssignRecord> keys = {Key(0x70, 0), Key(0x70, 3)};
  std::map<int, int> slots = {{0, 0}, {1, 1}};
  // With three macros the valid indexes are 0 to 2, so the key on 3 goes out as its default. Only
  // the returned copy differs; the list itself is changed by the repair below.
  const auto sent = macrokeys::RenumberForDevice(keys, slots, 3);
  EXPECT_EQ(sent[0].current.param, 0);
  EXPECT_TRUE(sent[1].current.SameAssignment(keys[1].defaults));
  EXPECT_EQ(keys[1].current.param, 3);  // still in the list until the repair
  EXPECT_TRUE(macrokeys::RepairMissingMacros(keys, 3));
  EXPECT_TRUE(keys[1].current.SameAssignment(keys[1].defaults));
  // A second repair finds nothing left to do and says so.
  EXPECT_FALSE(macrokeys::RepairMissingMacros(keys, 3));
}

}  // namespace

namespace {

// A profile whose keys are bound to macros 1, 2 and 4 (0x70 << 16 | index << 8), with 'A' as the
// default of every key.
std::string ProfileWithMacros(const std::vector<int>& macros) {
  std::string keys;
  for (int m : macros) {
    if (!keys.empty()) keys += ",";
    // The macro index sits in bits 8 to 15, so macro 2 is written as 0x700200.
    keys += R"({"Assignment":)" + std::to_string(0x700000 | (m << 8)) + R"(,"DefaultAssignment":)" + std::to_string(0x200004) + "}";
  }
  return R"({"profilename":"p","Device":[{"KeyList":[)" + keys + "]}]}";
}

TEST(MacroKeyRefs, DeletingAMacroRepairsTheKeyListOfEveryProfile) {
  TempDir dir;
  dir.Write("a.Json", ProfileWithMacros({1, 2, 4}));
  dir.Write("b.Json", ProfileWithMacros({0, 1}));
  const std::string untouched = ProfileWithMacros({0, 1});
  CBasicProfiledata profile;
  // The result counts changed profiles, not keys: two keys change in a.Json but it adds 1, and
  // b.Json adds 0 because its macros 0 and 1 are below the deleted one.
  EXPECT_EQ(macrokeys::RepairDeletedMacroInProfiles(profile, {dir.Path("a.Json"), dir.Path("b.Json")}, 2), 1);
  const Json::Value a = CJsonFileHelper::ParseText(dir.Read("a.Json"))["Device"][0]["KeyList"];
  EXPECT_EQ(a[0]["Assignment"].asUInt(), 0x700100u);  // macro 1 stays
  EXPECT_EQ(a[1]["Assignment"].asUInt(), 0x200004u);  // macro 2 is gone: the key's default
  EXPECT_EQ(a[2]["Assignment"].asUInt(), 0x700300u);  // macro 4 is now macro 3
  EXPECT_EQ(dir.Read("b.Json"), untouched);           // nothing changed, nothing written
}

}  // namespace
