// What the device scan needs of the HID layer: the list of interfaces present right now, each
// with its path and the attributes and top-level usage the system reports for it. Listing reads
// what the system already knows; it opens no device node.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HidInterfaceInfo {
  std::wstring path;
  std::uint16_t vid = 0;
  std::uint16_t pid = 0;
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
};

class IHidInterfaceSource {
 public:
  virtual ~IHidInterfaceSource() = default;
  // Fills out with the interfaces present now. False when the list could not be taken; out is
  // then not to be used.
  virtual bool Enumerate(std::vector<HidInterfaceInfo>& out) = 0;
};
