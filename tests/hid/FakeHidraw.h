// A fake sysfs and /dev tree for the hidraw backend, built in a temporary folder. Each /dev
// node is backed by sequenced-packet socket pairs, one per open, so that a test can play the
// device: every open file receives every report the device emits, as on hidraw.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hid/HidBackendHidraw.h"

namespace hidtest {

class CFakeHidrawTree {
 public:
  CFakeHidrawTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lomar-hidraw-XXXXXX").string();
    m_root = mkdtemp(pattern.data());
    std::filesystem::create_directories(m_root + "/sys/class/hidraw");
    std::filesystem::create_directories(m_root + "/dev");
  }
  ~CFakeHidrawTree() {
    for (auto& [path, peers] : m_peers) {
      for (int fd : peers) close(fd);
    }
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  CFakeHidrawTree(const CFakeHidrawTree&) = delete;
  CFakeHidrawTree& operator=(const CFakeHidrawTree&) = delete;

  std::string SysRoot() const { return m_root + "/sys"; }
  std::string DevRoot() const { return m_root + "/dev"; }

  // hidraw<node> as USB interface iface of a device with interfaceCount interfaces.
  void AddNode(int node, std::uint16_t vid, std::uint16_t pid, int iface, int interfaceCount,
               const std::vector<std::uint8_t>& descriptor) {
    char usb[64], hid[64], id[64];
    std::snprintf(usb, sizeof usb, "/sys/devices/usb1/1-%d", node + 1);
    std::snprintf(hid, sizeof hid, "/1-%d:1.%d/0003:%04X:%04X.%04X", node + 1, iface, vid, pid, node + 1);
    std::snprintf(id, sizeof id, "HID_ID=0003:0000%04X:0000%04X\nHID_NAME=test\n", vid, pid);
    const std::string usbDir = m_root + usb;
    const std::string hidDir = usbDir + hid;
    std::filesystem::create_directories(hidDir);
    Write(usbDir + "/bNumInterfaces", " " + std::to_string(interfaceCount) + "\n");
    Write(usbDir + "/bcdDevice", "0105\n");
    char number[8];
    std::snprintf(number, sizeof number, "%02x\n", iface);
    Write(std::filesystem::path(hidDir).parent_path().string() + "/bInterfaceNumber", number);
    Write(hidDir + "/uevent", id);
    Write(hidDir + "/report_descriptor", std::string(descriptor.begin(), descriptor.end()));
    const std::string classDir = m_root + "/sys/class/hidraw/hidraw" + std::to_string(node);
    std::filesystem::create_directories(classDir);
    std::filesystem::create_directory_symlink(hidDir, classDir + "/device");
    Write(DevRoot() + "/hidraw" + std::to_string(node), "");
  }

  // The kernel takes hidraw<node> away (its number may later serve another device).
  void RemoveNode(int node) {
    std::filesystem::remove_all(m_root + "/sys/class/hidraw/hidraw" + std::to_string(node));
    std::filesystem::remove(NodePath(node));
  }

  void DenyAccess(int node) { m_denied.push_back(DevRoot() + "/hidraw" + std::to_string(node)); }

  hid::CHidBackendHidraw::OpenFunction Opener() {
    return [this](const std::string& path, int) -> int {
      for (const auto& d : m_denied) {
        if (d == path) {
          errno = EACCES;
          return -1;
        }
      }
      if (!std::filesystem::exists(path)) {
        errno = ENOENT;
        return -1;
      }
      int sv[2];
      if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sv) != 0) return -1;
      std::lock_guard<std::mutex> lock(m_mutex);
      m_peers[path].push_back(sv[1]);
      return sv[0];
    };
  }

  // The device sends an input report: every open file of the node gets it.
  void Emit(int node, const std::vector<std::uint8_t>& report) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int fd : m_peers[NodePath(node)]) {
      [[maybe_unused]] const ssize_t r = ::send(fd, report.data(), report.size(), MSG_NOSIGNAL);
    }
  }

  // What the host wrote through the n-th open of the node.
  std::vector<std::uint8_t> Received(int node, std::size_t open) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint8_t> buffer(256);
    const ssize_t r = ::recv(m_peers[NodePath(node)].at(open), buffer.data(), buffer.size(), MSG_DONTWAIT);
    buffer.resize(r > 0 ? static_cast<std::size_t>(r) : 0);
    return buffer;
  }

  std::size_t OpenCount(int node) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peers[NodePath(node)].size();
  }

  // The device goes away: every open file of the node hangs up.
  void Unplug(int node) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int fd : m_peers[NodePath(node)]) close(fd);
    m_peers[NodePath(node)].clear();
  }

 private:
  std::string NodePath(int node) const { return DevRoot() + "/hidraw" + std::to_string(node); }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  std::string m_root;
  std::mutex m_mutex;
  std::map<std::string, std::vector<int>> m_peers;
  std::vector<std::string> m_denied;
};

}  // namespace hidtest
