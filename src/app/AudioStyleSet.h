// AudioStyleSet: the four named colour groups of the audio-reactive lighting and which of them is
// current, as "AudioLightInfo" of the "Device" member of "AudioFile.json" keeps them.
#pragma once

#include <array>
#include <cstdint>

#include <json/value.h>

#include "uikit/UIString.h"

struct AudioStyleColour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const AudioStyleColour&) const = default;
};

struct AudioStyleSet {
  static constexpr int kGroups = 4;
  std::uint8_t styleIndex = 0;
  std::array<CDuiString, kGroups> styleNames;
  std::array<AudioStyleColour, kGroups> styleColours;
};

// The groups of a "Device" value: index 0, empty names and black when it or its
// "AudioLightInfo" is null; a missing key reads as 0 or an empty name; numbers keep their low byte.
AudioStyleSet ReadAudioStyleSet(const Json::Value& device);
// Replaces "AudioLightInfo" of device by the seventeen keys of set.
void WriteAudioStyleSet(Json::Value& device, const AudioStyleSet& set);
// The group the recorder is told about: the stored index when it names one of the four groups,
// else the first group, so that no colour outside the groups is read.
int CurrentStyleGroup(const AudioStyleSet& set);
// The red, green and blue of the current group as the recorder gets them: a green of 0 is sent
// as 1 (the recorder takes 0 for "no colour").
std::array<std::int32_t, 3> StyleColourForRecorder(const AudioStyleSet& set);
