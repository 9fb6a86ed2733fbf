/*
 * Compares selected entries of the light tables with known values and checks how the tables repeat
 * and mirror each other.
 */
#include <gtest/gtest.h>

#include "device/LightTables.h"

namespace {

TEST(LightCurves, WaveAndPulseCurves) {
  EXPECT_EQ(WaveCurve[0], 22);
  EXPECT_EQ(WaveCurve[1], 24);
  EXPECT_EQ(WaveCurve[47], 255);
  EXPECT_EQ(WaveCurve[48], 255);
  EXPECT_EQ(WaveCurve[95], 22);
  // The rising half is entries 16 to 63 of the breathing curve, and the falling half is its
  // mirror: entry 95 equals entry 0.
  for (int i = 0; i < 48; ++i) {
    EXPECT_EQ(WaveCurve[i], BreathingCurve[16 + i]) << i;
    EXPECT_EQ(WaveCurve[95 - i], WaveCurve[i]) << i;
  }
  EXPECT_EQ(PulseCurve[0], 0);
  EXPECT_EQ(PulseCurve[9], 84);
  EXPECT_EQ(PulseCurve[24], 255);
  EXPECT_EQ(PulseCurve[25], 248);
  EXPECT_EQ(PulseCurve[85], 2);
  EXPECT_EQ(PulseCurve[86], 2);
  EXPECT_EQ(PulseCurve[87], 1);
  for (int i = 88; i < 192; ++i) EXPECT_EQ(PulseCurve[i], 0) << i;
}

TEST(LightCurves, ColourWheelSpotChecks) {
  struct Case {
    int index;
    RgbColour colour;
  };
  const Case cases[] = {
      {0, {255, 1, 0}},    {31, {255, 255, 0}}, {32, {248, 255, 0}}, {63, {0, 255, 0}},
      {64, {0, 255, 1}},   {100, {0, 194, 255}}, {138, {38, 0, 255}}, {174, {255, 0, 85}},
      {191, {255, 0, 0}},  {192, {255, 1, 0}},   {255, {0, 255, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourWheel[c.index], c.colour) << "entry " << c.index;
  // The last 64 entries repeat the first 64, so 255 equals 63.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(ColourWheel[192 + i], ColourWheel[i]) << i;
}

}  // namespace
