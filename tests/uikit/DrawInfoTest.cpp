// Image descriptions: a plain file name or blank-separated key='value' pairs.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

// One row holds a text and the fields expected from it. Empty braces mean an empty rectangle, and
// a fade of 255 is what a description without a fade gives.
struct DrawInfoCase {
  const wchar_t* text;
  const wchar_t* name;
  RECT source;
  RECT corner;
  RECT dest;
  DWORD mask;
  BYTE fade;
  bool xtiled;
  bool hole;
};

TEST(DrawInfoTest, ParsesPlainNamesAndPairs) {
  // A fade of 999 does not fit into a BYTE. The expected 255 shows that it is limited, as plain
  // cutting to eight bits would leave 231.
  const DrawInfoCase cases[] = {
      {L"power/power.png", L"power/power.png", {}, {}, {}, 0, 255, false, false},
      {L"file='power/power.png'", L"power/power.png", {}, {}, {}, 0, 255, false, false},
      {L"file='a.png' source='0,0,20,20' corner='2,3,4,5' dest='1,1,9,9'", L"a.png", {0, 0, 20, 20}, {2, 3, 4, 5},
       {1, 1, 9, 9}, 0, 255, false, false},
      {L"res='b.png' mask='#FFFF00FF' fade='128' xtiled='true' hole='true'", L"b.png", {}, {}, {}, 0xFFFF00FF, 128, true, true},
      {L"file='c.png' fade='999'", L"c.png", {}, {}, {}, 0, 255, false, false},
      // A pair glued to the next one ends the description there.
      {L"file='d.png'source='1,1,2,2'", L"d.png", {}, {}, {}, 0, 255, false, false},
      {L"file='e.png' source='1,2,3,4'corner='1,1,1,1'", L"e.png", {1, 2, 3, 4}, {}, {}, 0, 255, false, false},
      // Without file or res the whole text names the picture.
      {L"source='1,2,3,4'", L"source='1,2,3,4'", {1, 2, 3, 4}, {}, {}, 0, 255, false, false},
      // An unclosed quote ends parsing.
      {L"file='f.png' source='1,2", L"f.png", {}, {}, {}, 0, 255, false, false},
  };
  for (const DrawInfoCase& c : cases) {
    // A new object for each row, so a field that no pair sets is compared with its default and not
    // with the row before.
    TDrawInfo info;
    info.Parse(c.text);
    const std::string what = uitest::Wide2Utf8(c.text);
    EXPECT_EQ(info.sImageName, CDuiString(c.name)) << what;
    EXPECT_TRUE(EqualRect(info.rcSource, c.source)) << what;
    EXPECT_TRUE(EqualRect(info.rcCorner, c.corner)) << what;
    EXPECT_TRUE(EqualRect(info.rcDest, c.dest)) << what;
    EXPECT_EQ(info.dwMask, c.mask) << what;
    EXPECT_EQ(info.uFade, c.fade) << what;
    EXPECT_EQ(info.bTiledX, c.xtiled) << what;
    EXPECT_EQ(info.bHole, c.hole) << what;
  }
}

TEST(DrawInfoTest, AModifierAddsPairsToADescription) {
  TDrawInfo info;
  // The blank at the end of the first text keeps its pair apart from the modifier's, as pairs are
  // separated by blanks.
  info.Parse(L"file='hand.png' ", L"source='5,6,7,8'");
  EXPECT_EQ(info.sImageName, CDuiString(L"hand.png"));
  EXPECT_TRUE(EqualRect(info.rcSource, RECT{5, 6, 7, 8}));
}

// The plain name is not a pair, yet it can be combined with a modifier: the first text remains the
// picture's name and the modifier alone is read as pairs.
TEST(DrawInfoTest, AModifierAddsPairsToAPlainFileName) {
  TDrawInfo info;
  info.Parse(L"Control/thumb.png", L"dest='1,2,17,18'");
  EXPECT_EQ(info.sImageName, CDuiString(L"Control/thumb.png"));
  EXPECT_TRUE(EqualRect(info.rcDest, RECT{1, 2, 17, 18}));
  // Parsing into the same object again must not keep the rectangle of the call before.
  info.Parse(L"Control/thumb.png", L"");
  EXPECT_EQ(info.sImageName, CDuiString(L"Control/thumb.png"));
  EXPECT_TRUE(IsRectEmpty(info.rcDest));
}

}  // namespace
