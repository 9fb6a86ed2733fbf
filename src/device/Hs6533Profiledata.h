// CHs6533Profiledata: the headset's profile data. Adds the eight audio settings ("SystemSetStages"),
// the band values of the twelve built-in equaliser presets ("EQHzValueInfo") and the user's named
// custom equalisers ("CustomEQNameInfo", "CustomEQHzValueInfo").
#pragma once

#include <cstdint>
#include <vector>

#include "device/BasicProfiledata.h"
#include "uikit/UIString.h"

// The headset's audio settings, in the order they are exchanged.
struct HeadsetAudioSettings {
  std::int32_t magicEnable = 0;
  std::int32_t magicType = 0;
  std::int32_t eqType = 0;
  std::int32_t customEqSelectIndex = 0;
  std::int32_t micInSelect = 0;
  std::int32_t micInValue = 0;
  std::int32_t micMonitorSelect = 0;
  std::int32_t micMonitorValue = 0;
  bool operator==(const HeadsetAudioSettings&) const = default;
};

class CHs6533Profiledata : public CBasicProfiledata {
 public:
  // Ten bands per equaliser; equaliser type 13 is the selected custom one.
  static constexpr int kBandCount = 10;
  static constexpr int kCustomEqType = 13;
  // Custom equaliser indexes beyond this are never read or written.
  static constexpr int kMaxCustomEq = 20;

  void SetSystemSetStages(HeadsetAudioSettings settings);
  HeadsetAudioSettings GetSystemSetStages();

  // eqType 1-12 is that preset; 0 and anything outside 0-13 is preset 1; 13 writes nothing and
  // reads an empty list.
  void SetEqValues(int eqType, const std::vector<int>& values);
  std::vector<int> GetEqValues(int eqType);

  // An empty list leaves "CustomEQNameInfo" null.
  void SetCustomEqNames(const std::vector<CDuiString>& names);
  std::vector<CDuiString> GetCustomEqNames();
  // An index outside 0 to kMaxCustomEq - 1 writes nothing and reads an empty list.
  void SetCustomEqValues(int index, const std::vector<int>& values);
  std::vector<int> GetCustomEqValues(int index);

 private:
  // The preset element of an equaliser type, -1 for the custom type.
  static int PresetElement(int eqType);
  std::vector<int> ReadBands(const char* member, int element);
  void WriteBands(const char* member, int element, const std::vector<int>& values);

  HeadsetAudioSettings m_audio;
};
