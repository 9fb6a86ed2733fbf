#include "app/AudioSpectrum.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kGroup = 5;
constexpr int kUsed = 4;

std::int32_t BandMean(const std::array<std::int64_t, CAudioSpectrum::kFrameSamples>& change, int band) {
  std::int64_t sum = 0;
  for (int k = 0; k < kUsed; ++k) sum += change[static_cast<size_t>(band * kGroup + k)];
  // Each change is below 2^32, so the mean is too; the largest ones are held at the top of i32.
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum / kUsed, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CAudioSpectrum::Result CAudioSpectrum::AddFrame(const Frame& frame) {
  ++m_keyboardFrames;
  ++m_mouseFrames;
  std::array<std::int64_t, kFrameSamples> change{};
  for (size_t i = 0; i < frame.size(); ++i) {
    const std::int64_t d = static_cast<std::int64_t>(frame[i]) - static_cast<std::int64_t>(m_prevFrame[i]);
    change[i] = d < 0 ? -d : d;
  }
  m_prevFrame = frame;
  for (int b = 0; b < kKeyboardBands; ++b) m_keyboardLevels[static_cast<size_t>(b)] = BandMean(change, b);
  for (int b = 0; b < kMouseBands; ++b) m_mouseLevels[static_cast<size_t>(b)] = BandMean(change, b);
  Result result;
  if (m_keyboardFrames >= kHandEvery) {
    result.keyboardDue = true;
    m_keyboardFrames = 0;
  }
  if (m_mouseFrames >= kHandEvery) {
    result.mouseDue = true;
    m_mouseFrames = 0;
  }
  return result;
}

CAudioSpectrum::Frame CAudioSpectrum::KeyboardBuffer() const {
  Frame out{};
  std::copy(m_keyboardLevels.begin(), m_keyboardLevels.end(), out.begin());
  return out;
}

CAudioSpectrum::Frame CAudioSpectrum::MouseBuffer() const {
  Frame out{};
  std::copy(m_mouseLevels.begin(), m_mouseLevels.end(), out.begin());
  return out;
}
