// The DPI typed into the mirrored DPI edits: read with bounds, then held to the range.
#include <gtest/gtest.h>

#include "app/DpiText.h"

namespace {

TEST(MirroredDpiText, ParsedWithBoundsThenHeldToRange) {
  struct Case {
    const wchar_t* text;
    int dpi;
  };
  const Case cases[] = {
      {L"100", 200},   {L"7000", 6500},  {L"1600", 1600}, {L"", 200},  {L"abc", 200},
      {L"  800x", 800}, {L"-5", 200},    {L"99999999999999999999", 6500}, {L"6500", 6500}, {L"200", 200},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMirroredDpi(c.text), c.dpi) << std::wstring(c.text).size();
}

}  // namespace
