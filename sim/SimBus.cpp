/*
 * Simulates a bus on which devices come and go, with one numbered node for each interface of a
 * plugged device. A port opened on a node passes output and feature reports to the device and
 * queues the device's input reports for its reader. Watches tell listeners that the set of nodes
 * changed. Ports and watches signal through event descriptors, so a caller can poll them. The
 * shared state keeps only weak references to ports and watches, while ports keep the state alive.
 */
#include "sim/SimBus.h"

#include <algorithm>
#include <sys/eventfd.h>
#include <unistd.h>

namespace sim {

namespace {
// Like the hidraw buffer: a reader that falls behind loses the oldest reports.
constexpr std::size_t kPortQueueLimit = 256;
}

// One mutex guards the nodes, the watches and the next id. It is not recursive, so input reports,
// gone marks and notices are passed on only after it is released; the receivers have locks of
// their own or may call the bus again.
class CSimBusState : public std::enable_shared_from_this<CSimBusState> {
 public:
  struct Node {
    int id;
    std::shared_ptr<CSimDevice> device;
    SimInterface iface;
    std::vector<std::weak_ptr<CSimPort>> ports;
  };

  void Plug(const std::shared_ptr<CSimDevice>& device) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (const auto& n : m_nodes) {
        // Plugging a device that is already there changes nothing and sends no notice.
        if (n.device == device) return;
      }
      // Ids only count up, so the id of a removed node does not come to mean another one when a
      // device is plugged again.
      for (const auto& iface : device->Interfaces()) m_nodes.push_back(Node{m_nextId++, device, iface, {}});
    }
    std::weak_ptr<CSimBusState> self = shared_from_this();
    CSimDevice* raw = device.get();
    // The sink holds the bus weakly, so a device does not keep it alive and a report after its end
    // is dropped. The raw pointer serves only for comparison in Deliver.
    device->SetInputSink([self, raw](int iface, const std::vector<std::uint8_t>& report) {
      if (auto s = self.lock()) s->Deliver(raw, iface, report);
    });
    NotifyWatches();
  }

  // Removes all nodes of the device, then cuts its sink, then marks its ports gone and last tells
  // the watches. By the time a listener hears of it, the nodes are no longer listed. A device that
  // is not plugged is ignored.
  void Unplug(const CSimDevice* device) {
    std::vector<std::shared_ptr<CSimPort>> ports;
    std::shared_ptr<CSimDevice> keep;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        if (it->device.get() != device) {
          ++it;
          continue;
        }
        // Erasing the nodes may drop the last other reference; this one keeps the device alive
        // until its sink is cleared.
        keep = it->device;
        for (auto& w : it->ports) {
          if (auto p = w.lock()) ports.push_back(p);
        }
        it = m_nodes.erase(it);
      }
    }
    if (!keep) return;
    keep->SetInputSink(nullptr);
    for (auto& p : ports) p->MarkGone();
    NotifyWatches();
  }

  // A new watch reports only later changes, so take the watch first and list the nodes after it to
  // miss none. Watches whose owners let go are swept out here.
  std::shared_ptr<CSimBusWatch> Watch() {
    auto watch = std::make_shared<CSimBusWatch>();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_watches.erase(std::remove_if(m_watches.begin(), m_watches.end(), [](auto& w) { return w.expired(); }),
                    m_watches.end());
    m_watches.push_back(watch);
    return watch;
  }

  std::vector<SimNodeInfo> Nodes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SimNodeInfo> out;
    for (const auto& n : m_nodes) {
      out.push_back(SimNodeInfo{n.id, n.device->Name(), n.device->VendorId(), n.device->ProductId(),
                                n.device->Version(), n.iface.number, n.device->InterfaceCount(),
                                n.iface.usesReportIds, n.iface.descriptor});
    }
    return out;
  }

  bool HasNode(int id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_nodes.begin(), m_nodes.end(), [id](const Node& n) { return n.id == id; });
  }

  // Several ports may be open on one node, each with its own queue. The node refers to them
  // weakly, so dropping the last handle closes a port.
  std::shared_ptr<CSimPort> Open(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& n : m_nodes) {
      if (n.id != id) continue;
      std::shared_ptr<CSimPort> port(new CSimPort(shared_from_this(), id));
      n.ports.push_back(port);
      return port;
    }
    return nullptr;
  }

  // Finds the device and interface of a node; false when the node is gone.
  bool Target(int id, std::shared_ptr<CSimDevice>& device, int& iface) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& n : m_nodes) {
      if (n.id == id) {
        device = n.device;
        iface = n.iface.number;
        return true;
      }
    }
    return false;
  }

  // Collects the living ports under the lock and pushes after it; the shared pointers keep a port
  // from vanishing in between.
  void Deliver(const CSimDevice* device, int iface, const std::vector<std::uint8_t>& report) {
    std::vector<std::shared_ptr<CSimPort>> ports;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (auto& n : m_nodes) {
        if (n.device.get() != device || n.iface.number != iface) continue;
        n.ports.erase(std::remove_if(n.ports.begin(), n.ports.end(), [](auto& w) { return w.expired(); }),
                      n.ports.end());
        for (auto& w : n.ports) {
          if (auto p = w.lock()) ports.push_back(p);
        }
      }
    }
    for (auto& p : ports) p->Push(report);
  }

 private:
  // After the nodes changed, outside the lock, so that a listener may list at once.
  void NotifyWatches() {
    std::vector<std::shared_ptr<CSimBusWatch>> watches;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (auto& w : m_watches) {
        if (auto watch = w.lock()) watches.push_back(watch);
      }
    }
    for (auto& watch : watches) watch->Notify();
  }

  mutable std::mutex m_mutex;
  std::vector<Node> m_nodes;
  std::vector<std::weak_ptr<CSimBusWatch>> m_watches;
  int m_nextId = 1;
};

CSimBusWatch::CSimBusWatch() : m_eventFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CSimBusWatch::~CSimBusWatch() {
  if (m_eventFd >= 0) close(m_eventFd);
}

// Reading sets the event counter back to zero, so three notices since the last call give true once
// and then false. The descriptor does not block, so without a notice this returns at once.
bool CSimBusWatch::Drain() {
  std::uint64_t count = 0;
  return m_eventFd >= 0 && ::read(m_eventFd, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

void CSimBusWatch::Notify() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t r = ::write(m_eventFd, &one, sizeof one);
}

CSimPort::CSimPort(std::shared_ptr<CSimBusState> bus, int nodeId)
    : m_bus(std::move(bus)), m_nodeId(nodeId), m_eventFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CSimPort::~CSimPort() {
  if (m_eventFd >= 0) close(m_eventFd);
}

// The device is looked up and held by a shared pointer, then called with the bus lock free. A
// device that answers kGone is unplugged here, which also marks this port and its other ports
// gone.
int CSimPort::Write(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<CSimDevice> device;
  int iface = 0;
  if (Gone() || !m_bus->Target(m_nodeId, device, iface)) return -1;
  if (device->OnOutputReport(iface, data, size) == CSimDevice::kGone) {
    m_bus->Unplug(device.get());
    return -1;
  }
  return static_cast<int>(size);
}

int CSimPort::SetFeature(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<CSimDevice> device;
  int iface = 0;
  if (Gone() || !m_bus->Target(m_nodeId, device, iface)) return -1;
  device->OnSetFeature(iface, data, size);
  return static_cast<int>(size);
}

// Returns the device's own result, while -1 from the check above means that the node is gone.
int CSimPort::GetFeature(std::uint8_t* data, std::size_t size) {
  std::shared_ptr<CSimDevice> device;
  int iface = 0;
  if (Gone() || !m_bus->Target(m_nodeId, device, iface)) return -1;
  return device->OnGetFeature(iface, data, size);
}

int CSimPort::Read(std::vector<std::uint8_t>& report) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Reports queued before the device went are still handed out; -1 comes only once they are used
  // up. 0 means nothing has arrived yet.
  if (m_queue.empty()) return m_gone ? -1 : 0;
  report = std::move(m_queue.front());
  m_queue.pop_front();
  // The descriptor stays readable while reports wait. It is reset with the last one, but not on a
  // port that is gone, so that a polling reader wakes and gets the -1.
  if (m_queue.empty() && !m_gone) {
    std::uint64_t v = 0;
    [[maybe_unused]] const ssize_t r = ::read(m_eventFd, &v, sizeof v);
  }
  return 1;
}

bool CSimPort::Gone() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_gone;
}

void CSimPort::Push(const std::vector<std::uint8_t>& report) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_gone) return;
  // With 256 reports waiting, the oldest makes room for the new one. 255 then remain, so wasEmpty
  // is false and the descriptor, still readable, needs no second signal.
  if (m_queue.size() >= kPortQueueLimit) m_queue.pop_front();
  const bool wasEmpty = m_queue.empty();
  m_queue.push_back(report);
  if (wasEmpty) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t r = ::write(m_eventFd, &one, sizeof one);
  }
}

// Wakes a reader even when no report is waiting. The signal is given once, and later pushes are
// ignored.
void CSimPort::MarkGone() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_gone) return;
  m_gone = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t r = ::write(m_eventFd, &one, sizeof one);
}

CSimBus::CSimBus() : m_state(std::make_shared<CSimBusState>()) {}

// Works on a copy of the node list. Unplugging a device removes all its nodes, so Target fails for
// the others of that device and they are skipped. Open ports can outlive the bus, because they
// hold its state.
CSimBus::~CSimBus() {
  for (const auto& n : m_state->Nodes()) {
    std::shared_ptr<CSimDevice> device;
    int iface = 0;
    if (m_state->Target(n.id, device, iface)) m_state->Unplug(device.get());
  }
}

// Not deleted, so it can still be used while other static objects are being destroyed at exit.
CSimBus& CSimBus::Global() {
  static CSimBus* bus = new CSimBus();
  return *bus;
}

void CSimBus::Plug(const std::shared_ptr<CSimDevice>& device) {
  if (device) m_state->Plug(device);
}

void CSimBus::Unplug(const std::shared_ptr<CSimDevice>& device) {
  if (device) m_state->Unplug(device.get());
}

std::vector<SimNodeInfo> CSimBus::Nodes() const { return m_state->Nodes(); }
bool CSimBus::HasNode(int nodeId) const { return m_state->HasNode(nodeId); }
std::shared_ptr<CSimPort> CSimBus::Open(int nodeId) { return m_state->Open(nodeId); }
std::shared_ptr<CSimBusWatch> CSimBus::Watch() { return m_state->Watch(); }

}  // namespace sim
