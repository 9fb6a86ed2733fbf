#include <gtest/gtest.h>

#include "platform/Text.h"

using namespace platform;

TEST(Text, Utf8AndWideRoundTripChineseAndAscii) {
  const std::string utf8 = "\xE7\x81\xAF\xE5\x85\x89 RGB";  // 灯光 RGB
  const std::wstring wide = Utf8ToWide(utf8);
  EXPECT_EQ(wide, std::wstring(L"\u706F\u5149 RGB"));
  EXPECT_EQ(WideToUtf8(wide), utf8);
}

TEST(Text, GbkRoundTripOfChineseText) {
  const std::wstring wide = L"\u952E\u76D8\u5B8F";  // 键盘宏
  const std::string gbk = WideToGbk(wide);
  EXPECT_EQ(gbk, std::string("\xBC\xFC\xC5\xCC\xBA\xEA"));
  EXPECT_EQ(GbkToWide(gbk), wide);
}

TEST(Text, BadInputIsReplacedNotDropped) {
  EXPECT_EQ(Utf8ToWide(std::string("a\xFF" "b")), std::wstring(L"a\uFFFDb"));
  EXPECT_EQ(WideToGbk(L"a\U0001F600b"), std::string("a?b"));
  EXPECT_TRUE(Utf8ToWide("").empty());
}

// Plain 7-bit text takes a shortcut past the converter; it must give what the converter gives,
// and one character past 7 bits must still go through it.
TEST(Text, SevenBitTextAndTextJustPastItConvertAlike) {
  struct Case {
    const char* what;
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"letters and signs", "XML/CustomControlXML/LightControl.xml", L"XML/CustomControlXML/LightControl.xml"},
      {"control characters", std::string("a\tb\x01\x7F", 5), std::wstring(L"a\tb\x01\x7F", 5)},
      {"an embedded nul", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
      {"one byte past 7 bits", "a\xC2\x80z", L"a\u0080z"},
      {"last character is wide", "abc\xE2\x82\xAC", L"abc\u20AC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide);
    EXPECT_EQ(WideToUtf8(c.wide), c.utf8);
  }
  // Units that are not characters are replaced, never cut to 7 bits.
  EXPECT_EQ(Utf8ToWide(std::string("ab\x80")), std::wstring(L"ab\uFFFD"));
  EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(-1)) + L"a"), std::string("\xEF\xBF\xBD" "a"));
}
