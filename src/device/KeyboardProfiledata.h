// CKeyboardProfiledata: the keyboard's profile data. Adds the keyboard's on-board system
// settings, the frame interval of its screen animation and the user-painted custom colour
// groups, all kept in the keyboard's entry of the profile file.
#pragma once

#include <vector>

#include "device/BasicProfiledata.h"

class CKeyboardProfiledata : public CBasicProfiledata {
 public:
  // Custom colour groups beyond this index are refused: a group index comes from files.
  static constexpr int kMaxCustomLightGroups = 16;

  void SetSystemStages(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  KeyboardSystemSettings GetSystemStages();
  void SetFrameIntervalTime(int milliseconds);
  int GetFrameIntervalTime();
  // Writes the colours of positions 0..size-1 of the group; later positions keep theirs.
  // A group outside 0..kMaxCustomLightGroups-1 changes nothing.
  void SetCustomLightColors(const std::vector<CustomLightColour>& colours, int group);
  // count colours of the group; positions the profile lacks are written as zeros and read as
  // zeros. An invalid group gives an empty list; count is bounded by the longest list a file may hold.
  std::vector<CustomLightColour> GetCustomLightColors(int group, int count);
  void SetCustomLightGroupIndex(int group);
  // The stored index, clamped to the valid groups.
  int GetCustomLightGroupIndex();

 private:
  KeyboardSystemSettings m_systemSettings;
  std::vector<CustomLightColour> m_customColours;
  int m_customGroup = 0;
};
