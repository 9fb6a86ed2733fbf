// MouseEventTable: the 15 rows that map mouse messages and pointer-move directions to the fields
// of a macro event, and the language text ids of their labels.
#pragma once

#include <cstdint>

struct MouseEventRow {
  std::uint16_t message;  // mouse message, or 4 / 5 for a horizontal / vertical move
  std::uint8_t kind;      // 0x10 button, 0x15 move, 0x12 wheel
  std::uint8_t button;    // button bit: 1 left, 2 right, 4 middle, 8 back, 16 forward
  std::uint8_t type;      // the event's "Type", bit 7 set for "down"
};

constexpr int kMouseEventRows = 15;
extern const MouseEventRow MouseEventTable[kMouseEventRows];
extern const wchar_t* const MouseEventTextIds[kMouseEventRows];

// The text id of the first button row (rows 0 to count-6) with this button bit; null for none.
const wchar_t* MouseButtonTextId(int button);
// The text id of the move row (rows count-5 to count-2) whose Type byte is type (with bit 7
// for "down"); null for none.
const wchar_t* MouseMoveTextId(int typeByte);
