// What the device scan needs of the HID layer: the list of interfaces present right now, each
// with its path and the attributes and top-level usage the system reports for it, and a way to
// wait until that list may have changed. Listing reads what the system already knows; it opens
// no device node.
#pragma once

#include <cstdint>
#include <vector>

#include "hid/HidBus.h"
#include "platform/Sync.h"

class IHidInterfaceSource {
 public:
  virtual ~IHidInterfaceSource() = default;
  // Fills out with the interfaces present now. False when the list could not be taken; out is
  // then not to be used.
  virtual bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) = 0;
  // Waits after a listing until the next one is due. False when stop was set or the calling
  // worker is being stopped. A source that cannot tell when its interfaces change lists again
  // after intervalMs.
  virtual bool WaitForNextListing(platform::CEvent& stop, DWORD intervalMs) {
    return platform::WaitForSingleObject(stop, intervalMs) == WAIT_TIMEOUT;
  }
};

// The interfaces of a HID bus: hidraw and the simulated devices for the program.
//
// When every backend of the bus tells of its changes, a wait lasts until a change (then the
// next listing is due at once) or, as a safety net for a notice that never came, a re-list
// period. A notice may come before the system has finished the change it announces (the kernel
// takes a hidraw node out of the device folder before its sysfs entry), so for a short while
// after one the listings follow each other at the plain interval. A bus with a backend that
// cannot tell lists at the plain interval throughout.
class CHidBusInterfaceSource : public IHidInterfaceSource {
 public:
  static constexpr DWORD kRelistMs = 2000;
  static constexpr DWORD kSettleMs = 500;

  explicit CHidBusInterfaceSource(hid::CHidBus& bus) : m_bus(bus) {}
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override { return m_bus.Enumerate(out); }
  bool WaitForNextListing(platform::CEvent& stop, DWORD intervalMs) override;

  void SetRelistMs(DWORD ms) { m_relistMs = ms; }
  void SetSettleMs(DWORD ms) { m_settleMs = ms; }

 private:
  // How a wait ended: stop, the next listing is due, or the descriptors could not be waited on.
  enum class WaitEnd { kStop, kList, kFailed };
  WaitEnd WaitOnChanges(platform::CEvent& stop, const std::vector<int>& fds, std::uint64_t dueMs);

  hid::CHidBus& m_bus;
  DWORD m_relistMs = kRelistMs;
  DWORD m_settleMs = kSettleMs;
  std::uint64_t m_settleUntilMs = 0;  // until then, listings keep the plain interval
};
