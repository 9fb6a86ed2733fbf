#include <gtest/gtest.h>

#include <cstring>

#include "device/TextUtils.h"

namespace {

struct SplitCase {
  const wchar_t* name;
  bool result;
  const wchar_t* prefix;
  int index;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << WideToUtf8(c.name); }

class SplitNameIndexTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitNameIndexTest, SplitsAtTheLastUnderscore) {
  const SplitCase& c = GetParam();
  CDuiString prefix = L"untouched";
  int index = -77;
  EXPECT_EQ(SplitNameIndex(c.name, prefix, index), c.result);
  EXPECT_EQ(prefix, CDuiString(c.prefix));
  EXPECT_EQ(index, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitNameIndexTest,
    ::testing::Values(SplitCase{L"closebtn", false, L"untouched", -77}, SplitCase{L"", false, L"untouched", -77},
                      SplitCase{L"key_12", true, L"key_", 12}, SplitCase{L"key_170", true, L"key_", 170},
                      SplitCase{L"DPI_slider_3", true, L"DPI_slider_", 3},
                      SplitCase{L"DPI_slider_", true, L"DPI_slider_", 0},
                      SplitCase{L"light_0_4", true, L"light_0_", 4}, SplitCase{L"key_", true, L"key_", 0},
                      SplitCase{L"key_abc", true, L"key_", 0}, SplitCase{L"key_7x", true, L"key_", 7},
                      SplitCase{L"KEY_5", true, L"KEY_", 5}, SplitCase{L"key_-1", true, L"key_", -1},
                      SplitCase{L"key_99999999999", true, L"key_", 2147483647}));

struct PathCase {
  const wchar_t* path;
  std::uint16_t vid;
  std::uint16_t pid;
  std::uint16_t mi;
  std::uint16_t col;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << WideToUtf8(c.path); }

class DevicePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DevicePathTest, ReadsTheHexNumbersAfterTheirKeys) {
  const PathCase& c = GetParam();
  EXPECT_EQ(ParseVid(c.path), c.vid);
  EXPECT_EQ(ParsePid(c.path), c.pid);
  EXPECT_EQ(ParseInterfaceNumber(c.path), c.mi);
  EXPECT_EQ(ParseCollection(c.path), c.col);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DevicePathTest,
    ::testing::Values(PathCase{L"\\\\?\\hid#vid_320f&pid_5055&mi_02&col04#7&1a2b&0&0003#{4d1e55b2}", 0x320F, 0x5055, 2, 4},
                      PathCase{L"\\\\?\\HID#VID_0C76&PID_1630&MI_03#8&abc", 0x0C76, 0x1630, 3, 0},
                      PathCase{L"\\\\?\\hid#vid_320f&pid_1004&mi_01&COL0A#x", 0x320F, 0x1004, 1, 0x0A},
                      PathCase{L"no keys at all", 0, 0, 0, 0},
                      PathCase{L"vid_&pid_zz&mi_&col", 0, 0, 0, 0},
                      PathCase{L"vid_1234f", 0x234F, 0, 0, 0}));

TEST(DeviceIdEquals, IgnoresAttachedPartnerAndPath) {
  HidInterfaceRow a{0x320F, 0x5055, 1, 4, 1, 0, 0, 0xFF1C, 0x92, 1, 2, L"path-a"};
  HidInterfaceRow b = a;
  b.attached = 1;
  b.hasPartner = 0;
  b.partnerRow = 9;
  b.devicePath = L"other";
  EXPECT_TRUE(DeviceIdEquals(a, b));
  std::uint16_t HidInterfaceRow::*fields[] = {&HidInterfaceRow::vid,        &HidInterfaceRow::pid,  &HidInterfaceRow::mi,
                                              &HidInterfaceRow::col,        &HidInterfaceRow::deviceType,
                                              &HidInterfaceRow::role,       &HidInterfaceRow::usagePage,
                                              &HidInterfaceRow::usage};
  for (auto field : fields) {
    HidInterfaceRow c = a;
    c.*field = static_cast<std::uint16_t>(c.*field + 1);
    EXPECT_FALSE(DeviceIdEquals(a, c));
  }
}

TEST(TextConversion, Utf8AndWideRoundTripChineseText) {
  const wchar_t* texts[] = {L"配置文件 1", L"宏录制：左键按下", L"Profile ÄÖ €", L""};
  for (const wchar_t* text : texts) {
    const std::string utf8 = WideToUtf8(text);
    EXPECT_EQ(Utf8ToDuiString(utf8), CDuiString(text));
  }
  EXPECT_EQ(WideToUtf8(L"中"), std::string("\xE4\xB8\xAD"));
  EXPECT_EQ(Utf8ToDuiString("\xE4\xB8\xAD" "a"), CDuiString(L"中a"));
}

TEST(TextConversion, AnsiFormIsGbkWithTwoSpareZeros) {
  EXPECT_EQ(WideToAnsiAlloc(nullptr), nullptr);
  auto gbk = WideToAnsiAlloc(L"中a");
  ASSERT_NE(gbk, nullptr);
  EXPECT_EQ(std::string(gbk.get()), std::string("\xD6\xD0" "a"));
  EXPECT_EQ(gbk[3], '\0');
  EXPECT_EQ(gbk[4], '\0');
}

TEST(ToHex8, EightUpperCaseDigits) {
  struct {
    std::uint32_t value;
    const char* text;
  } cases[] = {{0xFF00FF00u, "FF00FF00"}, {0, "00000000"}, {0xABCDEF12u, "ABCDEF12"}, {0x1F, "0000001F"}};
  for (const auto& c : cases) EXPECT_EQ(ToHex8(c.value), c.text);
}

TEST(SmallStrings, RemoveCharAndBlankText) {
  char text[] = "1.0.5.";
  RemoveChar(text, '.');
  EXPECT_STREQ(text, "105");
  EXPECT_TRUE(IsBlankString(L"   \t"));
  EXPECT_TRUE(IsBlankString(L""));
  EXPECT_FALSE(IsBlankString(L" a "));
}

TEST(InstalledVersion, DotsAreRemoved) {
  EXPECT_EQ(VersionTextToNumber("1.0.5"), 105);
  EXPECT_EQ(VersionTextToNumber("2.10"), 210);
  EXPECT_EQ(VersionTextToNumber(""), 0);
  EXPECT_GT(GetInstalledVersion(), 0);
}

}  // namespace

TEST(ProfileFileId, OnlyDigitsAndUnderscoresNameAProfileFile) {
  const struct {
    const wchar_t* id;
    bool taken;
  } cases[] = {
      {L"2026_12_31_13_10_44_995", true}, {L"7", true},          {L"", false},
      {L"../2026_12_31", false},          {L"2026/12", false},   {L"Profile1", false},
      {L"2026_12_31.Json", false},        {L"2026\\12", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsProfileFileId(CDuiString(c.id)), c.taken) << CDuiString(c.id).GetData();
}
