// Report descriptors of the simulated devices' HID interfaces.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// Boot keyboard without report ids: modifiers, reserved byte, LED output, six key codes.
std::vector<std::uint8_t> BootKeyboardDescriptor();
// Boot mouse without report ids: five buttons, 16-bit X and Y, wheel.
std::vector<std::uint8_t> BootMouseDescriptor();
// The vendor interface of the keyboards, mice, pads and receivers, four top-level collections:
// col01 keyboard (id 1), col02 system control (id 2), col03 consumer control (id 3, the sync
// reports: one 16-bit usage), col04 vendor page 0xFF1C usage 0x92 (id 4, 63-byte input and
// output: the command packets).
std::vector<std::uint8_t> VendorInterfaceDescriptor();
// The headset's HID interface: one consumer collection with the sync input (id 1), the light
// output report (id 0xFF, 16 bytes) and the command packets (id 4).
std::vector<std::uint8_t> HeadsetDescriptor();

}  // namespace sim
