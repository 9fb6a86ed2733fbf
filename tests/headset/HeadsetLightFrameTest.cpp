/*
 * Checks how thirteen LED colours with brightness become twelve 17-byte output reports. One test
 * covers the scaling of a single channel value, the others build whole frames and compare header
 * codes, LED positions and the byte that a second part takes over from the report before it. The
 * order of the reports matters, since their position in the frame decides channel and half. A
 * frame object is reused for a second build to show that nothing of the first stays behind.
 */
#include "headset/HeadsetLightFrame.h"

#include <gtest/gtest.h>

namespace {

using Leds = std::array<CHeadsetLightFrame::Led, CHeadsetLightFrame::kLedCount>;

// LED i gets red 10 + i, green 40 + i and blue 70 + i, so the ranges 10-22, 40-52 and 70-82 do not
// overlap and a value in the wrong place stands out.
Leds Distinct() {
  Leds leds{};
  for (int i = 0; i < CHeadsetLightFrame::kLedCount; ++i) {
    leds[static_cast<size_t>(i)] = {static_cast<std::uint8_t>(10 + i), static_cast<std::uint8_t>(40 + i),
                                    static_cast<std::uint8_t>(70 + i), 255};
  }
  return leds;
}

}  // namespace

TEST(HeadsetLightFrame, ChannelValuesAreScaledByBrightnessAndCapped) {
  struct Case {
    int colour, brightness, expected;
  };
  // The result is colour * brightness >> 8, at most 247: 200 * 255 = 51000 gives 199, while 255 *
  // 255 = 65025 would give 254 and is capped. 248 at 255 reaches 247 without the cap.
  const Case cases[] = {{255, 255, 247}, {255, 0, 0}, {0, 255, 0}, {128, 128, 64}, {200, 255, 199}, {248, 255, 247}, {100, 256 - 1, 99}};
  for (const Case& c : cases) {
    EXPECT_EQ(CHeadsetLightFrame::ChannelValue(static_cast<std::uint8_t>(c.colour), static_cast<std::uint8_t>(c.brightness)),
              c.expected)
        << c.colour << " at " << c.brightness;
  }
}

TEST(HeadsetLightFrame, TwelveReportsInOrderWithTheirPartCodes) {
  CHeadsetLightFrame frame;
  const auto& reports = frame.Build(Distinct());
  // Rows 0-3 carry red, 4-7 green and 8-11 blue. Within a channel, both halves go out under 0x22
  // and then again under 0x44.
  const std::uint8_t codes[12][2] = {{0x22, 0xAA}, {0x22, 0xAD}, {0x44, 0xAA}, {0x44, 0xAD},
                                     {0x22, 0xAB}, {0x22, 0xAE}, {0x44, 0xAB}, {0x44, 0xAE},
                                     {0x22, 0xAC}, {0x22, 0xAF}, {0x44, 0xAC}, {0x44, 0xAF}};
  for (int r = 0; r < 12; ++r) {
    const auto& report = reports[static_cast<size_t>(r)];
    EXPECT_EQ(report[0], 0xFF) << r;
    EXPECT_EQ(report[1], codes[r][0]) << r;
    EXPECT_EQ(report[2], codes[r][1]) << r;
    EXPECT_EQ(report[3], 0) << r;
    for (int b = 11; b < 17; ++b) EXPECT_EQ(report[static_cast<size_t>(b)], 0) << r << " byte " << b;
    const int channelBase = (r / 4) * 30 + 10;  // r, g, b start at 10, 40, 70
    const bool second = r % 2 == 1;
    // The first part holds LEDs 0-6 and the second LEDs 7-12. Report 7, for example, is green (7 /
    // 4 = 1) and a second part, so its byte 4 is LED 7: 47 * 255 >> 8 = 46.
    const int leds = second ? 6 : 7;
    for (int i = 0; i < leds; ++i) {
      const int led = (second ? 7 : 0) + i;
      EXPECT_EQ(report[static_cast<size_t>(4 + i)], CHeadsetLightFrame::ChannelValue(static_cast<std::uint8_t>(channelBase + led), 255))
          << "report " << r << " led " << led;
    }
  }
}

TEST(HeadsetLightFrame, ByteTenOfSecondPartsCarriesTheReportBefore) {
  CHeadsetLightFrame frame;
  const Leds leds = Distinct();
  const auto& reports = frame.Build(leds);
  // Second parts fill bytes 4-9 with their six LEDs. Byte 10 is left over and repeats the first
  // part's byte 10, which is LED 6.
  for (size_t r = 1; r < 12; r += 2) {
    EXPECT_EQ(reports[r][10], reports[r - 1][10]) << r;
    const int channel = static_cast<int>(r / 4);
    const std::uint8_t led6 = channel == 0 ? leds[6].r : channel == 1 ? leds[6].g : leds[6].b;
    EXPECT_EQ(reports[r][10], CHeadsetLightFrame::ChannelValue(led6, 255)) << r;
  }
  // The next frame carries its own LED 6, not the old one.
  Leds dark{};
  const auto& next = frame.Build(dark);
  // Values left from the frame before would show here as 15, 45 or 75, the scaled channels of the
  // old LED 6.
  for (size_t r = 0; r < 12; ++r) EXPECT_EQ(next[r][10], 0) << r;
}
