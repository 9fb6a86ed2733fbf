// CDuiString: comparison with and without case, searching, cutting, replacing and formatting.
#include <gtest/gtest.h>

#include "uikit/UIString.h"

namespace {

TEST(DuiStringTest, CompareWithAndWithoutCase) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    bool same;
    bool sameNoCase;
  } cases[] = {
      {L"closebtn", L"closebtn", true, true},
      {L"CloseBtn", L"closebtn", false, true},
      {L"profile_fun_spread_btn", L"Profile_fun_spread_btn", false, true},
      {L"key_12", L"key_1", false, false},
      {L"", L"", true, true},
  };
  for (const auto& c : cases) {
    const CDuiString s(c.a);
    // The message gives the code of the first character, which is 99 for closebtn.
    EXPECT_EQ(s.Compare(c.b) == 0, c.same) << static_cast<int>(c.a[0]);
    EXPECT_EQ(s.CompareNoCase(c.b) == 0, c.sameNoCase) << static_cast<int>(c.a[0]);
  }
  // A null pointer sorts before a text with characters in it and is not read through.
  EXPECT_EQ(CDuiString(L"x").Compare(nullptr) > 0, true);
}

// Names are matched and ordered as wcscasecmp does it: the quick ASCII fold must agree with it,
// also at the edges of the letter ranges, on prefixes and past the first non-ASCII character.
TEST(DuiStringTest, CaseFoldingComparisonsAgreeWithWcscasecmp) {
  // The characters @ and [ stand just outside A to Z, and their partners ` and { just outside a to
  // z. Each pair is 32 apart, exactly like a letter and its capital, so a fold that merely flips
  // that bit would wrongly call them equal.
  const struct {
    const wchar_t* a;
    const wchar_t* b;
  } cases[] = {
      {L"bkimage", L"BkImage"},   {L"pos", L"POS"},         {L"text", L"textcolor"},
      {L"textcolor", L"text"},    {L"", L""},                {L"", L"a"},
      {L"@", L"`"},               {L"[", L"{"},              {L"Z", L"z"},
      {L"A", L"a"},               {L"_name", L"_NAME"},      {L"key_1", L"key_2"},
      {L"\u00C4pfel", L"\u00E4pfel"}, {L"a\u00C9b", L"A\u00E9B"}, {L"a\u00C9b", L"A\u00E9C"},
      {L"\u00E9", L"e"},          {L"x\u4E2D", L"X\u4E2D"},  {L"\u4E2D", L""},
  };
  // Only the sign of a comparison carries meaning, so results are reduced to -1, 0 or 1 first; 5
  // and 32 both become 1.
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const auto& c : cases) {
    // Each pair is tried both ways round. The expected value is computed and not written down,
    // because wcscasecmp follows the current locale.
    EXPECT_EQ(EqualsNoCase(c.a, c.b), wcscasecmp(c.a, c.b) == 0) << static_cast<int>(c.a[0]);
    EXPECT_EQ(EqualsNoCase(c.b, c.a), wcscasecmp(c.b, c.a) == 0) << static_cast<int>(c.b[0]);
    EXPECT_EQ(sign(CompareTextNoCase(c.a, c.b)), sign(wcscasecmp(c.a, c.b))) << static_cast<int>(c.a[0]);
    EXPECT_EQ(sign(CDuiString(c.b).CompareNoCase(c.a)), sign(wcscasecmp(c.b, c.a))) << static_cast<int>(c.b[0]);
  }
  EXPECT_TRUE(EqualsNoCase(L"HorizontalLayout", L"horizontallayout"));
  EXPECT_FALSE(EqualsNoCase(L"text", L"text "));
  // Null equals no name, on whichever side it stands.
  EXPECT_FALSE(EqualsNoCase(nullptr, L"pos"));
  EXPECT_FALSE(EqualsNoCase(L"pos", nullptr));
}

TEST(DuiStringTest, FindCutAndReplace) {
  // The underscores are at 3 and 10, slider fills 4 to 9, and the length is 12.
  const CDuiString s(L"DPI_slider_3");
  EXPECT_EQ(s.Find(L'_'), 3);
  EXPECT_EQ(s.Find(L'_', 4), 10);
  EXPECT_EQ(s.Find(L"slider"), 4);
  EXPECT_EQ(s.Find(L"zz"), -1);
  EXPECT_EQ(s.Find(L'_', 99), -1);
  EXPECT_EQ(s.ReverseFind(L'_'), 10);
  EXPECT_EQ(s.Left(4), CDuiString(L"DPI_"));
  EXPECT_EQ(s.Mid(11), CDuiString(L"3"));
  EXPECT_EQ(s.Mid(4, 6), CDuiString(L"slider"));
  EXPECT_EQ(s.Mid(50), CDuiString(L""));
  EXPECT_EQ(s.Right(1), CDuiString(L"3"));
  EXPECT_EQ(s.Left(-2), CDuiString(L""));
  CDuiString path(L"XML\\CustomControlXML\\DeviceProfile.xml");
  // Replace changes the string in place and returns how many places it changed.
  EXPECT_EQ(path.Replace(L"\\", L"/"), 2);
  EXPECT_EQ(path, CDuiString(L"XML/CustomControlXML/DeviceProfile.xml"));
  EXPECT_EQ(path.Replace(L"", L"x"), 0);
}

TEST(DuiStringTest, FormatEmptyAndLength) {
  CDuiString s;
  EXPECT_TRUE(s.IsEmpty());
  // The result is the length written: 4 + 1 + 2 + 1 + 2 + 1 + 3 = 14.
  EXPECT_EQ(s.Format(L"%d_%02d_%02d_%03d", 2026, 3, 7, 45), 14);
  EXPECT_EQ(s, CDuiString(L"2026_03_07_045"));
  EXPECT_EQ(s.GetLength(), 14);
  // The argument is wide text, which %ls states outright.
  s.Format(L"%ls:%d", L"\u8bbe\u7f6e", -5);
  EXPECT_EQ(s, CDuiString(L"\u8bbe\u7f6e:-5"));
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  // Index 3 lies past the end of the emptied string and yields the terminator.
  EXPECT_EQ(s.GetAt(3), L'\0');
}

}  // namespace
