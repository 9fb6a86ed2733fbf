// The HID backend over Linux hidraw. Interfaces are read from sysfs
// (<sys>/class/hidraw/hidrawN/device: uevent, report_descriptor, and the USB interface and
// device folders above it) and opened as <dev>/hidrawN. Every open file of a hidraw node gets
// every input report of the USB interface; a handle keeps those of its own collection. The
// device folder is watched, so that a change of its hidraw nodes can be waited for.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hid/HidBus.h"
#include "hid/HidrawWatch.h"

namespace hid {

class CHidBackendHidraw final : public CHidBackend {
 public:
  // open: how a /dev node is opened (::open when empty); tests give a stand-in.
  using OpenFunction = std::function<int(const std::string& path, int flags)>;
  CHidBackendHidraw(std::string sysRoot, std::string devRoot, OpenFunction open = {});

  bool Enumerate(std::vector<HidInterfaceInfo>& out) override;
  bool OwnsPath(const std::wstring& path) const override;
  int Open(const std::wstring& path, unsigned access, std::unique_ptr<CHidHandle>& out) override;
  // Notices of hidraw nodes created, removed, moved or changed in the device folder.
  int ChangeFd() const override { return m_watch.Fd(); }
  bool DrainChanges() override { return m_watch.Drain(); }

 private:
  bool Describe(const std::string& node, std::vector<HidInterfaceInfo>& out) const;
  // Where <sys>/class/hidraw/<node>/device points; empty when it is not a link.
  std::string NodeLink(const std::string& node) const;

  // The interfaces of each node as last read, with the link they were read under. The link
  // names the kernel's HID device instance, which is new whenever a node number is reused, so
  // a node whose link is unchanged is the same device and needs no second reading of sysfs.
  struct CachedNode {
    std::string link;
    std::vector<HidInterfaceInfo> interfaces;
  };

  std::string m_sysRoot;
  std::string m_devRoot;
  OpenFunction m_open;
  CHidrawWatch m_watch;
  std::mutex m_cacheMutex;
  std::map<std::string, CachedNode> m_cache;
};

}  // namespace hid
