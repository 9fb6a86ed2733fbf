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
