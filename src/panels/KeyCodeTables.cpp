/*
 * Holds the constant key tables and two linear searches that turn a scan code or an assignment
 * into a row number. The row number joins the tables: scan code 0x1E without the extended flag
 * gives row 8, whose action is type 0x20, code 0x04 and whose text id is keyboard_key_A. Rows must
 * therefore be added or moved in each parallel table at once, with the counts in the header. Both
 * searches compare exact values and answer -1 when no row fits. The include is also needed for
 * linkage: its extern declarations make these const arrays visible to other files.
 */
#include "panels/KeyCodeTables.h"

// Rows 0-7 modifiers, 8-113 other keyboard keys (HID usages), 114-131 media and browser keys
// (consumer usages, low byte then high byte), 132-134 power functions, 135-139 M keys, 140-141
// FN and GM. The key id is the key's virtual-key code; 0x101 tells the keypad Enter from Enter,
// 0xFF marks a key without one.
const std::array<KeyAction, kVirtualKeyActionCount> VirtualKeyActionTable = {{
    {0x0A2, 0x20, 0x01, 0x00, 0},  // 0 keyboard_key_LCtrl
    {0x0A0, 0x20, 0x02, 0x00, 0},  // 1 keyboard_key_LShift
    {0x0A4, 0x20, 0x04, 0x00, 0},  // 2 keyboard_key_LAlt
    {0x05B, 0x20, 0x08, 0x00, 0},  // 3 keyboard_key_LWin
    {0x0A3, 0x20, 0x10, 0x00, 0},  // 4 keyboard_key_RCtrl
    {0x0A1, 0x20, 0x20, 0x00, 0},  // 5 keyboard_key_RShift
    {0x0A5, 0x20, 0x40, 0x00, 0},  // 6 keyboard_key_RAlt
    {0x05C, 0x20, 0x80, 0x00, 0},  // 7 keyboard_key_RWin
    {0x041, 0x20, 0x00, 0x04, 0},  // 8 keyboard_key_A
    {0x042, 0x20, 0x00, 0x05, 0},  // 9 keyboard_key_B
    {0x043, 0x20, 0x00, 0x06, 0},  // 10 keyboard_key_C
    {0x044, 0x20, 0x00, 0x07, 0},  // 11 keyboard_key_D
    {0x045, 0x20, 0x00, 0x08, 0},  // 12 keyboard_key_E
    {0x046, 0x20, 0x00, 0x09, 0},  // 13 keyboard_key_F
    {0x047, 0x20, 0x00, 0x0A, 0},  // 14 keyboard_key_G
    {0x048, 0x20, 0x00, 0x0B, 0},  // 15 keyboard_key_H
    {0x049, 0x20, 0x00, 0x0C, 0},  // 16 keyboard_key_I
    {0x04A, 0x20, 0x00, 0x0D, 0},  // 17 keyboard_key_J
    {0x04B, 0x20, 0x00, 0x0E, 0},  // 18 keyboard_key_K
    {0x04C, 0x20, 0x00, 0x0F, 0},  // 19 keyboard_key_L
    {0x04D, 0x20, 0x00, 0x10, 0},  // 20 keyboard_key_M
    {0x04E, 0x20, 0x00, 0x11, 0},  // 21 keyboard_key_N
    {0x04F, 0x20, 0x00, 0x12, 0},  // 22 keyboard_key_O
    {0x050, 0x20, 0x00, 0x13, 0},  // 23 keyboard_key_P
    {0x051, 0x20, 0x00, 0x14, 0},  // 24 keyboard_key_Q
    {0x052, 0x20, 0x00, 0x15, 0},  // 25 keyboard_key_R
    {0x053, 0x20, 0x00, 0x16, 0},  // 26 keyboard_key_S
    {0x054, 0x20, 0x00, 0x17, 0},  // 27 keyboard_key_T
    {0x055, 0x20, 0x00, 0x18, 0},  // 28 keyboard_key_U
    {0x056, 0x20, 0x00, 0x19, 0},  // 29 keyboard_key_V
    {0x057, 0x20, 0x00, 0x1A, 0},  // 30 keyboard_key_W
    {0x058, 0x20, 0x00, 0x1B, 0},  // 31 keyboard_key_X
    {0x059, 0x20, 0x00, 0x1C, 0},  // 32 keyboard_key_Y
    {0x05A, 0x20, 0x00, 0x1D, 0},  // 33 keyboard_key_Z
    {0x031, 0x20, 0x00, 0x1E, 0},  // 34 keyboard_key_1
    {0x032, 0x20, 0x00, 0x1F, 0},  // 35 keyboard_key_2
    {0x033, 0x20, 0x00, 0x20, 0},  // 36 keyboard_key_3
    {0x034, 0x20, 0x00, 0x21, 0},  // 37 keyboard_key_4
    {0x035, 0x20, 0x00, 0x22, 0},  // 38 keyboard_key_5
    {0x036, 0x20, 0x00, 0x23, 0},  // 39 keyboard_key_6
    {0x037, 0x20, 0x00, 0x24, 0},  // 40 keyboard_key_7
    {0x038, 0x20, 0x00, 0x25, 0},  // 41 keyboard_key_8
    {0x039, 0x20, 0x00, 0x26, 0},  // 42 keyboard_key_9
    {0x030, 0x20, 0x00, 0x27, 0},  // 43 keyboard_key_0
    {0x00D, 0x20, 0x00, 0x28, 0},  // 44 keyboard_key_Enter
    {0x01B, 0x20, 0x00, 0x29, 0},  // 45 keyboard_key_Esc
    {0x008, 0x20, 0x00, 0x2A, 0},  // 46 keyboard_key_BackSpace
    {0x009, 0x20, 0x00, 0x2B, 0},  // 47 keyboard_key_Tab
    {0x020, 0x20, 0x00, 0x2C, 0},  // 48 keyboard_key_Space
    {0x0BD, 0x20, 0x00, 0x2D, 0},  // 49 keyboard_key_-
    {0x0BB, 0x20, 0x00, 0x2E, 0},  // 50 keyboard_key_=
    {0x0DB, 0x20, 0x00, 0x2F, 0},  // 51 keyboard_key_[
    {0x0DD, 0x20, 0x00, 0x30, 0},  // 52 keyboard_key_]
    {0x0DC, 0x20, 0x00, 0x31, 0},  // 53 keyboard_key_xiegang
    {0x0BA, 0x20, 0x00, 0x33, 0},  // 54 keyboard_key_;
    {0x0DE, 0x20, 0x00, 0x34, 0},  // 55 keyboard_key_'
    {0x0C0, 0x20, 0x00, 0x35, 0},  // 56 keyboard_key_`
    {0x0BC, 0x20, 0x00, 0x36, 0},  // 57 keyboard_key_<
    {0x0BE, 0x20, 0x00, 0x37, 0},  // 58 keyboard_key_.
    {0x0BF, 0x20, 0x00, 0x38, 0},  // 59 keyboard_key_/
    {0x014, 0x20, 0x00, 0x39, 0},  // 60 keyboard_key_Caplk
    {0x070, 0x20, 0x00, 0x3A, 0},  // 61 keyboard_key_F1
    {0x071, 0x20, 0x00, 0x3B, 0},  // 62 keyboard_key_F2
    {0x072, 0x20, 0x00, 0x3C, 0},  // 63 keyboard_key_F3
    {0x073, 0x20, 0x00, 0x3D, 0},  // 64 keyboard_key_F4
    {0x074, 0x20, 0x00, 0x3E, 0},  // 65 keyboard_key_F5
    {0x075, 0x20, 0x00, 0x3F, 0},  // 66 keyboard_key_F6
    {0x076, 0x20, 0x00, 0x40, 0},  // 67 keyboard_key_F7
    {0x077, 0x20, 0x00, 0x41, 0},  // 68 keyboard_key_F8
    {0x078, 0x20, 0x00, 0x42, 0},  // 69 keyboard_key_F9
    {0x079, 0x20, 0x00, 0x43, 0},  // 70 keyboard_key_F10
    {0x07A, 0x20, 0x00, 0x44, 0},  // 71 keyboard_key_F11
    {0x07B, 0x20, 0x00, 0x45, 0},  // 72 keyboard_key_F12
    {0x02C, 0x20, 0x00, 0x46, 0},  // 73 keyboard_key_Print Scr
    {0x091, 0x20, 0x00, 0x47, 0},  // 74 keyboard_key_Scroll Lock
    {0x013, 0x20, 0x00, 0x48, 0},  // 75 keyboard_key_Pause
    {0x02D, 0x20, 0x00, 0x49, 0},  // 76 keyboard_key_Insert
    {0x024, 0x20, 0x00, 0x4A, 0},  // 77 keyboard_key_Home
    {0x021, 0x20, 0x00, 0x4B, 0},  // 78 keyboard_key_Page Up
    {0x02E, 0x20, 0x00, 0x4C, 0},  // 79 keyboard_key_Delete
    {0x023, 0x20, 0x00, 0x4D, 0},  // 80 keyboard_key_End
    {0x022, 0x20, 0x00, 0x4E, 0},  // 81 keyboard_key_Page Down
    {0x027, 0x20, 0x00, 0x4F, 0},  // 82 keyboard_key_Right
    {0x025, 0x20, 0x00, 0x50, 0},  // 83 keyboard_key_Left
    {0x028, 0x20, 0x00, 0x51, 0},  // 84 keyboard_key_Down
    {0x026, 0x20, 0x00, 0x52, 0},  // 85 keyboard_key_Up
    {0x090, 0x20, 0x00, 0x53, 0},  // 86 keyboard_key_Num Lock
    {0x06F, 0x20, 0x00, 0x54, 0},  // 87 keyboard_key_Num /
    {0x06A, 0x20, 0x00, 0x55, 0},  // 88 keyboard_key_Num *
    {0x06D, 0x20, 0x00, 0x56, 0},  // 89 keyboard_key_Num -
    {0x06B, 0x20, 0x00, 0x57, 0},  // 90 keyboard_key_Num +
    {0x101, 0x20, 0x00, 0x58, 0},  // 91 keyboard_key_Num Enter
    {0x061, 0x20, 0x00, 0x59, 0},  // 92 keyboard_key_Num 1
    {0x062, 0x20, 0x00, 0x5A, 0},  // 93 keyboard_key_Num 2
    {0x063, 0x20, 0x00, 0x5B, 0},  // 94 keyboard_key_Num 3
    {0x064, 0x20, 0x00, 0x5C, 0},  // 95 keyboard_key_Num 4
    {0x065, 0x20, 0x00, 0x5D, 0},  // 96 keyboard_key_Num 5
    {0x066, 0x20, 0x00, 0x5E, 0},  // 97 keyboard_key_Num 6
    {0x067, 0x20, 0x00, 0x5F, 0},  // 98 keyboard_key_Num 7
    {0x068, 0x20, 0x00, 0x60, 0},  // 99 keyboard_key_Num 8
    {0x069, 0x20, 0x00, 0x61, 0},  // 100 keyboard_key_Num 9
    {0x060, 0x20, 0x00, 0x62, 0},  // 101 keyboard_key_Num 0
    {0x06E, 0x20, 0x00, 0x63, 0},  // 102 keyboard_key_Decimal
    {0x05D, 0x20, 0x00, 0x65, 0},  // 103 keyboard_key_App
    {0x0E2, 0x20, 0x00, 0x64, 0},  // 104 keyboard_key_K45
    {0x0C1, 0x20, 0x00, 0x87, 0},  // 105 keyboard_key_K56
    {0x0FF, 0x20, 0x00, 0x89, 0},  // 106 keyboard_key_K14
    {0x0C2, 0x20, 0x00, 0x85, 0},  // 107 keyboard_key_K107
    {0x0EB, 0x20, 0x00, 0x8B, 0},  // 108 keyboard_key_K131
    {0x0FF, 0x20, 0x00, 0x8A, 0},  // 109 keyboard_key_K132
    {0x0FF, 0x20, 0x00, 0x88, 0},  // 110 keyboard_key_K133
    {0x0E9, 0x20, 0x00, 0x91, 0},  // 111 keyboard_key_K150
    {0x0FF, 0x20, 0x00, 0x90, 0},  // 112 keyboard_key_K151
    {0x0BF, 0x20, 0x00, 0x32, 0},  // 113 keyboard_key_K42
    {0x0B7, 0x30, 0x92, 0x01, 0},  // 114 keyboard_key_Launch App2
    {0x0AC, 0x30, 0x23, 0x02, 0},  // 115 keyboard_key_Browaer Home
    {0x0B3, 0x30, 0xCD, 0x00, 0},  // 116 keyboard_key_Media Play Pause
    {0x0AA, 0x30, 0x21, 0x02, 0},  // 117 keyboard_key_Browser Search
    {0x0B4, 0x30, 0x8A, 0x01, 0},  // 118 keyboard_key_Launch Mail
    {0x0AF, 0x30, 0xE9, 0x00, 0},  // 119 keyboard_key_Volume Up
    {0x0AD, 0x30, 0xE2, 0x00, 0},  // 120 keyboard_key_Volume Mute
    {0x0B2, 0x30, 0xB7, 0x00, 0},  // 121 keyboard_key_Media Stop
    {0x0AE, 0x30, 0xEA, 0x00, 0},  // 122 keyboard_key_Volume Down
    {0x0AB, 0x30, 0x2A, 0x02, 0},  // 123 keyboard_key_Browser Favorites
    {0x0A7, 0x30, 0x25, 0x02, 0},  // 124 keyboard_key_Browser ForWard
    {0x0A6, 0x30, 0x24, 0x02, 0},  // 125 keyboard_key_Browser Back
    {0x0B1, 0x30, 0xB6, 0x00, 0},  // 126 keyboard_key_Media Prev Track
    {0x0B0, 0x30, 0xB5, 0x00, 0},  // 127 keyboard_key_Media Next Track
    {0x0B6, 0x30, 0x94, 0x01, 0},  // 128 keyboard_key_Computer
    {0x0A8, 0x30, 0x27, 0x02, 0},  // 129 keyboard_key_Browser Refresh
    {0x0A9, 0x30, 0x26, 0x02, 0},  // 130 wed_stop
    {0x0B5, 0x30, 0x83, 0x01, 0},  // 131 keyboard_key_Launch Media Select
    {0x103, 0x40, 0x01, 0x00, 0},  // 132 keyboard_key_Power
    {0x104, 0x40, 0x02, 0x00, 0},  // 133 keyboard_key_Sleep
    {0x105, 0x40, 0x04, 0x00, 0},  // 134 keyboard_key_Wakeup
    {0x000, 0xD0, 0xA2, 0x01, 0},  // 135 keyboard_key_M1
    {0x000, 0xD0, 0xA2, 0x02, 0},  // 136 keyboard_key_M2
    {0x000, 0xD0, 0xA2, 0x03, 0},  // 137 keyboard_key_M3
    {0x000, 0xD0, 0xA2, 0x04, 0},  // 138 keyboard_key_M4
    {0x000, 0xD0, 0xA2, 0x05, 0},  // 139 keyboard_key_M5
    {0x000, 0xA0, 0x01, 0x00, 0},  // 140 keyboard_key_FN
    {0x000, 0xA0, 0x1B, 0x00, 0},  // 141 keyboard_key_GM
}};

// Entry n names the key in row n of VirtualKeyActionTable, so the order carries the meaning: a row
// left out in the middle shifts the names of the keys after it, and the compiler does not notice,
// as missing entries at the end just become null pointers. One entry too many does fail to
// compile. The strings are text ids, not the text shown; the panel hands them to a label that
// looks them up. Spellings such as keyboard_key_Browaer Home and wed_stop are thus part of the id
// and can change only together with the texts stored under them.
const std::array<const wchar_t*, kVirtualKeyActionCount> KeyNameTable = {{
    L"keyboard_key_LCtrl",
    L"keyboard_key_LShift",
    L"keyboard_key_LAlt",
    L"keyboard_key_LWin",
    L"keyboard_key_RCtrl",
    L"keyboard_key_RShift",
    L"keyboard_key_RAlt",
    L"keyboard_key_RWin",
    L"keyboard_key_A",
    L"keyboard_key_B",
    L"keyboard_key_C",
    L"keyboard_key_D",
    L"keyboard_key_E",
    L"keyboard_key_F",
    L"keyboard_key_G",
    L"keyboard_key_H",
    L"keyboard_key_I",
    L"keyboard_key_J",
    L"keyboard_key_K",
    L"keyboard_key_L",
    L"keyboard_key_M",
    L"keyboard_key_N",
    L"keyboard_key_O",
    L"keyboard_key_P",
    L"keyboard_key_Q",
    L"keyboard_key_R",
    L"keyboard_key_S",
    L"keyboard_key_T",
    L"keyboard_key_U",
    L"keyboard_key_V",
    L"keyboard_key_W",
    L"keyboard_key_X",
    L"keyboard_key_Y",
    L"keyboard_key_Z",
    L"keyboard_key_1",
    L"keyboard_key_2",
    L"keyboard_key_3",
    L"keyboard_key_4",
    L"keyboard_key_5",
    L"keyboard_key_6",
    L"keyboard_key_7",
    L"keyboard_key_8",
    L"keyboard_key_9",
    L"keyboard_key_0",
    L"keyboard_key_Enter",
    L"keyboard_key_Esc",
    L"keyboard_key_BackSpace",
    L"keyboard_key_Tab",
    L"keyboard_key_Space",
    L"keyboard_key_-",
    L"keyboard_key_=",
    L"keyboard_key_[",
    L"keyboard_key_]",
    L"keyboard_key_xiegang",
    L"keyboard_key_;",
    L"keyboard_key_'",
    L"keyboard_key_`",
    L"keyboard_key_<",
    L"keyboard_key_.",
    L"keyboard_key_/",
    L"keyboard_key_Caplk",
    L"keyboard_key_F1",
    L"keyboard_key_F2",
    L"keyboard_key_F3",
    L"keyboard_key_F4",
    L"keyboard_key_F5",
    L"keyboard_key_F6",
    L"keyboard_key_F7",
    L"keyboard_key_F8",
    L"keyboard_key_F9",
    L"keyboard_key_F10",
    L"keyboard_key_F11",
    L"keyboard_key_F12",
    L"keyboard_key_Print Scr",
    L"keyboard_key_Scroll Lock",
    L"keyboard_key_Pause",
    L"keyboard_key_Insert",
    L"keyboard_key_Home",
    L"keyboard_key_Page Up",
    L"keyboard_key_Delete",
    L"keyboard_key_End",
    L"keyboard_key_Page Down",
    L"keyboard_key_Right",
    L"keyboard_key_Left",
    L"keyboard_key_Down",
    L"keyboard_key_Up",
    L"keyboard_key_Num Lock",
    L"keyboard_key_Num /",
    L"keyboard_key_Num *",
    L"keyboard_key_Num -",
    L"keyboard_key_Num +",
    L"keyboard_key_Num Enter",
    L"keyboard_key_Num 1",
    L"keyboard_key_Num 2",
    L"keyboard_key_Num 3",
    L"keyboard_key_Num 4",
    L"keyboard_key_Num 5",
    L"keyboard_key_Num 6",
    L"keyboard_key_Num 7",
    L"keyboard_key_Num 8",
    L"keyboard_key_Num 9",
    L"keyboard_key_Num 0",
    L"keyboard_key_Decimal",
    L"keyboard_key_App",
    L"keyboard_key_K45",
    L"keyboard_key_K56",
    L"keyboard_key_K14",
    L"keyboard_key_K107",
    L"keyboard_key_K131",
    L"keyboard_key_K132",
    L"keyboard_key_K133",
    L"keyboard_key_K150",
    L"keyboard_key_K151",
    L"keyboard_key_K42",
    L"keyboard_key_Launch App2",
    L"keyboard_key_Browaer Home",
    L"keyboard_key_Media Play Pause",
    L"keyboard_key_Browser Search",
    L"keyboard_key_Launch Mail",
    L"keyboard_key_Volume Up",
    L"keyboard_key_Volume Mute",
    L"keyboard_key_Media Stop",
    L"keyboard_key_Volume Down",
    L"keyboard_key_Browser Favorites",
    L"keyboard_key_Browser ForWard",
    L"keyboard_key_Browser Back",
    L"keyboard_key_Media Prev Track",
    L"keyboard_key_Media Next Track",
    L"keyboard_key_Computer",
    L"keyboard_key_Browser Refresh",
    L"wed_stop",
    L"keyboard_key_Launch Media Select",
    L"keyboard_key_Power",
    L"keyboard_key_Sleep",
    L"keyboard_key_Wakeup",
    L"keyboard_key_M1",
    L"keyboard_key_M2",
    L"keyboard_key_M3",
    L"keyboard_key_M4",
    L"keyboard_key_M5",
    L"keyboard_key_FN",
    L"keyboard_key_GM",
}};

// Set-1 make codes without the 0xE0 prefix, which the prefix turns into the extended flag.
const std::array<ScanCodeRow, kScanCodeCount> ScanCodeTable = {{
    {0x0A2, 0x1D, 0},  // 0
    {0x0A0, 0x2A, 0},  // 1
    {0x0A4, 0x38, 0},  // 2
    {0x05B, 0x5B, 1},  // 3
    {0x0A3, 0x1D, 1},  // 4
    {0x0A1, 0x36, 0},  // 5
    {0x0A5, 0x38, 1},  // 6
    {0x05C, 0x5C, 1},  // 7
    {0x041, 0x1E, 0},  // 8
    {0x042, 0x30, 0},  // 9
    {0x043, 0x2E, 0},  // 10
    {0x044, 0x20, 0},  // 11
    {0x045, 0x12, 0},  // 12
    {0x046, 0x21, 0},  // 13
    {0x047, 0x22, 0},  // 14
    {0x048, 0x23, 0},  // 15
    {0x049, 0x17, 0},  // 16
    {0x04A, 0x24, 0},  // 17
    {0x04B, 0x25, 0},  // 18
    {0x04C, 0x26, 0},  // 19
    {0x04D, 0x32, 0},  // 20
    {0x04E, 0x31, 0},  // 21
    {0x04F, 0x18, 0},  // 22
    {0x050, 0x19, 0},  // 23
    {0x051, 0x10, 0},  // 24
    {0x052, 0x13, 0},  // 25
    {0x053, 0x1F, 0},  // 26
    {0x054, 0x14, 0},  // 27
    {0x055, 0x16, 0},  // 28
    {0x056, 0x2F, 0},  // 29
    {0x057, 0x11, 0},  // 30
    {0x058, 0x2D, 0},  // 31
    {0x059, 0x15, 0},  // 32
    {0x05A, 0x2C, 0},  // 33
    {0x031, 0x02, 0},  // 34
    {0x032, 0x03, 0},  // 35
    {0x033, 0x04, 0},  // 36
    {0x034, 0x05, 0},  // 37
    {0x035, 0x06, 0},  // 38
    {0x036, 0x07, 0},  // 39
    {0x037, 0x08, 0},  // 40
    {0x038, 0x09, 0},  // 41
    {0x039, 0x0A, 0},  // 42
    {0x030, 0x0B, 0},  // 43
    {0x00D, 0x1C, 0},  // 44
    {0x01B, 0x01, 0},  // 45
    {0x008, 0x0E, 0},  // 46
    {0x009, 0x0F, 0},  // 47
    {0x020, 0x39, 0},  // 48
    {0x0BD, 0x0C, 0},  // 49
    {0x0BB, 0x0D, 0},  // 50
    {0x0DB, 0x1A, 0},  // 51
    {0x0DD, 0x1B, 0},  // 52
    {0x0DC, 0x2B, 0},  // 53
    {0x0BA, 0x27, 0},  // 54
    {0x0DE, 0x28, 0},  // 55
    {0x0C0, 0x29, 0},  // 56
    {0x0BC, 0x33, 0},  // 57
    {0x0BE, 0x34, 0},  // 58
    {0x0BF, 0x35, 0},  // 59
    {0x014, 0x3A, 0},  // 60
    {0x070, 0x3B, 0},  // 61
    {0x071, 0x3C, 0},  // 62
    {0x072, 0x3D, 0},  // 63
    {0x073, 0x3E, 0},  // 64
    {0x074, 0x3F, 0},  // 65
    {0x075, 0x40, 0},  // 66
    {0x076, 0x41, 0},  // 67
    {0x077, 0x42, 0},  // 68
    {0x078, 0x43, 0},  // 69
    {0x079, 0x44, 0},  // 70
    {0x07A, 0x57, 0},  // 71
    {0x07B, 0x58, 0},  // 72
    {0x02C, 0x37, 1},  // 73
    {0x091, 0x46, 0},  // 74
    {0x013, 0x45, 0},  // 75
    {0x02D, 0x52, 1},  // 76
    {0x024, 0x47, 1},  // 77
    {0x021, 0x49, 1},  // 78
    {0x02E, 0x53, 1},  // 79
    {0x023, 0x4F, 1},  // 80
    {0x022, 0x51, 1},  // 81
    {0x027, 0x4D, 1},  // 82
    {0x025, 0x4B, 1},  // 83
    {0x028, 0x50, 1},  // 84
    {0x026, 0x48, 1},  // 85
    {0x090, 0x45, 1},  // 86
    {0x06F, 0x35, 1},  // 87
    {0x06A, 0x37, 0},  // 88
    {0x06D, 0x4A, 0},  // 89
    {0x06B, 0x4E, 0},  // 90
    {0x101, 0x1C, 1},  // 91
    {0x061, 0x4F, 0},  // 92
    {0x062, 0x50, 0},  // 93
    {0x063, 0x51, 0},  // 94
    {0x064, 0x4B, 0},  // 95
    {0x065, 0x4C, 0},  // 96
    {0x066, 0x4D, 0},  // 97
    {0x067, 0x47, 0},  // 98
    {0x068, 0x48, 0},  // 99
    {0x069, 0x49, 0},  // 100
    {0x060, 0x52, 0},  // 101
    {0x06E, 0x53, 0},  // 102
    {0x05D, 0x5D, 1},  // 103
    {0x0E2, 0x56, 0},  // 104
    {0x0C1, 0x73, 0},  // 105
    {0x0FF, 0x7D, 0},  // 106
    {0x0C2, 0x7E, 0},  // 107
    {0x0EB, 0x7B, 0},  // 108
    {0x0FF, 0x79, 0},  // 109
    {0x0FF, 0x70, 0},  // 110
    {0x0E9, 0x71, 0},  // 111
    {0x0FF, 0x72, 0},  // 112
}};

// Compares both values, because the scan code alone is ambiguous: 0x1D is left Ctrl in row 0
// without the flag and right Ctrl in row 4 with it, and 0x1C is Enter in row 44 or keypad Enter in
// row 91. Each pair of code and flag stands in the table once, so the first hit is the only one.
// The row found also fits VirtualKeyActionTable and KeyNameTable, whose first 113 rows are the
// same keys in the same order. The virtual key could not serve for this, as 0xFF marks four rows.
int FindScanCodeRow(unsigned scanCode, bool extended) {
  // The bound is this table's own 113 rows, not the 142 of the other two: media, power, M, FN and
  // GM keys, and row 113, have no scan code here and cannot be found this way.
  for (std::size_t i = 0; i < ScanCodeTable.size(); ++i) {
    const ScanCodeRow& row = ScanCodeTable[i];
    // scanCode is compared at full width with a one-byte field, so a caller must strip the 0xE0
    // prefix and pass it as extended: 0x1D with true gives row 4, while 0xE01D matches no row. The
    // stored flag is a byte, and comparing it with 0 turns it into a bool before the test against
    // extended. For 0x45 the flag is what separates Pause, row 75 without it, from Num Lock, row
    // 86 with it.
    if (row.scanCode == scanCode && (row.extended != 0) == extended) return static_cast<int>(i);
  }
  // Also the answer for scan code 0, which no row uses. Row 0 is left Ctrl, a real key, so a
  // caller must test for a negative result and not for zero.
  return -1;
}

// Turns a stored assignment back into a key; key index and spare byte are not compared. The other
// three bytes must all match, so a key held together with a modifier is not found as a whole:
// under type 0x20, param 0x02 with code 0x04, left Shift with A, fits no row, while 0x02 with code
// 0 gives row 1, left Shift itself, and 0 with 0x04 gives row 8, A. To name such a pair, the key
// is looked up on its own with param 0. Each combination of the three bytes stands in the table
// once.
int FindKeyActionRow(std::uint8_t type, std::uint8_t param, std::uint8_t code, int fromRow) {
  // A negative fromRow starts at row 0; the test must come before the cast, since -1 as
  // std::size_t would be the largest value and the loop would end at once. A fromRow of 142 or
  // more is no error either: the loop body does not run and the result is -1. Starting at
  // kModifierRowCount, 8, leaves out the modifier rows, where code is 0 and param holds the
  // modifier's bit. The index returned counts from the table's start, not from fromRow.
  for (std::size_t i = fromRow < 0 ? 0 : static_cast<std::size_t>(fromRow); i < VirtualKeyActionTable.size(); ++i) {
    const KeyAction& row = VirtualKeyActionTable[i];
    // For media keys param and code are the low and high byte of one usage: 0x0223 in row 115 is
    // searched as param 0x23 and code 0x02, and would not be found with the bytes swapped. For the
    // M keys the number is in code while param stays 0xA2. The type has to be compared too,
    // because the bytes repeat across types: param 0x01 with code 0 is left Ctrl under 0x20, Power
    // under 0x40 and FN under 0xA0.
    if (row.type == type && row.param == param && row.code == code) return static_cast<int>(i);
  }
  // A stored action need not have a row: mouse, macro and DPI types do not occur in this table,
  // and neither does an empty keyboard action, type 0x20 with param and code 0. The result must be
  // checked before it indexes KeyNameTable, as -1 cast to std::size_t lies far past the end.
  return -1;
}
