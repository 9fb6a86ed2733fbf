/*
 * Turns a block of samples into scaled spectrum magnitudes, and style, gains and loudness into a
 * colour record. The functions share no state and depend only on their arguments.
 */
#include "AudioSpectrumFrame.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace recorder {

namespace {

// Transforms in place; the length must be a power of two. The first loop puts elements in
// bit-reversed order (of 8, index 1 swaps with 4), which lets the second combine ever longer
// halves without a second buffer. The i < j test keeps a pair from being swapped back.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// Style 5 gives 5 * 255 / 9 = 141, and gain 128 makes that 70. Level 9 is already full at 255,
// while 10 counts as the byte 10.
int Channel(int style, int gain) {
  const int base = style <= 9 ? std::max(style, 0) * 255 / 9 : std::min(style, 255);
  return base * std::clamp(gain, 0, 255) / 255;
}

}  // namespace

SpectrumFrame MakeSpectrumFrame(std::span<const std::int16_t> samples) {
  std::vector<std::complex<double>> data(kWindowSamples);
  const std::size_t used = std::min(samples.size(), kWindowSamples);
  for (std::size_t i = 0; i < used; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (kWindowSamples - 1));
    data[i] = std::complex<double>(samples[i] * hann, 0.0);
  }
  Fft(data);
  SpectrumFrame frame{};
  for (std::size_t k = 0; k < kFrameBins; ++k) {
    // Full scale gives about 2^23 at the peak bin; a sixteenth keeps the numbers modest.
    frame[k] = static_cast<std::int32_t>(std::abs(data[k]) / 16.0);
  }
  return frame;
}

int Loudness(std::span<const std::int16_t> samples) {
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit 16 bits. A peak of 16384 gives
  // 127.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return std::min(255, peak * 255 / 32767);
}

ColourRecord MakeColourRecord(const std::array<int, 3>& style, const std::array<int, 3>& gains, int loudness) {
  return {Channel(style[0], gains[0]), Channel(style[1], gains[1]), Channel(style[2], gains[2]),
          std::clamp(loudness, 0, 255), 0, 0};
}

}  // namespace recorder
