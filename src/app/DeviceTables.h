// The built-in tables of supported models. DeviceOptionTable, DevicePageTable and
// UpdateTargetTable share their row numbering (0 mouse, 1 keyboard, 2 mouse pad, 3 headset, or
// the application itself in UpdateTargetTable); that number is also a page's page row and the
// position of its entry in the device list. Nothing changes them at run time.
#pragma once

#include <array>
#include <cstdint>

#include "device/DeviceInterfaceRow.h"

// How a model's entry in the device list is built and what its page is given.
struct DeviceOptionRow {
  const wchar_t* optionXml;    // skin file of the device-list entry
  const wchar_t* optionGroup;  // option group of the entry's "device_select"
  const wchar_t* powerSwitch;  // tab layout that holds the power widgets
  const wchar_t* kindName;     // entry label, user-data sub-folder, default profile base name
  std::int32_t lightFileIndex;
  std::int32_t vid;
  std::int32_t pid;
  std::int32_t deviceType;
  std::int32_t sub;
};

// What a model's device page holds.
struct DevicePageRow {
  std::int32_t lightCount;
  std::int32_t keyCount;
  std::int32_t hasStatusQuery;
  std::int32_t logoLed;        // -1 for none
  const wchar_t* pageXml;      // skin file of the device page
  const wchar_t* lightName;    // base name of the light-effects document
};

// One row of the firmware and version list.
struct UpdateTargetRow {
  std::int32_t kind;
  std::int32_t flag;
  std::int32_t version;
  const wchar_t* vendor;
  const wchar_t* projectCode;
  const wchar_t* productName;
  const wchar_t* displayName;
  const wchar_t* versionText;
};

inline constexpr int kDeviceOptionTableCount = 4;
inline constexpr int kDevicePageTableCount = 4;
inline constexpr int kUpdateTargetTableCount = 4;
inline constexpr int kHidInterfaceTableCount = 11;

extern const std::array<DeviceOptionRow, kDeviceOptionTableCount> DeviceOptionTable;
extern const std::array<DevicePageRow, kDevicePageTableCount> DevicePageTable;
extern const std::array<UpdateTargetRow, kUpdateTargetTableCount> UpdateTargetTable;
// Every row starts free: attached 0 and an empty path.
extern const std::array<HidInterfaceRow, kHidInterfaceTableCount> HidInterfaceTable;

// The first DeviceOptionTable row with these four values; -1 when none has them.
int FindOptionRow(int vid, int pid, int deviceType, int sub);
// The first HidInterfaceTable row with these four values; -1 when none has them.
int FindHidRow(int vid, int pid, int deviceType, int role);
