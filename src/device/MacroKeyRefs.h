// Key assignments that play a macro (action type 0x70 play mode, 0x71 repeat count) name it by
// its position in the device's macro library (the action's param). These functions find the
// macros a key list uses and keep the references right when macros go away.
#pragma once

#include <map>
#include <vector>

#include "device/DeviceRecords.h"
#include "uikit/UIString.h"

class CBasicProfiledata;

namespace macrokeys {

constexpr std::uint8_t kPlayMacro = 0x70;
constexpr std::uint8_t kRepeatMacro = 0x71;
// Positions 0..125 of a keyboard go to the device.
constexpr int kDevicePositions = 126;

bool IsMacroAction(const KeyAction& action);

// The library indexes the keys use (below macroCount), each once, in position order; only
// positions below kDevicePositions with a device slot (not 255) count.
std::vector<int> CollectMacroList(const std::vector<KeyAssignRecord>& keys, const std::map<int, int>& slotMap,
                                  int macroCount);
// The key list as the device gets it: each macro reference renumbered to its place in
// CollectMacroList, a reference to a macro that does not exist replaced by the key's default.
std::vector<KeyAssignRecord> RenumberForDevice(const std::vector<KeyAssignRecord>& keys, const std::map<int, int>& slotMap,
                                               int macroCount);
// Macro `deleted` is gone: keys bound to it take their default action, keys bound to a later
// macro follow it down by one. True when anything changed.
bool RepairDeletedMacro(std::vector<KeyAssignRecord>& keys, int deleted);
// Keys bound to a macro at or beyond macroCount take their default action. True when anything
// changed.
bool RepairMissingMacros(std::vector<KeyAssignRecord>& keys, int macroCount);

// Macro `deleted` is gone: repairs the key list of each profile file (loaded as the profile
// data's second document) and writes back the files whose list changed. The number of files
// written.
int RepairDeletedMacroInProfiles(CBasicProfiledata& profile, const std::vector<CDuiString>& paths, int deleted);

}  // namespace macrokeys
