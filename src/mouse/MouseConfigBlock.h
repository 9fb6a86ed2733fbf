// MouseConfigBlock: the 71 bytes of one on-board profile in the mouse's configuration memory
// (profiles lie 128 bytes apart; byte 0 of the memory is the current profile). What the page
// writes is built from its profile data; what it reads back is the light state, the active DPI
// stage and the current profile.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "device/DeviceRecords.h"

struct MouseConfigBlock {
  static constexpr int kSize = 71;
  static constexpr int kProfileStride = 128;
  static constexpr int kStageCount = 5;
  static constexpr int kStageOffset = 14;
  static constexpr int kStageBytes = 9;
  // Light mode indexes at or above this are written with list entry 0's code.
  static constexpr int kLightModeLimit = 12;
  static constexpr int kMaxSpeed = 4;
  static constexpr int kMaxBrightness = 4;
  static constexpr int kMaxPollingIndex = 4;

  std::array<std::uint8_t, kSize> bytes{};
};

// The light state the mouse reports in its block: mode as a light list index, brightness
// level, speed (0 slow .. 4 fast), colourful flag and colour.
struct MouseLightState {
  std::uint8_t mode = 0;
  std::uint8_t brightness = 0;
  std::uint8_t speed = 0;
  std::uint8_t colourful = 0;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const MouseLightState&) const = default;
};

// What a block is written from.
struct MouseConfigSource {
  std::uint8_t currentProfile = 0;
  LightInfoRecord light;
  std::vector<int> modeCodes;  // the default light list's "value" entries
  MouseSystemSettings system;
  int activeStage = 0;
  std::vector<DpiStageRecord> stages;
  std::vector<CorrectInfoRecord> corrections;
  int flag = 0;
  int width = 0;
  int height = 0;
};

MouseConfigBlock BuildMouseConfigBlock(const MouseConfigSource& source);

// The device code of a light list index: the list's code at that index, entry 0's code for an
// index of 12 or more, and 0 when the list has no code there.
std::uint8_t LightModeCode(const std::vector<int>& modeCodes, int index);
// The light list index of a device code: the first index whose code equals it, the code itself
// when none does.
std::uint8_t LightModeIndex(const std::vector<int>& modeCodes, std::uint8_t code);

// Reads a block as the device sent it: byte 0 becomes the current profile, byte 1 the light
// list index, byte 9 is cleared. Brightness and speed bytes out of range are taken as the
// nearest level the page knows.
MouseLightState ParseMouseConfigBlock(MouseConfigBlock& block, std::uint8_t currentProfile,
                                      const std::vector<int>& modeCodes);
