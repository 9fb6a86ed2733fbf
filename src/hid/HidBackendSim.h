// The HID backend over the device simulators: their HID interfaces appear and open exactly
// like hidraw nodes, so the channel and transport code cannot tell them apart.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hid/HidBus.h"

namespace sim {
class CSimBus;
class CSimBusWatch;
struct SimNodeInfo;
}

namespace hid {

class CHidBackendSim final : public CHidBackend {
 public:
  explicit CHidBackendSim(sim::CSimBus& bus);

  bool Enumerate(std::vector<HidInterfaceInfo>& out) override;
  bool OwnsPath(const std::wstring& path) const override;
  int Open(const std::wstring& path, unsigned access, std::unique_ptr<CHidHandle>& out) override;
  // Readable after a simulated device was plugged or unplugged.
  int ChangeFd() const override;
  bool DrainChanges() override;

  // The simulated bus the program's default HID bus shows.
  static sim::CSimBus& GlobalSimBus();
  // Plugs the simulated devices of a comma-separated list ("keyboard,mouse").
  static void PlugNamedDevices(sim::CSimBus& bus, const char* list);

 private:
  // A node's interfaces as last described, with what they were described from: a node whose
  // description is unchanged is not parsed again on the next listing.
  struct CachedNode;
  sim::CSimBus& m_bus;
  std::shared_ptr<sim::CSimBusWatch> m_watch;
  std::mutex m_cacheMutex;
  std::map<int, std::shared_ptr<const CachedNode>> m_cache;
};

}  // namespace hid
