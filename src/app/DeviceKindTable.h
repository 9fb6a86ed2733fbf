// One row per device kind: what the main window needs to know of a kind to build, bind and
// unbind its pages. A kind is its own folder (its page class) plus its row here and its rows in
// the device tables; nothing else in the main window names it.
#pragma once

#include <array>
#include <vector>

#include "device/DeviceInterfaceRow.h"

namespace hid {
class CHidBus;
}
class CMorvantaUSBDevice;

struct DeviceKindRow {
  // The kind of its pages and of its cable's interface rows.
  DeviceKind kind;
  // The kind of its 2.4 GHz receiver's rows; kDeviceKindNone for a device with one connection.
  // A device with a receiver moves between its cable and its receiver; its receiver rows open
  // the sync transport's receiver link, its own rows the cable's.
  DeviceKind receiverKind;
  // The root tag of its page skin and the page it creates.
  const wchar_t* pageTag;
  CMorvantaUSBDevice* (*createPage)(hid::CHidBus* bus);
  // Its pages are given their row of the device tables, and their logo LED.
  bool keepsPageRow;
  bool hasLogoLed;
  // Its pages follow the window being hidden, and light on their own while it is in use.
  bool followsWindowHidden;
  bool followsWindowActive;
  // Traces of arrival, removal and of the loss of one of its two connections; null for none.
  const wchar_t* arrivedTrace;
  const wchar_t* removedTrace;
  const wchar_t* lostTrace;

  bool HasReceiver() const { return receiverKind != kDeviceKindNone; }
  bool OwnsRowKind(int rowKind) const { return rowKind == kind || (HasReceiver() && rowKind == receiverKind); }
};

inline constexpr int kDeviceKindCount = 4;
extern const std::array<DeviceKindRow, kDeviceKindCount> DeviceKindTable;

// The position in DeviceKindTable of the kind whose cable or receiver rows have this kind; -1 for none.
int KindSlotOfRow(int rowKind);
