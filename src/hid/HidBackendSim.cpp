#include "hid/HidBackendSim.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cwctype>

#include "platform/WorkerState.h"
#include "sim/SimBus.h"
#include "sim/SimCatalog.h"

namespace hid {

namespace {

// The stop descriptor of the calling worker thread (-1, which poll skips, on any other thread):
// a read on a worker also ends when the worker is asked to stop, so that a reader may wait for
// a report without a time-out.
int WorkerCancelFd() {
  const platform::CWorkerState* worker = platform::CWorkerState::Current();
  return worker != nullptr ? worker->CancelFd() : -1;
}

constexpr wchar_t kNodePrefix[] = L"sim";

std::wstring NodeName(int id) { return kNodePrefix + std::to_wstring(id); }

int NodeId(const std::wstring& path) {
  std::wstring node = PathNode(path);
  for (auto& c : node) c = static_cast<wchar_t>(std::towlower(c));
  // Nine digits at most, so that the number always fits an int.
  if (node.rfind(kNodePrefix, 0) != 0 || node.size() <= 3 || node.size() > 3 + 9) return -1;
  for (std::size_t i = 3; i < node.size(); ++i) {
    if (node[i] < L'0' || node[i] > L'9') return -1;
  }
  return std::stoi(node.substr(3));
}

void DescribeNode(const sim::SimNodeInfo& n, std::vector<HidInterfaceInfo>& out) {
  HidInterfaceInfo base;
  base.vendorId = n.vendorId;
  base.productId = n.productId;
  base.versionNumber = n.version;
  base.interfaceNumber = n.interfaceNumber;
  AddCollections(base, n.interfaceCount > 1, n.descriptor, NodeName(n.id), out);
}

class CSimHandle final : public CHidHandle {
 public:
  CSimHandle(HidInterfaceInfo info, std::shared_ptr<sim::CSimPort> port)
      : m_info(std::move(info)), m_port(std::move(port)), m_cancelFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~CSimHandle() override {
    if (m_cancelFd >= 0) close(m_cancelFd);
  }

  const HidInterfaceInfo& Info() const override { return m_info; }

  int ReadInput(std::uint8_t* buffer, std::size_t size, std::size_t* got, DWORD timeoutMs) override {
    *got = 0;
    if (!m_port) return kHidIoFailed;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::uint8_t> report;
    for (;;) {
      const int r = m_port->Read(report);
      if (r < 0) return kHidIoGone;
      if (r > 0) {
        if (RouteInputReport(*m_info.collection, report.data(), report.size(), buffer, size, got)) return kHidIoOk;
        continue;  // a report of another collection of this interface
      }
      int wait = -1;
      if (timeoutMs != INFINITE) {
        // Round the rest up, so that a read never gives up before its full time-out.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return kHidIoTimeout;
        wait = static_cast<int>(left);
      }
      // A read on one of our worker threads also ends when the worker is asked to stop, so that
      // a reader may wait without a time-out.
      pollfd fds[3] = {{m_cancelFd, POLLIN, 0}, {m_port->Fd(), POLLIN, 0}, {WorkerCancelFd(), POLLIN, 0}};
      const int p = poll(fds, 3, wait);
      if (p < 0 && errno != EINTR) return kHidIoFailed;
      if ((fds[0].revents | fds[2].revents) & POLLIN) return kHidIoCancelled;
      if (p == 0) return kHidIoTimeout;
    }
  }

  int WriteOutput(const std::uint8_t* buffer, std::size_t size, std::size_t* written, DWORD) override {
    *written = 0;
    if (!m_port) return kHidIoFailed;
    if (Cancelled()) return kHidIoCancelled;
    const int r = m_port->Write(buffer, size);
    if (r < 0) return kHidIoGone;
    *written = static_cast<std::size_t>(r);
    return kHidIoOk;
  }

  int SetFeature(const std::uint8_t* buffer, std::size_t size) override {
    if (!m_port) return kHidIoFailed;
    return m_port->SetFeature(buffer, size) < 0 ? kHidIoGone : kHidIoOk;
  }

  int GetFeature(std::uint8_t* buffer, std::size_t size, std::size_t* got) override {
    *got = 0;
    if (!m_port) return kHidIoFailed;
    const int r = m_port->GetFeature(buffer, size);
    if (r < 0) return kHidIoGone;
    *got = static_cast<std::size_t>(r);
    return kHidIoOk;
  }

  void Cancel() override {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t r = ::write(m_cancelFd, &one, sizeof one);
  }

  // The port's descriptor stays readable while its queue holds a report and once the device is
  // gone; a handle opened for nothing but its capabilities has none.
  int InputReadyFd() const override { return m_port ? m_port->Fd() : -1; }

 private:
  bool Cancelled() const {
    pollfd fd{m_cancelFd, POLLIN, 0};
    return poll(&fd, 1, 0) > 0;
  }

  HidInterfaceInfo m_info;
  std::shared_ptr<sim::CSimPort> m_port;
  int m_cancelFd;
};

}  // namespace

CHidBackendSim::CHidBackendSim(sim::CSimBus& bus) : m_bus(bus), m_watch(bus.Watch()) {}

int CHidBackendSim::ChangeFd() const { return m_watch->Fd(); }

bool CHidBackendSim::DrainChanges() { return m_watch->Drain(); }

sim::CSimBus& CHidBackendSim::GlobalSimBus() { return sim::CSimBus::Global(); }

void CHidBackendSim::PlugNamedDevices(sim::CSimBus& bus, const char* list) {
  if (list != nullptr) sim::PlugNamedDevices(bus, list);
}

struct CHidBackendSim::CachedNode {
  sim::SimNodeInfo node;
  std::vector<HidInterfaceInfo> interfaces;
};

namespace {

bool SameNode(const sim::SimNodeInfo& a, const sim::SimNodeInfo& b) {
  return a.id == b.id && a.vendorId == b.vendorId && a.productId == b.productId && a.version == b.version &&
         a.interfaceNumber == b.interfaceNumber && a.interfaceCount == b.interfaceCount && a.descriptor == b.descriptor;
}

}  // namespace

bool CHidBackendSim::Enumerate(std::vector<HidInterfaceInfo>& out) {
  std::lock_guard<std::mutex> lock(m_cacheMutex);
  std::map<int, std::shared_ptr<const CachedNode>> seen;
  for (auto& n : m_bus.Nodes()) {
    auto cached = m_cache.find(n.id);
    if (cached == m_cache.end() || !SameNode(cached->second->node, n)) {
      auto fresh = std::make_shared<CachedNode>();
      DescribeNode(n, fresh->interfaces);
      fresh->node = std::move(n);
      cached = m_cache.insert_or_assign(fresh->node.id, std::move(fresh)).first;
    }
    out.insert(out.end(), cached->second->interfaces.begin(), cached->second->interfaces.end());
    seen.emplace(cached->first, cached->second);
  }
  m_cache = std::move(seen);  // nodes that went away are forgotten
  return true;
}

bool CHidBackendSim::OwnsPath(const std::wstring& path) const { return NodeId(path) >= 0; }

int CHidBackendSim::Open(const std::wstring& path, unsigned access, std::unique_ptr<CHidHandle>& out) {
  const int id = NodeId(path);
  for (const auto& n : m_bus.Nodes()) {
    if (n.id != id) continue;
    std::vector<HidInterfaceInfo> interfaces;
    DescribeNode(n, interfaces);
    for (auto& info : interfaces) {
      if (!SamePath(info.path, path)) continue;
      std::shared_ptr<sim::CSimPort> port;
      if (access != 0) {
        port = m_bus.Open(id);
        if (!port) return kHidOpenNotFound;
      }
      out = std::make_unique<CSimHandle>(std::move(info), std::move(port));
      return kHidOpenOk;
    }
  }
  return kHidOpenNotFound;
}

}  // namespace hid
