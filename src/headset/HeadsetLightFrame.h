// CHeadsetLightFrame: turns the colours of the headset's 13 LEDs into the twelve 17-byte output
// reports that carry them. Each colour channel goes out in two parts (LEDs 0-6 and 7-12), each part
// twice (byte 1 0x22 and 0x44). The second parts carry six LEDs only; their byte 10 keeps what the
// report before carried there (LED 6 of the same channel).
#pragma once

#include <array>
#include <cstdint>

class CHeadsetLightFrame {
 public:
  static constexpr int kLedCount = 13;
  static constexpr int kReportCount = 12;
  static constexpr int kReportSize = 17;
  static constexpr std::uint8_t kMaxChannel = 247;

  struct Led {
    std::uint8_t r = 0, g = 0, b = 0, brightness = 0;
  };
  using Report = std::array<std::uint8_t, kReportSize>;
  using Frame = std::array<Report, kReportCount>;

  // The channel value sent for a colour at a brightness: (colour x brightness) >> 8, at most 247.
  static std::uint8_t ChannelValue(std::uint8_t colour, std::uint8_t brightness);

  // The reports of one frame, in the order they are sent.
  const Frame& Build(const std::array<Led, kLedCount>& leds);
  const Frame& Last() const { return m_frame; }

 private:
  Frame m_frame{};
};
