/*
 * Keeps the macro numbers in key assignments valid under two numberings: the position in the
 * library and the place in the short list of macros in use. CollectMacroList and RenumberForDevice
 * walk the keys in the same order with the same tests, so the number put into a key is its macro's
 * place in the collected list. A change to one walk must be made in the other too, or keys would
 * name the wrong macro. The repair functions edit a key list in place and tell the caller whether
 * it needs storing.
 */
#include "device/MacroKeyRefs.h"

#include <algorithm>

#include "device/BasicProfiledata.h"

namespace macrokeys {

namespace {

// A position missing from the map counts the same as one mapped to 255.
bool HasDeviceSlot(const std::map<int, int>& slotMap, int position) {
  const auto it = slotMap.find(position);
  return it != slotMap.end() && it->second != 255;
}

void TakeDefault(KeyAssignRecord& record) {
  const std::uint16_t key = record.current.keyIndex;
  // This copy overwrites keyIndex as well, hence the value saved before it and put back after.
  record.current = record.defaults;
  record.current.keyIndex = key;
}

}  // namespace

bool IsMacroAction(const KeyAction& action) { return action.type == kPlayMacro || action.type == kRepeatMacro; }

std::vector<int> CollectMacroList(const std::vector<KeyAssignRecord>& keys, const std::map<int, int>& slotMap,
                                  int macroCount) {
  std::vector<int> list;
  const int end = std::min(static_cast<int>(keys.size()), kDevicePositions);
  for (int p = 0; p < end; ++p) {
    const KeyAction& a = keys[p].current;
    if (!HasDeviceSlot(slotMap, p) || !IsMacroAction(a) || a.param >= macroCount) continue;
    if (std::find(list.begin(), list.end(), a.param) == list.end()) list.push_back(a.param);
  }
  return list;
}

std::vector<KeyAssignRecord> RenumberForDevice(const std::vector<KeyAssignRecord>& keys, const std::map<int, int>& slotMap,
                                               int macroCount) {
  std::vector<KeyAssignRecord> out = keys;
  std::vector<int> list;
  const int end = std::min(static_cast<int>(out.size()), kDevicePositions);
  for (int p = 0; p < end; ++p) {
    KeyAssignRecord& r = out[p];
    if (!HasDeviceSlot(slotMap, p) || !IsMacroAction(r.current)) continue;
    // Such a key takes no number, just as CollectMacroList passes it over.
    if (r.current.param >= macroCount) {
      TakeDefault(r);
      continue;
    }
    // Keys naming macros 7, 3 and 7 build the list {7, 3} and come out as 0, 1 and 0.
    auto it = std::find(list.begin(), list.end(), r.current.param);
    if (it == list.end()) {
      list.push_back(r.current.param);
      it = list.end() - 1;
    }
    // Fits a byte: at most 126 positions are walked, so the place is 125 at most.
    r.current.param = static_cast<std::uint8_t>(it - list.begin());
  }
  return out;
}

bool RepairDeletedMacro(std::vector<KeyAssignRecord>& keys, int deleted) {
  bool changed = false;
  for (KeyAssignRecord& r : keys) {
    if (!IsMacroAction(r.current)) continue;
    // With macro 2 deleted, references 1, 2 and 5 become 1, the key's default and 4.
    if (r.current.param == deleted) {
      TakeDefault(r);
      changed = true;
    } else if (r.current.param > deleted) {
      --r.current.param;
      changed = true;
    }
  }
  return changed;
}

bool RepairMissingMacros(std::vector<KeyAssignRecord>& keys, int macroCount) {
  bool changed = false;
  for (KeyAssignRecord& r : keys) {
    if (!IsMacroAction(r.current) || r.current.param < macroCount) continue;
    TakeDefault(r);
    changed = true;
  }
  return changed;
}

int RepairDeletedMacroInProfiles(CBasicProfiledata& profile, const std::vector<CDuiString>& paths, int deleted) {
  int written = 0;
  for (const CDuiString& path : paths) {
    // A file that does not load is passed over, and the rest are still repaired.
    if (profile.LoadSecondProfile(path).isNull()) continue;
    std::vector<KeyAssignRecord> keys = profile.GetSecondKeyList();
    if (!RepairDeletedMacro(keys, deleted)) continue;
    // Load, edit and save share the profile data's one second document, so each file is finished
    // before the next is loaded.
    profile.SetSecondKeyList(keys);
    if (profile.SaveSecondProfile(path) == 0) ++written;
  }
  return written;
}

}  // namespace macrokeys
