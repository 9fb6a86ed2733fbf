// The keys that the program can name or assign. Three tables, parallel row for row:
// VirtualKeyActionTable (the key's id and the action that assigns it), KeyNameTable (the language
// text id of its name) and ScanCodeTable (the scan code and extended flag under which the input
// hook reports it; only the first kScanCodeCount keys have one).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "panels/KeyAction.h"

inline constexpr std::size_t kVirtualKeyActionCount = 142;
inline constexpr std::size_t kScanCodeCount = 113;
// The eight modifier keys come first: left Ctrl, Shift, Alt, Win, then the right ones.
inline constexpr int kModifierRowCount = 8;

struct ScanCodeRow {
  std::uint16_t virtualKey = 0;
  std::uint8_t scanCode = 0;
  std::uint8_t extended = 0;
};

extern const std::array<KeyAction, kVirtualKeyActionCount> VirtualKeyActionTable;
extern const std::array<const wchar_t*, kVirtualKeyActionCount> KeyNameTable;
extern const std::array<ScanCodeRow, kScanCodeCount> ScanCodeTable;

// The first ScanCodeTable row with this scan code and extended flag; -1 when none has them.
int FindScanCodeRow(unsigned scanCode, bool extended);
// The first VirtualKeyActionTable row from fromRow on with this type, param and code; -1 when none.
int FindKeyActionRow(std::uint8_t type, std::uint8_t param, std::uint8_t code, int fromRow = 0);
