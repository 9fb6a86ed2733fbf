/*
 * Holds two tables that are joined by row index, and two searches that turn a button bit or a
 * move's Type byte into a text id.
 */
#include "panels/MouseEventTable.h"

// The row order matters: the searches take rows 0 to 9 as buttons and 10 to 13 as moves.
const MouseEventRow MouseEventTable[kMouseEventRows] = {
    {513, 0x10, 1, 0x81},  {514, 0x10, 1, 0x01},  {516, 0x10, 2, 0x81},  {517, 0x10, 2, 0x01},
    {519, 0x10, 4, 0x81},  {520, 0x10, 4, 0x01},  {523, 0x10, 16, 0x81}, {524, 0x10, 16, 0x01},
    {523, 0x10, 8, 0x81},  {524, 0x10, 8, 0x01},  {4, 0x15, 0, 0x84},    {4, 0x15, 0, 0x04},
    {5, 0x15, 0, 0x85},    {5, 0x15, 0, 0x05},    {522, 0x12, 0, 0x00},
};

const wchar_t* const MouseEventTextIds[kMouseEventRows] = {
    L"mouse_key_left",          L"mouse_key_left",           L"mouse_key_right",       L"mouse_key_right",
    L"mouse_key_middle",        L"mouse_key_middle",         L"mouse_key_forward",     L"mouse_key_forward",
    L"mouse_key_back",          L"mouse_key_back",           L"mouse_move_to_left_text",
    L"mouse_move_to_right_text", L"mouse_move_to_up_text",   L"mouse_move_to_down_text",
    L"mouse_cursor_text",
};

const wchar_t* MouseButtonTextId(int button) {
  // The down and up rows share a text, so the first match will do: button 8 stops at row 8.
  for (int i = 0; i <= kMouseEventRows - 6; ++i) {
    if (MouseEventTable[i].button == button) return MouseEventTextIds[i];
  }
  return nullptr;
}

const wchar_t* MouseMoveTextId(int typeByte) {
  // Bit 7 tells the directions apart: 0x84 finds left, 0x04 right.
  for (int i = kMouseEventRows - 5; i <= kMouseEventRows - 2; ++i) {
    if (MouseEventTable[i].type == typeByte) return MouseEventTextIds[i];
  }
  return nullptr;
}
