// The keyboard's on-board configuration block: 48 bytes per on-board profile, at offset
// profile x 50 of its configuration memory (commands 0x05 and 0x06). Byte 0 of that memory is the
// keyboard's current on-board profile. The block carries the lighting, three keyboard flags, the
// polling rate, a BCD clock, the screen animation's frame interval and the screen upload fields;
// the bytes the PC does not interpret go back to the keyboard as they came.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

struct KeyboardConfigBlock {
  static constexpr int kSize = 48;
  static constexpr int kProfileStride = 50;
  // Written by the keyboard's light mode byte for the modes the PC renders: keep the PC's mode.
  static constexpr std::uint8_t kHostMode = 0xFE;

  enum Byte : int {
    kProfile = 0,
    kMode = 1,
    kBrightness = 2,
    kSpeed = 3,
    kDirection = 4,
    kColourful = 5,
    kRed = 6,
    kGreen = 7,
    kBlue = 8,
    kCleared = 16,
    kSyncField = 17,
    kZzccMode = 18,
    kWFlag = 19,
    kKey6Flag = 20,
    kWinFlag = 21,
    kPollingRate = 22,
    kCustomGroup = 25,
    kScreenSlot = 33,
    kSlot1Frames = 34,
    kSecond = 35,
    kMinute = 36,
    kHour = 37,
    kWeekday = 38,
    kDay = 39,
    kMonth = 40,
    kYear = 41,
    kFrameIntervalLow = 43,
    kFrameIntervalHigh = 44,
    kSlot2Frames = 46,
  };

  std::array<std::uint8_t, kSize> bytes{};

  std::uint8_t& operator[](int at) { return bytes[static_cast<std::size_t>(at)]; }
  std::uint8_t operator[](int at) const { return bytes[static_cast<std::size_t>(at)]; }

  // Bytes 35-41 from a local time: second, minute, hour, weekday (0 = Sunday), day, month,
  // year modulo 100, each in BCD.
  void SetClock(const std::tm& local);
  int FrameInterval() const { return bytes[kFrameIntervalHigh] * 256 + bytes[kFrameIntervalLow]; }
  void SetFrameInterval(int milliseconds);

  static std::uint8_t ToBcd(int value) { return static_cast<std::uint8_t>(value / 10 * 16 + value % 10); }
};

// The keyboard's light state as the page and its light thread share it.
struct KeyboardLightState {
  enum Byte : int {
    kProfile = 0,
    kMode = 1,
    kBrightness = 2,
    kSpeed = 3,  // 4 - the keyboard's speed
    kDirection = 4,
    kColourful = 5,
    kRed = 6,
    kGreen = 7,
    kBlue = 8,
    kZzccMode = 21,
    kCustomGroup = 22,
  };
  std::array<std::uint8_t, 23> bytes{};

  std::uint8_t& operator[](int at) { return bytes[static_cast<std::size_t>(at)]; }
  std::uint8_t operator[](int at) const { return bytes[static_cast<std::size_t>(at)]; }
  bool operator==(const KeyboardLightState&) const = default;
};
