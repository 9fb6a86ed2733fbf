#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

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

namespace {

// What the system converter makes of UTF-8, a unit it cannot take replaced and skipped.
std::wstring ConverterUtf8ToWide(const std::string& utf8) {
  iconv_t cd = iconv_open("WCHAR_T", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::wstring out;
  std::vector<wchar_t> buffer(utf8.size() + 4);
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char* to = reinterpret_cast<char*>(buffer.data());
    size_t toLeft = buffer.size() * sizeof(wchar_t);
    const size_t rc = iconv(cd, &in, &inLeft, &to, &toLeft);
    out.append(buffer.data(), buffer.size() - toLeft / sizeof(wchar_t));
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    out.push_back(L'\uFFFD');
    ++in;
    --inLeft;
  }
  iconv_close(cd);
  return out;
}

std::string EncodeUtf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace

// Wide text decoded without the converter must be what the converter gives: for every character
// past 7 bits, and for sequences that are cut, too long, out of range or surrogates.
TEST(Text, Utf8DecodesAsTheConverterDecodes) {
  for (char32_t first = 0x80; first <= 0x10FFFF; first += 48) {
    std::string utf8 = "k";
    for (char32_t cp = first; cp < first + 48 && cp <= 0x10FFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      utf8 += EncodeUtf8(cp);
    }
    ASSERT_EQ(Utf8ToWide(utf8), ConverterUtf8ToWide(utf8)) << "from U+" << std::hex << static_cast<unsigned>(first);
  }
  const std::string odd[] = {
      "\xC0\x80",          "\xC1\xBF",          "\xE0\x80\x80",     "\xE0\x9F\xBF",   "\xED\xA0\x80",
      "\xED\xBF\xBF",     "\xF0\x80\x80\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80",
      "\xE4\xB8",         "\xE4",             "\xF0\x9F\x98",     "\x80\x80",         "\xE4\xB8\x41",
      "\xEF\xBB\xBF\x41", "\xEF\xBF\xBE",     "\xEF\xB7\x90",     "a\xE4\xB8\xADb\xFF",
  };
  for (const std::string& bytes : odd) {
    const std::string utf8 = "\xE4\xB8\xAD" + bytes + "\xE6\x96\x87";  // 中 ... 文
    EXPECT_EQ(Utf8ToWide(utf8), ConverterUtf8ToWide(utf8)) << testing::PrintToString(bytes);
  }
}
