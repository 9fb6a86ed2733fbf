// The device macro image: the macros that the key table refers to, packed for the device's macro
// memory (command 0x15). Little-endian throughout:
//   0  u16 0x55AA        2  u16 total length     4  u16 n (macros)     6..15 zero
//   16 u16 offset of each macro's record, then the records one after the other:
//      u16 event count, 2 zero bytes, then 4 bytes per event (delay low, delay high,
//      type | 0x80 for "down", button).
// Total length = 16 + 6n + 4 × (all events).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <json/value.h>

#include "uikit/UIString.h"

class CJsonFileHelper;

// Results of a macro download besides 0 (sent, or nothing to send) and k > 0 (too large).
enum MacroUploadResult : int {
  kMacroUploadNoMemory = -1,
  kMacroUploadChannelClosed = -2,
  kMacroUploadWriteFailed = -3,
};

// What building the image gave.
struct MacroImageBuild {
  // 0: built (image holds it) or nothing to send (image empty); k > 0: the image is k 4-byte
  // events too large for the memory, nothing built.
  int result = 0;
  std::vector<std::uint8_t> image;
};

// The "Events" of each listed macro, read once: the events of "MacroInfo"[index] of the folder's
// "macro.config". An index outside the library, an id that is not a time stamp, or a missing or
// unreadable macro file gives a macro without events. An empty result with hasLibrary false
// means there is no macro library.
std::vector<Json::Value> ReadMacroEvents(CJsonFileHelper& json, const CDuiString& folder, const std::vector<int>& indexes,
                                         bool* hasLibrary);

// Packs the macros (each an "Events" array, possibly null) into an image that must fit
// memoryBytes.
MacroImageBuild PackMacroImage(const std::vector<Json::Value>& macros, std::size_t memoryBytes);
