// What the device scan needs of the HID layer: the list of interfaces present right now, each
// with its path and the attributes and top-level usage the system reports for it. Listing reads
// what the system already knows; it opens no device node.
#pragma once

#include <vector>

#include "hid/HidBus.h"

class IHidInterfaceSource {
 public:
  virtual ~IHidInterfaceSource() = default;
  // Fills out with the interfaces present now. False when the list could not be taken; out is
  // then not to be used.
  virtual bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) = 0;
};

// The interfaces of a HID bus: hidraw and the simulated devices for the program.
class CHidBusInterfaceSource : public IHidInterfaceSource {
 public:
  explicit CHidBusInterfaceSource(hid::CHidBus& bus) : m_bus(bus) {}
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override { return m_bus.Enumerate(out); }

 private:
  hid::CHidBus& m_bus;
};
