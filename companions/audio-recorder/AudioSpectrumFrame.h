// What the recorder makes of captured sound: a frame of 500 spectrum magnitudes from 1024
// samples (a Hann window and a radix-2 FFT), and the colour record that goes with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace recorder {

inline constexpr std::size_t kWindowSamples = 1024;
inline constexpr std::size_t kFrameBins = 500;
inline constexpr unsigned kSampleRate = 32000;

using SpectrumFrame = std::array<std::int32_t, kFrameBins>;
using ColourRecord = std::array<std::int32_t, 6>;

// Magnitudes of bins 0 to 499 of samples (fewer than kWindowSamples are padded with silence).
SpectrumFrame MakeSpectrumFrame(std::span<const std::int16_t> samples);

// The loudness of samples, 0 to 255 (the peak's share of full scale).
int Loudness(std::span<const std::int16_t> samples);

// The colour record: the style colour (levels 0 to 9 are spread over 0 to 255; larger values
// are taken as bytes) times each channel's gain (0 to 255), then the loudness, then two zeros.
ColourRecord MakeColourRecord(const std::array<int, 3>& style, const std::array<int, 3>& gains, int loudness);

}  // namespace recorder
