// The generic device kinds: keyboard, mouse, mouse pad and headset.
#pragma once

#include "sim/SimDevice.h"

namespace sim {

// Keyboard 320F:5055: boot keyboard on interface 0, the vendor interface (four collections)
// on interface 1. 170 key slots (122 of them keys, the rest empty), 8 KiB of macro memory,
// 20 screen frames, four on-board profiles whose configuration blocks lie 50 bytes apart.
class CSimKeyboard : public CSimDevice {
 public:
  CSimKeyboard();
};

// Wired mouse, identity 0000:0000 as the program's tables expect: boot mouse on interface 0,
// the vendor interface on interface 1. 11 key slots with the standard buttons in its key code
// table, sensor 0x3325, five on-board profiles in its configuration memory.
class CSimMouse : public CSimDevice {
 public:
  CSimMouse();
};

// Mouse pad 320F:1004: boot keyboard on interface 0, the vendor interface on interface 1.
class CSimMousePad : public CSimDevice {
 public:
  CSimMousePad();
};

// Headset 0C76:1630: audio on interfaces 0-2, one HID collection (consumer page) on interface 3
// carrying the sync reports, the light output reports and the command packets.
class CSimHeadset : public CSimDevice {
 public:
  CSimHeadset();
  int CommandInterface() const override { return 3; }
  int SyncInterface() const override { return 3; }
  std::uint8_t SyncReportId() const override { return 1; }
};

}  // namespace sim
