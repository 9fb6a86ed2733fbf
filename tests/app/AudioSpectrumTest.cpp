// Band levels from the recorder's frames: the change since the previous frame, averaged over the
// first four samples of each group of five, handed on every third frame.
#include <gtest/gtest.h>

#include <limits>

#include "app/AudioSpectrum.h"

namespace {

// A ramp that starts at -700, so that magnitudes matter: with scale 3 the samples run -700, -697,
// -694, -691 and stay negative up to index 233. Different scales give different frames, and
// therefore a change from one frame to the next.
CAudioSpectrum::Frame Ramp(int scale) {
  CAudioSpectrum::Frame f{};
  for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<std::int32_t>(i) * scale - 700;
  return f;
}

}  // namespace

// With no frame before it, the first one is measured against zeros, so its levels are the plain
// mean magnitudes. Band 0 of Ramp(3) is (700 + 697 + 694 + 691) / 4 = 2782 / 4, cut down to 695.
TEST(AudioSpectrumTest, TheFirstFrameGivesTheMeanMagnitudesOfEachBandsFirstFourSamples) {
  CAudioSpectrum spectrum;
  const CAudioSpectrum::Frame frame = Ramp(3);
  spectrum.AddFrame(frame);
  for (int b = 0; b < CAudioSpectrum::kKeyboardBands; ++b) {
    std::int64_t sum = 0;
    for (int k = 0; k < 4; ++k) sum += std::abs(static_cast<std::int64_t>(frame[static_cast<size_t>(5 * b + k)]));
    EXPECT_EQ(spectrum.KeyboardLevels()[static_cast<size_t>(b)], sum / 4) << "band " << b;
  }
  // The mouse has fewer bands, and they equal the first keyboard bands; they are not a coarser
  // split of the whole frame.
  for (int b = 0; b < CAudioSpectrum::kMouseBands; ++b) {
    EXPECT_EQ(spectrum.MouseLevels()[static_cast<size_t>(b)], spectrum.KeyboardLevels()[static_cast<size_t>(b)]);
  }
}

TEST(AudioSpectrumTest, TheFifthSampleOfAGroupIsNotUsed) {
  CAudioSpectrum spectrum;
  CAudioSpectrum::Frame frame{};
  // Only indices 4, 9, 14 and so on are loud; if one of them were counted, its band would rise to
  // 250000.
  for (size_t i = 4; i < frame.size(); i += 5) frame[i] = 1000000;
  spectrum.AddFrame(frame);
  for (std::int32_t level : spectrum.KeyboardLevels()) EXPECT_EQ(level, 0);
}

TEST(AudioSpectrumTest, AFrameIdenticalToThePreviousGivesZeros) {
  CAudioSpectrum spectrum;
  spectrum.AddFrame(Ramp(5));
  spectrum.AddFrame(Ramp(5));
  for (std::int32_t level : spectrum.KeyboardLevels()) EXPECT_EQ(level, 0);
  for (std::int32_t level : spectrum.MouseLevels()) EXPECT_EQ(level, 0);
}

TEST(AudioSpectrumTest, LevelsAreHandedOnFramesThreeSixAndNine) {
  CAudioSpectrum spectrum;
  // Counts from 1 so that the number matches the calls made: frames 3, 6 and 9 are due, and 10
  // shows that the rhythm does not slip afterwards.
  for (int frame = 1; frame <= 10; ++frame) {
    const CAudioSpectrum::Result r = spectrum.AddFrame(Ramp(frame));
    const bool due = frame % 3 == 0;
    EXPECT_EQ(r.keyboardDue, due) << "frame " << frame;
    EXPECT_EQ(r.mouseDue, due) << "frame " << frame;
  }
}

TEST(AudioSpectrumTest, ExtremeSamplesNeitherOverflowNorWrap) {
  CAudioSpectrum spectrum;
  CAudioSpectrum::Frame low{};
  CAudioSpectrum::Frame high{};
  low.fill(std::numeric_limits<std::int32_t>::min());
  high.fill(std::numeric_limits<std::int32_t>::max());
  spectrum.AddFrame(low);
  // |INT_MIN| is one above INT_MAX: the level is held at the top instead of wrapping negative.
  for (std::int32_t level : spectrum.KeyboardLevels()) EXPECT_EQ(level, std::numeric_limits<std::int32_t>::max());
  // The change from the lowest to the highest value is 4294967295, which does not fit in 32 signed
  // bits, so both the difference and the sum need a wider type before the level is capped.
  spectrum.AddFrame(high);
  for (std::int32_t level : spectrum.KeyboardLevels()) EXPECT_EQ(level, std::numeric_limits<std::int32_t>::max());
  CAudioSpectrum::Frame mixed{};
  // Alternating signs would cancel to 0 if the samples were added before their magnitudes were
  // taken. The four magnitudes add up to 8000000000, also beyond 32 bits, although their mean
  // fits.
  for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = i % 2 == 0 ? -2000000000 : 2000000000;
  // A new object is needed because the level is a change: after the high frame, these samples
  // would give other numbers.
  CAudioSpectrum fresh;
  fresh.AddFrame(mixed);
  for (std::int32_t level : fresh.KeyboardLevels()) EXPECT_EQ(level, 2000000000);
}

TEST(AudioSpectrumTest, ThePagesBuffersHoldTheLevelsFirstAndZerosAfter) {
  CAudioSpectrum spectrum;
  spectrum.AddFrame(Ramp(7));
  const CAudioSpectrum::Frame kb = spectrum.KeyboardBuffer();
  const CAudioSpectrum::Frame mouse = spectrum.MouseBuffer();
  for (size_t i = 0; i < kb.size(); ++i) {
    EXPECT_EQ(kb[i], i < 25 ? spectrum.KeyboardLevels()[i] : 0) << i;
    EXPECT_EQ(mouse[i], i < 10 ? spectrum.MouseLevels()[i] : 0) << i;
  }
  // Keeps the loop above from passing on zeros alone. The last band of Ramp(7) uses samples 120 to
  // 123, that is 140, 147, 154 and 161, with a mean of 150.
  EXPECT_NE(kb[24], 0);
}
