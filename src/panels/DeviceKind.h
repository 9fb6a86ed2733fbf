// The kinds of device that a page, its entry in the device list and the setting panels serve.
// A keyboard or mouse reached through its 2.4 GHz receiver has interface rows of a kind of its
// own; its page keeps the wired kind.
#pragma once

#include <cstdint>

enum DeviceKind : std::uint16_t {
  kDeviceKindNone = 0,
  kDeviceKindKeyboard = 1,
  kDeviceKindMouse = 2,
  kDeviceKindMousePad = 3,
  kDeviceKindHeadsetOther = 4,  // an entry of this kind shows the headset's icons
  kDeviceKindHub = 5,           // an entry of this kind shows the hub's icons
  kDeviceKindMouseReceiver = 6,
  kDeviceKindHeadset = 7,
  kDeviceKindKeyboardReceiver = 9,
};

// The kinds of the rows of a device's 2.4 GHz receiver.
inline constexpr bool IsReceiverKind(int kind) {
  return kind == kDeviceKindMouseReceiver || kind == kDeviceKindKeyboardReceiver;
}
