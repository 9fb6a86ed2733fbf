// CAudioSpectrum: turns the recorder's audio frames into band levels. Each band is the mean
// change, since the previous frame, of the first four samples of its group of five; the keyboard
// has 25 bands and the mouse 10. Levels are handed on every third frame (frames 3, 6, 9, ...).
// Samples are subtracted and added in 64 bits, so no frame, however loud, overflows.
#pragma once

#include <array>
#include <cstdint>

class CAudioSpectrum {
 public:
  static constexpr int kFrameSamples = 500;
  static constexpr int kKeyboardBands = 25;
  static constexpr int kMouseBands = 10;
  static constexpr int kHandEvery = 3;

  using Frame = std::array<std::int32_t, kFrameSamples>;

  // What one frame gave: the levels, and whether this frame hands them on.
  struct Result {
    bool keyboardDue = false;
    bool mouseDue = false;
  };

  Result AddFrame(const Frame& frame);

  const std::array<std::int32_t, kKeyboardBands>& KeyboardLevels() const { return m_keyboardLevels; }
  const std::array<std::int32_t, kMouseBands>& MouseLevels() const { return m_mouseLevels; }
  // A page's buffer: the levels first, zeros after them, kFrameSamples entries.
  Frame KeyboardBuffer() const;
  Frame MouseBuffer() const;

 private:
  Frame m_prevFrame{};
  std::array<std::int32_t, kKeyboardBands> m_keyboardLevels{};
  std::array<std::int32_t, kMouseBands> m_mouseLevels{};
  int m_keyboardFrames = 0;
  int m_mouseFrames = 0;
};
