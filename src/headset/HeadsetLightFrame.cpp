#include "headset/HeadsetLightFrame.h"

#include <algorithm>

namespace {

// Part codes by channel: {LEDs 0-6, LEDs 7-12}.
constexpr std::uint8_t kPartCodes[3][2] = {{0xAA, 0xAD}, {0xAB, 0xAE}, {0xAC, 0xAF}};
constexpr std::uint8_t kRepeatCodes[2] = {0x22, 0x44};
constexpr int kFirstPartLeds = 7;
constexpr int kDataOffset = 4;
constexpr int kCarriedByte = 10;

}  // namespace

std::uint8_t CHeadsetLightFrame::ChannelValue(std::uint8_t colour, std::uint8_t brightness) {
  const unsigned value = (static_cast<unsigned>(colour) * brightness) >> 8;
  return static_cast<std::uint8_t>(std::min<unsigned>(value, kMaxChannel));
}

const CHeadsetLightFrame::Frame& CHeadsetLightFrame::Build(const std::array<Led, kLedCount>& leds) {
  int index = 0;
  for (int channel = 0; channel < 3; ++channel) {
    for (std::uint8_t repeat : kRepeatCodes) {
      for (int part = 0; part < 2; ++part) {
        // The reports are written one after another into one buffer, so a second part's byte
        // 10, which no LED of its own fills, keeps the report before it: LED 6's value.
        const std::uint8_t carried = index > 0 ? m_frame[static_cast<size_t>(index - 1)][kCarriedByte] : 0;
        Report& report = m_frame[static_cast<size_t>(index++)];
        report.fill(0);
        report[0] = 0xFF;
        report[1] = repeat;
        report[2] = kPartCodes[channel][part];
        const int first = part == 0 ? 0 : kFirstPartLeds;
        const int count = part == 0 ? kFirstPartLeds : kLedCount - kFirstPartLeds;
        for (int i = 0; i < count; ++i) {
          const Led& led = leds[static_cast<size_t>(first + i)];
          const std::uint8_t colour = channel == 0 ? led.r : channel == 1 ? led.g : led.b;
          report[static_cast<size_t>(kDataOffset + i)] = ChannelValue(colour, led.brightness);
        }
        if (part == 1) report[kCarriedByte] = carried;
      }
    }
  }
  return m_frame;
}
