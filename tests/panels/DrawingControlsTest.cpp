// The controls that draw something of their own: the ring progress (its arc for each value and
// range, an empty range included), the sample bars and the chart's histogram shadow; saved as a
// picture for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ControlsTestSupport.h"

using namespace DuiLib;
using controlstest::Rgb;

namespace {

// These colours repeat the hex values written in the fixture's markup: the window's ground, a
// ring's bkcolor, a ring's forecolor and the charts' bkcolor. Change one here and the markup must
// change with it, or the pixel checks compare against a colour that is never painted.
constexpr DWORD kGround = 0xFF15171C;
constexpr DWORD kTrack = 0xFF3A3F4B;
constexpr DWORD kAccent = 0xFF00B4D8;
constexpr DWORD kRaised = 0xFF2A2E37;

// The sweep is the value's share of the range in whole degrees: 100 in 50..150 is 50 of 100, so
// 180. Values outside the range stop at its ends, 500 giving 360 and -5 giving 0.
TEST(CircleProgressTest, SweepsTheValuesShareOfItsRange) {
  struct Case {
    int min, max, value, degrees;
  };
  // The edge rows matter most: 7..7 and 0..0 have no width to divide by and must answer 0, and 1
  // of 1000 is 0.36 degrees, which is cut to 0.
  const Case cases[] = {
      {0, 100, 50, 180},    {0, 100, 0, 0},       {0, 100, 100, 360},  {0, 3, 1, 120},
      {50, 150, 100, 180},  {-100, 100, 0, 180},  {50, 150, 50, 0},    {0, 100, 500, 360},
      {0, 100, -5, 0},      {7, 7, 7, 0},         {0, 0, 0, 0},        {0, 1000, 1, 0},
  };
  for (const Case& c : cases) {
    CCircleProgressUI ring;
    ring.SetMinValue(c.min);
    ring.SetMaxValue(c.max);
    ring.SetValue(c.value);
    EXPECT_EQ(ring.GetSweepAngle(), c.degrees) << c.min << ".." << c.max << " at " << c.value;
  }
  CCircleProgressUI ring;
  EXPECT_STREQ(ring.GetClass(), L"CircleProgress");
  EXPECT_NE(ring.GetInterface(L"Progress"), nullptr) << "a progress bar underneath";
  EXPECT_EQ(ring.GetInterface(L"CircleProgress"), &ring);
}

// Lays out and paints one window afresh for each test, so a test may change the DPI or repaint
// without touching the others. The rows are 100, 300 and 100 pixels high, and several expected
// pixels are worked out from those heights.
class DrawingControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The picture is one solid colour, so however the chart stretches it, a pixel of the shadow is
    // kAccent. It has to exist before the window is painted; gone.png is never written, which is
    // what the chart named lost needs.
    m_skin.WritePng("shadow.png", 8, 8, [](int, int) { return kAccent; });
    const std::wstring ring = L"width='100' height='100' bkcolor='#FF3A3F4B' forecolor='#FF00B4D8' min='0' max='100'";
    const std::wstring xml =
        L"<Window><VerticalLayout bkcolor='#FF15171C' inset='16,16,16,16' childpadding='16'>"
        L"<HorizontalLayout height='100' childpadding='16'>"
        L"<CircleProgress name='ring0' " + ring + L" value='0'/>"
        L"<CircleProgress name='ring25' " + ring + L" value='25'/>"
        L"<CircleProgress name='ring50' " + ring + L" value='50'/>"
        L"<CircleProgress name='ring100' " + ring + L" value='100'/>"
        L"<CircleProgress name='ringoff' " + ring + L" value='50' enabled='false'/>"
        L"<CircleProgress name='ringempty' width='100' height='100' bkcolor='#FF3A3F4B' forecolor='#FF00B4D8' "
        L"min='40' max='40' value='40'/>"
        L"</HorizontalLayout>"
        L"<AudioRecord name='bars' height='300' width='600'/>"
        L"<HorizontalLayout height='100' childpadding='16'>"
        L"<ChartView name='hist' width='200' bkcolor='#FF2A2E37' view='histpgram' shadowimage='shadow.png' "
        L"shadowimageheight='10'/>"
        L"<ChartView name='histnotext' width='200' bkcolor='#FF2A2E37' view='histpgram' shadowimage='shadow.png' "
        L"shadowimageheight='10' showtext='false'/>"
        L"<ChartView name='pie' width='200' bkcolor='#FF2A2E37' shadowimage='shadow.png' shadowimageheight='10'/>"
        L"<ChartView name='lost' width='200' bkcolor='#FF2A2E37' view='histpgram' shadowimage='gone.png' "
        L"shadowimageheight='10'/>"
        L"</HorizontalLayout>"
        L"</VerticalLayout></Window>";
    // A fatal failure in SetUp keeps googletest from running the test body, so the bodies can use
    // the controls without checking the load again.
    ASSERT_NE(m_host.Load(xml.c_str(), &m_tags, 880, 564), nullptr);
    m_host.Driver().Paint();
  }
  // The control found is used without a null check, so the name must be one from the markup above.
  const RECT& Pos(const wchar_t* name) { return m_host.Manager().FindControl(name)->GetPos(); }
  // The colour at an angle (degrees, clockwise from the right) and distance from a ring's centre.
  DWORD RingPixel(const wchar_t* name, double degrees, double radius) {
    const RECT& rc = Pos(name);
    const double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
    // Screen rows grow downwards, so a positive sine moves down and the angle runs clockwise: 90
    // is the bottom, 180 the left and 270 the top.
    const double a = degrees * M_PI / 180;
    return Rgb(m_host.Driver().GetPixel(static_cast<int>(cx + radius * std::cos(a)),
                                        static_cast<int>(cy + radius * std::sin(a))));
  }

  // Members are destroyed in reverse order, so the host goes first, while the skin pictures and
  // the tag factory it was loaded with still exist.
  controlstest::ScratchSkin m_skin{"drawing"};
  controlstest::ControlTags m_tags;
  CHeadlessHost m_host;
};

TEST_F(DrawingControlsTest, SavesAPictureOfEveryDrawingControlAt96And144Dpi) {
  EXPECT_TRUE(m_host.Driver().SavePng(controlstest::Artifact("panels-drawing-controls.png").c_str()));
  // From 96 to 144 DPI is a factor of 1.5. The ring's outer radius becomes 75 and its inner radius
  // 60.
  m_host.Manager().SetDPI(144);
  EXPECT_TRUE(m_host.Driver().SavePng(controlstest::Artifact("panels-drawing-controls-144.png").c_str()));
  // The ring grows with the window: 150 pixels across, 15 of them ring.
  EXPECT_EQ(Pos(L"ring50").right - Pos(L"ring50").left, 150);
  // Radius 66 lies between 60 and 75, on the ring; 57 below lies inside 60, in the white middle.
  // At 96 DPI both would be outside the ring's radius of 50.
  EXPECT_EQ(RingPixel(L"ring50", 180, 66), Rgb(kAccent));
  EXPECT_EQ(RingPixel(L"ring50", 0, 66), Rgb(kTrack));
  EXPECT_EQ(RingPixel(L"ring50", 180, 57), 0xFFFFFFu);
}

// The arc starts at 90 degrees and runs clockwise, so value 25 covers 90 to 180 and value 50
// covers 90 to 270. The samples keep some degrees away from an arc's ends, where a pixel could be
// a mix of both colours.
TEST_F(DrawingControlsTest, RingsGrowClockwiseFromTheBottom) {
  struct Case {
    const wchar_t* ring;
    double degrees;  // where on the ring, clockwise from the right
    DWORD colour;
  };
  const Case cases[] = {
      // Half: the bottom, the left and just short of the top are coloured, the right is not.
      {L"ring50", 100, kAccent},  {L"ring50", 180, kAccent}, {L"ring50", 260, kAccent},
      {L"ring50", 0, kTrack},     {L"ring50", 80, kTrack},   {L"ring50", 280, kTrack},
      // A quarter runs from the bottom to the left.
      {L"ring25", 120, kAccent},  {L"ring25", 170, kAccent}, {L"ring25", 200, kTrack},
      {L"ring0", 100, kTrack},    {L"ring0", 180, kTrack},
      {L"ring100", 0, kAccent},   {L"ring100", 80, kAccent}, {L"ring100", 270, kAccent},
      // An empty range shows the bare track; a disabled ring still shows its value.
      {L"ringempty", 180, kTrack}, {L"ringempty", 0, kTrack},
      {L"ringoff", 180, kAccent},  {L"ringoff", 0, kTrack},
  };
  for (const Case& c : cases) {
    // Radius 45 is the middle of the ring, which reaches from 40 to 50 at 96 DPI.
    EXPECT_EQ(RingPixel(c.ring, c.degrees, 45), Rgb(c.colour)) << platform::WideToUtf8(c.ring) << " at " << c.degrees;
  }
  // The middle is white, the corners outside the ring are the window's ground.
  EXPECT_EQ(RingPixel(L"ring50", 0, 0), 0xFFFFFFu);
  EXPECT_EQ(RingPixel(L"ring50", 180, 30), 0xFFFFFFu) << "a ring 10 pixels wide";
  // At 225 degrees a distance of 68 is about 48 pixels left and 48 up: inside the control's 100
  // pixel square but outside the circle. It shows that bkcolor fills the ring and not the whole
  // rectangle.
  EXPECT_EQ(RingPixel(L"ring50", 225, 68), Rgb(kGround));
}

TEST_F(DrawingControlsTest, BarsRiseFromTheBottomTwoPixelsApart) {
  auto* bars = static_cast<CAudioRecordUI*>(m_host.Manager().FindControl(L"bars"));
  ASSERT_NE(bars, nullptr);
  EXPECT_STREQ(bars->GetClass(), L"AudioRecord");
  EXPECT_NE(bars->GetInterface(L"Label"), nullptr);
  // The samples are a ramp in which sample 255 holds 255, followed by zeros from 256 on. The pixel
  // checks below depend on that shape.
  EXPECT_EQ(bars->GetSample(0), 0);
  EXPECT_EQ(bars->GetSample(255), 255);
  EXPECT_EQ(bars->GetSample(256), 0);
  EXPECT_EQ(bars->GetBarCount(), 300) << "600 pixels hold 300 bars, fewer than the 500 samples";
  const RECT& rc = bars->GetPos();
  CUITestDriver& d = m_host.Driver();
  // Sample 255 of 8192 over 300 pixels rises 9 pixels: rows bottom-9 to bottom-2.
  const int x = rc.left + 2 * 255;
  EXPECT_EQ(Rgb(d.GetPixel(x, rc.bottom - 3)), 0u);
  EXPECT_EQ(Rgb(d.GetPixel(x, rc.bottom - 9)), 0u);
  EXPECT_EQ(Rgb(d.GetPixel(x, rc.bottom - 10)), 0xFFFFFFu);
  EXPECT_EQ(Rgb(d.GetPixel(x, rc.bottom - 1)), 0xFFFFFFu) << "the last row stays white";
  EXPECT_EQ(Rgb(d.GetPixel(x + 1, rc.bottom - 3)), 0xFFFFFFu) << "one pixel wide";
  // Sample 10 gives 10 * 300 / 8192, about 0.37 pixels, which is cut to no bar at all.
  EXPECT_EQ(Rgb(d.GetPixel(rc.left + 2 * 10, rc.bottom - 2)), 0xFFFFFFu) << "small samples do not reach a pixel";
  EXPECT_EQ(Rgb(d.GetPixel(rc.left + 2 * 270, rc.bottom - 2)), 0xFFFFFFu) << "silence after the ramp";
}

// The count is half the width rounded up, because a last odd pixel still holds a bar: 7 pixels
// give 4. It stops at the 500 samples, reached at 999 pixels.
TEST(AudioRecordTest, HoldsOneBarPerTwoPixelsUpToItsSamples) {
  struct Case {
    int width, bars;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {7, 4}, {999, 500}, {998, 499}, {1000, 500}, {4000, 500}};
  for (const Case& c : cases) {
    CAudioRecordUI bars;
    // The rectangle starts at 10 so that the count must come from the width. Taken from the right
    // edge, the 7 pixel case would give 9 bars and not 4.
    bars.SetPos(RECT{10, 0, 10 + c.width, 50}, false);
    EXPECT_EQ(bars.GetBarCount(), c.bars) << c.width;
  }
}

TEST_F(DrawingControlsTest, TheHistogramLaysItsShadowAboveTheTextStrip) {
  CUITestDriver& d = m_host.Driver();
  struct Case {
    const wchar_t* chart;
    int fromBottom;
    DWORD colour;
  };
  // With text, the 10 pixel shadow lies about 25 to 35 pixels above the bottom: 26 and 30 hit it,
  // 24 and 36 miss it. Without text it sits on the bottom edge, so 5 hits and 12 misses. A pie
  // draws no shadow although it has the same picture.
  const Case cases[] = {
      {L"hist", 30, kAccent},       {L"hist", 26, kAccent},        {L"hist", 24, kRaised},
      {L"hist", 36, kRaised},       {L"histnotext", 5, kAccent},   {L"histnotext", 12, kRaised},
      {L"pie", 5, kRaised},         {L"pie", 30, kRaised},         {L"lost", 30, kRaised},
  };
  for (const Case& c : cases) {
    const RECT& rc = Pos(c.chart);
    EXPECT_EQ(Rgb(d.GetPixel((rc.left + rc.right) / 2, rc.bottom - c.fromBottom)), Rgb(c.colour))
        << platform::WideToUtf8(c.chart) << " " << c.fromBottom;
  }
  auto* lost = static_cast<CChartViewUI*>(m_host.Manager().FindControl(L"lost"));
  // The paint in SetUp has already tried gone.png, and the failed load cleared the name.
  EXPECT_STREQ(lost->GetShadowImage(), L"") << "a picture that cannot be loaded is not tried again";
  auto* hist = static_cast<CChartViewUI*>(m_host.Manager().FindControl(L"hist"));
  EXPECT_STREQ(hist->GetShadowImage(), L"shadow.png");
  // A repaint that does not reach the shadow keeps it.
  const RECT& rc = hist->GetPos();
  // The chart is 100 pixels high and its shadow starts about 65 down, so the top 10 rows do not
  // touch it.
  m_host.Manager().Invalidate(RECT{rc.left, rc.top, rc.right, rc.top + 10});
  d.Paint();
  EXPECT_STREQ(hist->GetShadowImage(), L"shadow.png");
  EXPECT_STREQ(hist->GetClass(), L"ControlUI") << "the chart keeps the plain control's class name";
}

// The checks before the first SetAttribute fix the defaults: a pie with text, without html, and -1
// for no font chosen.
TEST(ChartViewTest, TakesItsAttributesAsWritten) {
  CChartViewUI chart;
  EXPECT_EQ(chart.GetView(), CChartViewUI::kViewPie);
  EXPECT_TRUE(chart.IsShowText());
  EXPECT_FALSE(chart.IsShowHtml());
  EXPECT_EQ(chart.GetFont(), -1);
  EXPECT_TRUE(chart.GetItems().empty());
  struct Case {
    const wchar_t* value;
    int view;
  };
  // Only the exact words switch the view; anything else keeps the current one.
  const Case views[] = {{L"histpgram", CChartViewUI::kViewHistogram}, {L"Pie", CChartViewUI::kViewHistogram},
                        {L"histogram", CChartViewUI::kViewHistogram}, {L"pie", CChartViewUI::kViewPie},
                        {L"HISTPGRAM", CChartViewUI::kViewPie},       {L"", CChartViewUI::kViewPie}};
  // One chart goes through all the rows, so each expected view depends on the rows before it:
  // "Pie" expects a histogram because the first row switched to one. Reordering the table changes
  // the right answers.
  for (const Case& c : views) {
    chart.SetAttribute(L"view", c.value);
    EXPECT_EQ(chart.GetView(), c.view) << platform::WideToUtf8(c.value);
  }
  chart.SetAttribute(L"View", L"histpgram");
  EXPECT_EQ(chart.GetView(), CChartViewUI::kViewPie) << "attribute names compare with case";
  // Text is on by default, so switching it off here proves that "TRUE" is read as false and not
  // skipped.
  chart.SetAttribute(L"showtext", L"TRUE");
  EXPECT_FALSE(chart.IsShowText());
  chart.SetAttribute(L"showtext", L"true");
  EXPECT_TRUE(chart.IsShowText());
  chart.SetAttribute(L"showhtml", L"true");
  EXPECT_TRUE(chart.IsShowHtml());
  chart.SetAttribute(L"font", L"3");
  chart.SetAttribute(L"shadowimageheight", L"12");
  chart.SetAttribute(L"pillarimage", L"pillar.png");
  chart.SetAttribute(L"pillarimagewidth", L"9");
  EXPECT_EQ(chart.GetFont(), 3);
  EXPECT_EQ(chart.GetShadowImageHeight(), 12);
  EXPECT_STREQ(chart.GetPillarImage(), L"pillar.png");
  EXPECT_EQ(chart.GetPillarImageWidth(), 9);
  chart.SetAttribute(L"bkcolor", L"#FF112233");
  EXPECT_EQ(chart.GetBkColor(), 0xFF112233u) << "the plain control's attributes still apply";
}

}  // namespace
