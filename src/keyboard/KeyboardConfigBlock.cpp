/*
 * Encodes the clock and the frame interval into their bytes of the block, leaving the others
 * untouched.
 */
#include "keyboard/KeyboardConfigBlock.h"

void KeyboardConfigBlock::SetClock(const std::tm& local) {
  bytes[kSecond] = ToBcd(local.tm_sec);
  bytes[kMinute] = ToBcd(local.tm_min);
  bytes[kHour] = ToBcd(local.tm_hour);
  // The day of the week counted from 1 = Sunday, in BCD, less one.
  bytes[kWeekday] = static_cast<std::uint8_t>(ToBcd(local.tm_wday + 1) - 1);
  bytes[kDay] = ToBcd(local.tm_mday);
  bytes[kMonth] = ToBcd(local.tm_mon + 1);
  // tm_year counts from 1900: 125 is 2025, stored as 0x25.
  bytes[kYear] = ToBcd((local.tm_year + 1900) % 100);
}

void KeyboardConfigBlock::SetFrameInterval(int milliseconds) {
  const auto value = static_cast<std::uint16_t>(milliseconds);
  bytes[kFrameIntervalLow] = static_cast<std::uint8_t>(value & 0xFF);
  // 300 is 0x012C: low byte 0x2C, high byte 0x01.
  bytes[kFrameIntervalHigh] = static_cast<std::uint8_t>(value >> 8);
}
