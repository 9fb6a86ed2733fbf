// Painting: image descriptions (source, corner, dest, fade, mask), tinted images, text
// placement, fonts at 144 DPI, and repainting only what changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "uikit/UISlider.h"
#include "uikit/UIWindowControls.h"

using namespace DuiLib;

namespace {

// Paints skins into a headless host and reads pixels back, using pictures each test draws for
// itself so that every expected colour is known. Helpers compare colours within a tolerance and
// find the columns a colour covers, which serves for text as well as for slider thumbs. Other
// tests watch the work behind the picture: how many images are held, whether kept text layouts
// answer correctly, how often the text context is updated, and which rectangles a change repaints.
// Colours are written as alpha, red, green, blue, and the nine zone colours all differ, so a
// swapped or shifted zone is noticed.
constexpr DWORD kZone[3][3] = {
    {0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
    {0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF},
    {0xFF800000, 0xFF008000, 0xFF000080},
};
// Fills the part of the picture outside the source rectangle. It is unlike any zone colour, so
// finding it on screen means the source was not respected.
constexpr DWORD kUnused = 0xFF123456;

// For a 12-pixel side: 0..2 is the first corner, 3..8 the middle, 9..11 the last corner.
int ZoneOf(int v) { return v < 3 ? 0 : (v < 9 ? 1 : 2); }

// 24 x 12: the left half is never to be shown, the right half holds nine zones with 3-pixel
// corners.
void WriteNine(const uitest::ScratchSkin& skin) {
  skin.WritePng("nine.png", 24, 12, [](int x, int y) {
    if (x < 12) return kUnused;
    // The zones start at x = 12, so the column is shifted back before it is sorted into one.
    return kZone[ZoneOf(y)][ZoneOf(x - 12)];
  });
}

bool Near(DWORD a, DWORD b, int tolerance) {
  // Each of the four channels, alpha included, has to be within the tolerance on its own. They are
  // compared as signed ints because an unsigned difference would wrap around when b is the larger.
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

std::string Hex(DWORD v) {
  char buf[16];
  // Eight digits and the closing zero fit well within the 16 bytes.
  std::snprintf(buf, sizeof(buf), "%08X", v);
  return buf;
}

struct PixelCase {
  int x;
  int y;
  DWORD colour;
};

TEST(PaintTest, SourceAndCornerPaintTheRightPixels) {
  uitest::ScratchSkin skin("paint-nine");
  WriteNine(skin);
  CHeadlessHost host;
  // The corners stay 3 pixels wide while the 6 by 6 middle is stretched to 54 by 24. So (12,12) is
  // the last pixel of the top left corner and (14,14) already belongs to the middle.
  ASSERT_NE(host.Load(L"<Window><VerticalLayout bkcolor='#FFFFFFFF' inset='10,10,10,10'>"
                      L"<Control name='img' height='30' width='60' "
                      L"bkimage=\"file='nine.png' source='12,0,24,12' corner='3,3,3,3'\"/>"
                      L"</VerticalLayout></Window>",
                      nullptr, 100, 60),
            nullptr);
  // The control spans 10..70 x 10..40.
  const PixelCase cases[] = {
      {10, 10, kZone[0][0]}, {12, 12, kZone[0][0]}, {40, 10, kZone[0][1]}, {69, 10, kZone[0][2]},
      {10, 25, kZone[1][0]}, {40, 25, kZone[1][1]}, {69, 25, kZone[1][2]}, {10, 39, kZone[2][0]},
      {40, 39, kZone[2][1]}, {69, 39, kZone[2][2]}, {14, 14, kZone[1][1]},
      {5, 5, 0xFFFFFFFF},  // outside the control: the parent's background
  };
  for (const PixelCase& c : cases) {
    const DWORD got = host.Driver().GetPixel(c.x, c.y);
    // Prints both colours, since a wrong zone can be recognized by its value.
    EXPECT_TRUE(Near(got, c.colour, 2)) << c.x << "," << c.y << " is " << Hex(got) << ", expected " << Hex(c.colour);
  }
  // Nothing of the part outside the source is shown.
  for (int y = 10; y < 40; ++y) {
    // Stops at the first hit, as a wrong source would otherwise report hundreds of pixels. The
    // wider tolerance also catches the unused colour when scaling has slightly blended it.
    for (int x = 10; x < 70; ++x) ASSERT_FALSE(Near(host.Driver().GetPixel(x, y), kUnused, 8)) << x << "," << y;
  }
  EXPECT_EQ(host.Manager().GetImageCount(), 1);
}

TEST(PaintTest, DestFadeAndMask) {
  uitest::ScratchSkin skin("paint-dest");
  // Black on the left, red on the right. The source 2,0,4,4 picks just the red half; the mask case
  // shows the whole picture.
  skin.WritePng("solid.png", 4, 4, [](int x, int) { return x < 2 ? 0xFF000000u : 0xFFFF0000u; });
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><HorizontalLayout bkcolor='#FFFFFFFF'>"
                      L"<Control name='dest' width='40' bkimage=\"file='solid.png' source='2,0,4,4' dest='10,10,20,20'\"/>"
                      L"<Control name='fade' width='40' bkimage=\"file='solid.png' source='2,0,4,4' fade='128'\"/>"
                      L"<Control name='mask' width='40' bkimage=\"file='solid.png' mask='#FF000000'\"/>"
                      L"</HorizontalLayout></Window>",
                      nullptr, 120, 40),
            nullptr);
  // The controls are 40 wide, starting at 0, 40 and 80. Fade 128 over white leaves 255 - 128 =
  // 127, or 7F, in green and blue, while red stays at FF. In the masked control, x = 82 falls in
  // the black half and shows the white behind it, and x = 118 falls in the red half.
  const PixelCase cases[] = {
      {15, 15, 0xFFFF0000}, {5, 5, 0xFFFFFFFF}, {25, 25, 0xFFFFFFFF},  // dest: only 10..20
      {60, 20, 0xFFFF7F7F},                                            // fade: half red over white
      {82, 20, 0xFFFFFFFF}, {118, 20, 0xFFFF0000},                     // mask: black became clear
  };
  for (const PixelCase& c : cases) {
    const DWORD got = host.Driver().GetPixel(c.x, c.y);
    EXPECT_TRUE(Near(got, c.colour, 3)) << c.x << "," << c.y << " is " << Hex(got) << ", expected " << Hex(c.colour);
  }
}

TEST(PaintTest, MissingPicturesDrawNothingAndAreTriedOnce) {
  uitest::ScratchSkin skin("paint-missing");
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><VerticalLayout bkcolor='#FF00FF00'><Button name='b' normalimage='nope.png'/></VerticalLayout></Window>",
                      nullptr, 20, 20),
            nullptr);
  // Zero tolerance: the layout's own background must show through unchanged.
  EXPECT_TRUE(Near(host.Driver().GetPixel(10, 10), 0xFF00FF00, 0));
  EXPECT_EQ(host.Manager().GetImage(L"nope.png"), nullptr);
  // The failed lookups, from painting and from the call above, leave nothing in the count of
  // images.
  EXPECT_EQ(host.Manager().GetImageCount(), 0);
}

class CLitUI : public CControlUI {
 public:
  // The tint colour has a zero alpha byte; how strongly it is drawn comes from the level.
  void PaintStatusImage(HDC hDC) override { DrawTintedImage(hDC, L"dot.png", 0x0000FF00, level); }
  // A plain member: changing it repaints nothing by itself.
  int level = 255;
};

TEST(PaintTest, TintedImagesUseTheShapeWithTheColourAndLevel) {
  uitest::ScratchSkin skin("paint-tint");
  // A dot: opaque grey in the middle, clear around it.
  skin.WritePng("dot.png", 10, 10, [](int x, int y) { return (x >= 3 && x < 7 && y >= 3 && y < 7) ? 0xFF808080u : 0u; });
  struct Factory : IDialogBuilderCallback {
    CControlUI* CreateControl(LPCTSTR tag) override {
      // Other tags are left to the builder's own controls.
      if (wcscmp(tag, L"Lit") != 0) return nullptr;
      lit = new CLitUI;
      return lit;
    }
    CLitUI* lit = nullptr;
  } factory;
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><VerticalLayout bkcolor='#FFFFFFFF'><Lit height='10' width='10'/></VerticalLayout></Window>",
                      &factory, 10, 10),
            nullptr);
  ASSERT_NE(factory.lit, nullptr);
  // (5,5) is inside the dot, which covers 3..6 both ways. The grey of the picture must not show,
  // just the tint at full strength.
  EXPECT_TRUE(Near(host.Driver().GetPixel(5, 5), 0xFF00FF00, 1)) << Hex(host.Driver().GetPixel(5, 5));
  EXPECT_TRUE(Near(host.Driver().GetPixel(1, 1), 0xFFFFFFFF, 0));
  factory.lit->level = 128;
  // Needed because setting the level doesn't mark the control as changed; the next pixel would
  // otherwise come from the old picture.
  factory.lit->Invalidate();
  // Level 128 over white leaves 127 (7F) in red and blue, and green stays at FF.
  EXPECT_TRUE(Near(host.Driver().GetPixel(5, 5), 0xFF7FFF7F, 3)) << Hex(host.Driver().GetPixel(5, 5));
}

// The columns that hold text-coloured pixels, as a range.
std::pair<int, int> InkColumns(CUITestDriver& driver, const RECT& rc, DWORD ink) {
  // -1 means no column found yet, and both values stay -1 when the rectangle holds none of the
  // colour.
  int first = -1;
  int last = -1;
  for (int x = rc.left; x < rc.right; ++x) {
    for (int y = rc.top; y < rc.bottom; ++y) {
      // The wide tolerance takes in the darker pixels of smoothed glyph edges but leaves out the
      // faint ones.
      if (Near(driver.GetPixel(x, y), ink, 60)) {
        if (first < 0) first = x;
        last = x;
        // One hit is enough for a column, so the rest of its pixels are skipped.
        break;
      }
    }
  }
  return {first, last};
}

TEST(PaintTest, TextIsPlacedByItsAlignment) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><Font name='DejaVu Sans' size='14' default='true'/>"
                      L"<VerticalLayout bkcolor='#FFFFFFFF'>"
                      L"<Label name='left' text='Wide text' height='30' textcolor='#FF000000' align='left'/>"
                      L"<Label name='center' text='Wide text' height='30' textcolor='#FF000000' align='center'/>"
                      L"<Label name='right' text='Wide text' height='30' textcolor='#FF000000' align='right' textpadding='0,0,10,0'/>"
                      L"<Label name='cut' text='A text far too long for its label' width='80' height='30' endellipsis='true' "
                      L"textcolor='#FF000000'/></VerticalLayout></Window>",
                      nullptr, 300, 120),
            nullptr);
  const auto left = InkColumns(host.Driver(), host.Manager().FindControl(L"left")->GetPos(), 0xFF000000);
  const auto center = InkColumns(host.Driver(), host.Manager().FindControl(L"center")->GetPos(), 0xFF000000);
  const auto right = InkColumns(host.Driver(), host.Manager().FindControl(L"right")->GetPos(), 0xFF000000);
  // Makes sure there is ink at all, since -1 would pass the check that follows.
  ASSERT_GE(left.first, 0);
  EXPECT_LT(left.first, 5);
  // The label is 300 wide, so the middle of the ink should be near 150. The slack covers the space
  // around the glyphs and rounding.
  EXPECT_NEAR((center.first + center.second) / 2, 150, 6);
  EXPECT_GT(right.second, 280);
  // The right padding of 10 ends the text area at 290, so the last ink column lies just before
  // that.
  EXPECT_LT(right.second, 291);
  const int width = left.second - left.first;
  // The same text must be equally wide wherever it is placed; a difference would mean it was cut
  // or stretched.
  EXPECT_NEAR(center.second - center.first, width, 2);
  const auto cut = InkColumns(host.Driver(), host.Manager().FindControl(L"cut")->GetPos(), 0xFF000000);
  // This label starts at x = 0 and is 80 wide, so ink at 80 or beyond would have left it.
  EXPECT_LT(cut.second, 80);
}

TEST(PaintTest, FontsGrowByOneAndAHalfAt144Dpi) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><Font id='1' name='DejaVu Sans' size='20'/><VerticalLayout/></Window>", nullptr, 100, 100), nullptr);
  const SIZE at96 = CRenderEngine::GetTextSize(&host.Manager(), L"Mixed Hg", 1, DT_SINGLELINE);
  host.Manager().SetDPI(144);
  const SIZE at144 = CRenderEngine::GetTextSize(&host.Manager(), L"Mixed Hg", 1, DT_SINGLELINE);
  ASSERT_GT(at96.cy, 0);
  // The ratio is not exactly 1.5 because glyph sizes and advances are rounded to pixels, hence the
  // tolerance.
  EXPECT_NEAR(static_cast<double>(at144.cy) / at96.cy, 1.5, 0.12);
  EXPECT_NEAR(static_cast<double>(at144.cx) / at96.cx, 1.5, 0.12);
}

// Texts are laid out once and kept: each text, font and box still gets its own answer, the same
// every time, also after many other texts pushed the first ones out.
TEST(PaintTest, KeptTextLayoutsAnswerForTheirOwnTextFontAndBox) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><Font id='1' name='DejaVu Sans' size='12'/><Font id='2' name='DejaVu Sans' size='24' "
                      L"bold='true'/><VerticalLayout/></Window>",
                      nullptr, 100, 100),
            nullptr);
  struct Case {
    const wchar_t* text;
    int font;
    UINT style;
    int width;
  };
  // Neighbouring cases differ in one thing at a time, be it text, font, width or style, so an
  // answer kept under too coarse a key would come back for the wrong case.
  const Case cases[] = {
      {L"Short", 1, DT_SINGLELINE, 200},
      {L"A much longer text", 1, DT_SINGLELINE, 200},
      {L"Short", 2, DT_SINGLELINE, 200},
      {L"one two three four five", 1, DT_WORDBREAK, 60},
      {L"one two three four five", 1, DT_WORDBREAK, 200},
      {L"one two three four five", 1, DT_SINGLELINE | DT_END_ELLIPSIS, 60},
  };
  const auto measure = [&host](const Case& c) {
    RECT rc{0, 0, c.width, 400};
    // With DT_CALCRECT the call writes the needed size into rc and draws nothing, which is why no
    // drawing context is passed.
    CRenderEngine::DrawText(nullptr, &host.Manager(), rc, c.text, 0, c.font, c.style | DT_CALCRECT);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
  };
  std::vector<SIZE> first;
  for (const Case& c : cases) first.push_back(measure(c));
  EXPECT_LT(first[0].cx, first[1].cx) << "a longer text is wider";
  EXPECT_GT(first[2].cy, first[0].cy) << "a bigger font is taller";
  EXPECT_GT(first[3].cy, first[4].cy) << "a narrow box breaks the text into more lines";
  EXPECT_LE(first[5].cx, 60) << "an ellipsized text stays in its box";
  for (int round = 0; round < 2; ++round) {
    // Goes from the last case to the first, so each is asked for after different neighbours than
    // the first time. The decrement sits in the condition because an unsigned index can't drop
    // below zero to end the loop.
    for (std::size_t i = std::size(cases); i-- > 0;) {
      const SIZE again = measure(cases[i]);
      EXPECT_EQ(again.cx, first[i].cx) << "case " << i << ", round " << round;
      EXPECT_EQ(again.cy, first[i].cy) << "case " << i << ", round " << round;
    }
    // Enough other texts to push every kept one out.
    for (int n = 0; n < 5000; ++n) CRenderEngine::GetTextSize(&host.Manager(), std::to_wstring(n).c_str(), 1, DT_SINGLELINE);
  }
}

// Pango takes every update of its context for a change and lays all kept texts out again, so
// the context is updated only when the cairo context differs in what it takes from it.
TEST(PaintTest, RepaintedTextKeepsItsLayoutsUntilTheTransformChanges) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><VerticalLayout bkcolor='#FF000000'><Label name='a' text='first text' height='30' "
                      L"textcolor='#FFFFFFFF'/><Button name='b' text='second' height='30' textcolor='#FFFFFFFF'/>"
                      L"<Control/></VerticalLayout></Window>",
                      nullptr, 200, 100),
            nullptr);
  auto pixels = [&host] {
    std::vector<DWORD> out;
    // Covers the two rows with text, 30 pixels each; the empty control below adds nothing.
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 200; ++x) out.push_back(host.Driver().GetPixel(x, y));
    }
    return out;
  };
  // Has to come before the counter is read, so that the updates of the first painting are not
  // counted against the loop.
  const std::vector<DWORD> first = pixels();
  const unsigned long long updates = CRenderEngine::TextContextUpdates();
  for (int i = 0; i < 3; ++i) {
    host.Manager().Invalidate();
    host.Driver().Paint();
    // Measuring goes to a context of its own, with the same options.
    EXPECT_GT(CRenderEngine::GetTextSize(&host.Manager(), L"measured", -1, DT_SINGLELINE).cx, 0);
  }
  EXPECT_EQ(CRenderEngine::TextContextUpdates(), updates) << "same surface, same transform: no update";
  // The kept layouts must also give the same picture, pixel for pixel.
  EXPECT_EQ(pixels(), first);

  // A scaled context is a change, and so is the way back.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 40);
  cairo_t* cr = cairo_create(surface);
  // The box of 50 by 20 units fills the 100 by 40 surface at this scale.
  cairo_scale(cr, 2, 2);
  RECT rc{0, 0, 50, 20};
  CRenderEngine::DrawText(cr, &host.Manager(), rc, L"first text", 0xFFFFFFFF, -1, DT_SINGLELINE);
  // One update for the scaled context. Painting the window afterwards brings the old transform
  // back and costs the second one.
  EXPECT_EQ(CRenderEngine::TextContextUpdates(), updates + 1);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  host.Manager().Invalidate();
  host.Driver().Paint();
  EXPECT_EQ(CRenderEngine::TextContextUpdates(), updates + 2);
  EXPECT_EQ(pixels(), first);
}

struct DirtyCase {
  const char* title;
  // A plain function pointer, so the lambdas in the table can't capture and get what they need
  // from the manager.
  void (*change)(CPaintManagerUI&);
  const wchar_t* expectName;  // the control whose rectangle is repainted
};

TEST(PaintTest, AChangeRepaintsOnlyWhatItTouches) {
  // Text, colour and selection leave the control's size alone, so just its own rectangle is
  // repainted. Making b2 narrower moves b3 and o1 as well, so there the whole row is expected.
  const DirtyCase cases[] = {
      {"text", [](CPaintManagerUI& pm) { pm.FindControl(L"b2")->SetText(L"new"); }, L"b2"},
      {"colour", [](CPaintManagerUI& pm) { pm.FindControl(L"b3")->SetBkColor(0xFF00FF00); }, L"b3"},
      {"selection", [](CPaintManagerUI& pm) { static_cast<COptionUI*>(pm.FindControl(L"o1"))->Selected(true, false); }, L"o1"},
      {"size", [](CPaintManagerUI& pm) { pm.FindControl(L"b2")->SetFixedWidth(50); }, L"row"},
  };
  for (const DirtyCase& c : cases) {
    CHeadlessHost host;
    ASSERT_NE(host.Load(L"<Window><VerticalLayout><HorizontalLayout name='row' height='40'>"
                        L"<Button name='b1' width='60'/><Button name='b2' width='60'/><Button name='b3' width='60'/>"
                        L"<Option name='o1' width='60'/></HorizontalLayout><Control/></VerticalLayout></Window>",
                        nullptr, 400, 300),
              nullptr);
    // Nothing may be waiting for a repaint before the change; otherwise its rectangles would mix
    // with the ones under test.
    EXPECT_TRUE(host.Driver().Paint().empty()) << c.title;
    c.change(host.Manager());
    const std::vector<RECT> painted = host.Driver().Paint();
    ASSERT_EQ(painted.size(), 1u) << c.title;
    EXPECT_TRUE(EqualRect(painted[0], host.Manager().FindControl(c.expectName)->GetPos())) << c.title;
    // What was handed to the backend for display has to match what was painted.
    EXPECT_TRUE(EqualRect(host.Backend().GetLastPresented()[0], painted[0])) << c.title;
  }
}

}  // namespace

namespace {

TEST(LabelAttributeTest, AlignAndLineAttributesSetTheTextStyle) {
  // DT_LEFT and DT_TOP are zero, so "left" adds no bit and "right top" is seen just by the missing
  // DT_VCENTER. Wrapping replaces DT_SINGLELINE with DT_WORDBREAK, and the ellipsis is added to
  // the styles already there.
  const struct {
    const wchar_t* name;
    const wchar_t* value;
    UINT style;
  } cases[] = {
      {L"align", L"left", DT_VCENTER | DT_SINGLELINE},
      {L"align", L"center", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {L"align", L"right", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
      {L"align", L"right top", DT_RIGHT | DT_SINGLELINE},
      {L"align", L"center bottom", DT_CENTER | DT_BOTTOM | DT_SINGLELINE},
      {L"align", L"wrap", DT_VCENTER | DT_WORDBREAK},
      {L"valign", L"bottom", DT_BOTTOM | DT_SINGLELINE},
      {L"endellipsis", L"true", DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS},
      {L"multiline", L"true", DT_VCENTER | DT_WORDBREAK},
  };
  for (const auto& c : cases) {
    // A new label for each case, so every attribute starts from the default style and not from the
    // one before.
    CLabelUI label;
    label.SetAttribute(c.name, c.value);
    EXPECT_EQ(label.GetTextStyle(), c.style) << uitest::Wide2Utf8(c.name) << "=" << uitest::Wide2Utf8(c.value);
  }
}

}  // namespace

namespace {

// The thumb sits where its value puts it and the bar's fill ends under it, at 96 DPI and at
// 144 DPI, where the slider and its thumb are one and a half times as large.
TEST(PaintTest, SliderThumbAndFillFollowTheValueAtEveryDpi) {
  RegisterWindowControls();
  uitest::ScratchSkin skin("paint-slider");
  constexpr DWORD kThumb = 0xFFFF0000;
  constexpr DWORD kFill = 0xFF00FF00;
  skin.WritePng("thumb.png", 16, 16, [](int, int) { return kThumb; });
  skin.WritePng("fill.png", 8, 8, [](int, int) { return kFill; });
  struct Case {
    int min;
    int max;
    int value;
  };
  // The cases cover a value in the middle, a range that doesn't start near zero, and both ends of
  // a range.
  const Case cases[] = {{1, 20, 10}, {200, 900, 500}, {1, 20, 20}, {1, 20, 1}};
  for (const int dpi : {96, 144}) {
    for (const Case& c : cases) {
      // Adds the DPI and value to any failure below, which the compared numbers alone would not
      // tell.
      SCOPED_TRACE(std::to_string(dpi) + " dpi, value " + std::to_string(c.value));
      CHeadlessHost host;
      const std::wstring xml = L"<Window><VerticalLayout bkcolor='#FFFFFFFF' inset='8,8,8,8'><Slider name='s' width='160' "
                               L"height='16' min='" + std::to_wstring(c.min) + L"' max='" + std::to_wstring(c.max) +
                               L"' value='" + std::to_wstring(c.value) +
                               L"' foreimage='fill.png' thumbimage='thumb.png' thumbsize='16,16' /></VerticalLayout></Window>";
      ASSERT_NE(host.Load(xml.c_str(), nullptr, 400, 80), nullptr);
      host.Manager().SetDPI(dpi);
      host.Driver().Paint();
      auto* slider = static_cast<CSliderUI*>(host.Manager().FindControl(L"s"));
      ASSERT_NE(slider, nullptr);
      const RECT item = slider->GetPos();
      const int width = item.right - item.left;
      // 16 pixels at 96 DPI, 24 at 144.
      const int thumb = 16 * dpi / 96;
      ASSERT_EQ(width, 160 * dpi / 96);
      // The cast keeps the division from being done in integers, which would give 0 for every
      // value below the maximum.
      const double part = static_cast<double>(c.value - c.min) / (c.max - c.min);
      // The thumb's left edge travels over the width less one thumb. For 1..20 at 10 and 96 DPI,
      // 9/19 of 160 - 16 = 144 is 68, so with the bar starting at 8 the thumb begins at 76. At 144
      // DPI, 9/19 of 216 is 102, and 12 + 102 gives 114.
      const int left = item.left + static_cast<int>((width - thumb) * part);
      // Looks two thumbs past the right end, so a thumb drawn too far right is measured in full
      // and not cut off by the search area.
      const RECT wide{item.left, item.top, item.right + thumb * 2, item.bottom};
      const auto red = InkColumns(host.Driver(), wide, kThumb);
      EXPECT_NEAR(red.first, left, 1);
      EXPECT_NEAR(red.second, left + thumb - 1, 1);
      const auto green = InkColumns(host.Driver(), wide, kFill);
      if (c.value > c.min) {
        EXPECT_NEAR(green.first, item.left, 1);
        // The thumb covers the end of the fill, so green may reach it but must not come out on its
        // far side.
        EXPECT_LE(green.second, left + thumb) << "the fill ends under the thumb";
      } else {
        EXPECT_EQ(green.first, -1) << "nothing is filled at the minimum";
      }
    }
  }
}

}  // namespace
