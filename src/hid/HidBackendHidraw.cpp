#include "hid/HidBackendHidraw.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/WorkerState.h"
#include "platform/Text.h"

namespace hid {

namespace {

// The stop descriptor of the calling worker thread (-1, which poll skips, on any other thread):
// a read on a worker also ends when the worker is asked to stop, so that a reader may wait for
// a report without a time-out.
int WorkerCancelFd() {
  const platform::CWorkerState* worker = platform::CWorkerState::Current();
  return worker != nullptr ? worker->CancelFd() : -1;
}

constexpr std::size_t kMaxReport = 4096;

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string Parent(const std::string& path) {
  const auto pos = path.rfind('/');
  return pos == std::string::npos || pos == 0 ? std::string("/") : path.substr(0, pos);
}

// "HID_ID=0003:0000320F:00005055" of the HID device's uevent.
bool ParseHidId(const std::string& uevent, unsigned& bus, unsigned& vid, unsigned& pid) {
  std::istringstream in(uevent);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("HID_ID=", 0) != 0) continue;
    return std::sscanf(line.c_str() + 7, "%x:%x:%x", &bus, &vid, &pid) == 3;
  }
  return false;
}

bool ReadNumber(const std::string& path, int base, long& value) {
  std::string text;
  if (!ReadFile(path, text)) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, base);
  return end != text.c_str();
}

bool IsNodeName(const std::string& name) { return CHidrawWatch::IsNodeName(name); }

std::string NodeOf(const std::wstring& path) {
  std::string node = platform::WideToUtf8(PathNode(path));
  std::transform(node.begin(), node.end(), node.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return IsNodeName(node) ? node : std::string();
}

int OpenErrorOf(int error) {
  switch (error) {
    case EACCES: case EPERM: return kHidOpenDenied;
    case ENOENT: case ENODEV: case ENXIO: return kHidOpenNotFound;
    default: return kHidOpenFailed;
  }
}

bool IsGoneError(int error) { return error == ENODEV || error == EIO || error == EPIPE || error == ESHUTDOWN; }

class CHidrawHandle final : public CHidHandle {
 public:
  CHidrawHandle(HidInterfaceInfo info, int fd)
      : m_info(std::move(info)), m_fd(fd), m_cancelFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~CHidrawHandle() override {
    if (m_fd >= 0) close(m_fd);
    if (m_cancelFd >= 0) close(m_cancelFd);
  }

  const HidInterfaceInfo& Info() const override { return m_info; }

  int ReadInput(std::uint8_t* buffer, std::size_t size, std::size_t* got, DWORD timeoutMs) override {
    *got = 0;
    if (m_fd < 0) return kHidIoFailed;
    std::uint8_t raw[kMaxReport];
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      const int w = Wait(POLLIN, Remaining(start, timeoutMs));
      if (w != kHidIoOk) return w;
      const ssize_t n = ::read(m_fd, raw, sizeof raw);
      if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) continue;
        return IsGoneError(errno) ? kHidIoGone : kHidIoFailed;
      }
      if (n == 0) return kHidIoGone;
      if (RouteInputReport(*m_info.collection, raw, static_cast<std::size_t>(n), buffer, size, got)) return kHidIoOk;
    }
  }

  int WriteOutput(const std::uint8_t* buffer, std::size_t size, std::size_t* written, DWORD timeoutMs) override {
    *written = 0;
    if (m_fd < 0) return kHidIoFailed;
    for (;;) {
      const int w = Wait(POLLOUT, timeoutMs);
      if (w != kHidIoOk) return w;
      const ssize_t n = ::write(m_fd, buffer, size);
      if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) continue;
        return IsGoneError(errno) ? kHidIoGone : kHidIoFailed;
      }
      *written = static_cast<std::size_t>(n);
      return kHidIoOk;
    }
  }

  int SetFeature(const std::uint8_t* buffer, std::size_t size) override {
    if (m_fd < 0) return kHidIoFailed;
    const int r = ioctl(m_fd, HIDIOCSFEATURE(size), buffer);
    if (r < 0) return IsGoneError(errno) ? kHidIoGone : kHidIoFailed;
    return kHidIoOk;
  }

  int GetFeature(std::uint8_t* buffer, std::size_t size, std::size_t* got) override {
    *got = 0;
    if (m_fd < 0) return kHidIoFailed;
    const int r = ioctl(m_fd, HIDIOCGFEATURE(size), buffer);
    if (r < 0) return IsGoneError(errno) ? kHidIoGone : kHidIoFailed;
    *got = static_cast<std::size_t>(r);
    return kHidIoOk;
  }

  void Cancel() override {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t r = ::write(m_cancelFd, &one, sizeof one);
  }

  // The node itself: readable while its queue holds a report, and (POLLHUP) once it is gone.
  int InputReadyFd() const override { return m_fd; }

 private:
  // What is left of a time-out that started at start (INFINITE stays INFINITE).
  static DWORD Remaining(std::chrono::steady_clock::time_point start, DWORD timeoutMs) {
    if (timeoutMs == INFINITE) return INFINITE;
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return spent >= static_cast<long long>(timeoutMs) ? 0 : static_cast<DWORD>(timeoutMs - spent);
  }

  // Waits until the node is ready for the given events, the handle is cancelled or the time
  // runs out.
  int Wait(short events, DWORD timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
      int wait = -1;
      if (timeoutMs != INFINITE) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        wait = spent >= static_cast<long long>(timeoutMs) ? 0 : static_cast<int>(timeoutMs - spent);
      }
      // Only a read watches the worker's stop: a write, once begun, is carried out.
      pollfd fds[3] = {{m_cancelFd, POLLIN, 0}, {m_fd, events, 0}, {events == POLLIN ? WorkerCancelFd() : -1, POLLIN, 0}};
      const int p = poll(fds, 3, wait);
      if (p < 0) {
        if (errno == EINTR) continue;
        return kHidIoFailed;
      }
      if ((fds[0].revents | fds[2].revents) & POLLIN) return kHidIoCancelled;
      if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) return kHidIoGone;
      if (fds[1].revents & events) return kHidIoOk;
      if (p == 0) return kHidIoTimeout;
    }
  }

  HidInterfaceInfo m_info;
  int m_fd;
  int m_cancelFd;
};

}  // namespace

CHidBackendHidraw::CHidBackendHidraw(std::string sysRoot, std::string devRoot, OpenFunction open)
    : m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot)), m_open(std::move(open)), m_watch(m_devRoot) {
  if (!m_open) m_open = [](const std::string& path, int flags) { return ::open(path.c_str(), flags); };
}

bool CHidBackendHidraw::Describe(const std::string& node, std::vector<HidInterfaceInfo>& out) const {
  const std::string deviceLink = m_sysRoot + "/class/hidraw/" + node + "/device";
  std::string uevent;
  std::string descriptor;
  if (!ReadFile(deviceLink + "/uevent", uevent) || !ReadFile(deviceLink + "/report_descriptor", descriptor)) {
    return false;
  }
  unsigned bus = 0, vid = 0, pid = 0;
  if (!ParseHidId(uevent, bus, vid, pid)) return false;

  HidInterfaceInfo base;
  base.vendorId = static_cast<std::uint16_t>(vid);
  base.productId = static_cast<std::uint16_t>(pid);
  bool composite = false;
  char resolved[PATH_MAX];
  if (realpath(deviceLink.c_str(), resolved) != nullptr) {
    // hid device folder -> USB interface folder -> USB device folder
    const std::string interfaceDir = Parent(resolved);
    const std::string usbDir = Parent(interfaceDir);
    long number = 0;
    if (ReadNumber(interfaceDir + "/bInterfaceNumber", 16, number)) base.interfaceNumber = static_cast<int>(number);
    long count = 0;
    if (ReadNumber(usbDir + "/bNumInterfaces", 10, count)) composite = count > 1;
    long version = 0;
    if (ReadNumber(usbDir + "/bcdDevice", 16, version)) base.versionNumber = static_cast<std::uint16_t>(version);
  }
  const std::vector<std::uint8_t> bytes(descriptor.begin(), descriptor.end());
  AddCollections(base, composite, bytes, platform::Utf8ToWide(node), out);
  return true;
}

bool CHidBackendHidraw::Enumerate(std::vector<HidInterfaceInfo>& out) {
  const std::string dir = m_sysRoot + "/class/hidraw";
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return errno == ENOENT;  // no hidraw at all: nothing present
  std::vector<std::string> nodes;
  while (dirent* e = readdir(d)) {
    if (IsNodeName(e->d_name)) nodes.emplace_back(e->d_name);
  }
  closedir(d);
  std::sort(nodes.begin(), nodes.end(), [](const std::string& a, const std::string& b) {
    return std::atoi(a.c_str() + 6) < std::atoi(b.c_str() + 6);
  });
  std::lock_guard<std::mutex> lock(m_cacheMutex);
  std::map<std::string, CachedNode> seen;
  for (const auto& node : nodes) {
    const std::string link = NodeLink(node);
    auto cached = m_cache.find(node);
    if (!link.empty() && cached != m_cache.end() && cached->second.link == link) {
      out.insert(out.end(), cached->second.interfaces.begin(), cached->second.interfaces.end());
      seen.emplace(node, std::move(cached->second));
      continue;
    }
    std::vector<HidInterfaceInfo> interfaces;
    if (!Describe(node, interfaces)) continue;
    out.insert(out.end(), interfaces.begin(), interfaces.end());
    if (!link.empty()) seen.emplace(node, CachedNode{link, std::move(interfaces)});
  }
  m_cache = std::move(seen);  // nodes that went away are forgotten
  return true;
}

std::string CHidBackendHidraw::NodeLink(const std::string& node) const {
  const std::string entry = m_sysRoot + "/class/hidraw/" + node + "/device";
  char target[PATH_MAX];
  const ssize_t n = readlink(entry.c_str(), target, sizeof target - 1);
  if (n <= 0) return std::string();
  return std::string(target, static_cast<std::size_t>(n));
}

bool CHidBackendHidraw::OwnsPath(const std::wstring& path) const { return !NodeOf(path).empty(); }

int CHidBackendHidraw::Open(const std::wstring& path, unsigned access, std::unique_ptr<CHidHandle>& out) {
  const std::string node = NodeOf(path);
  if (node.empty()) return kHidOpenNotFound;
  std::vector<HidInterfaceInfo> interfaces;
  if (!Describe(node, interfaces)) return kHidOpenNotFound;
  for (auto& info : interfaces) {
    if (!SamePath(info.path, path)) continue;
    const std::string devPath = m_devRoot + "/" + node;
    int fd = -1;
    if (access == 0) {
      struct stat st {};
      if (stat(devPath.c_str(), &st) != 0) return OpenErrorOf(errno);
    } else {
      int flags = O_NONBLOCK | O_CLOEXEC;
      if ((access & kHidAccessRead) && (access & kHidAccessWrite)) flags |= O_RDWR;
      else if (access & kHidAccessWrite) flags |= O_WRONLY;
      else flags |= O_RDONLY;
      fd = m_open(devPath, flags);
      if (fd < 0) return OpenErrorOf(errno);
    }
    out = std::make_unique<CHidrawHandle>(std::move(info), fd);
    return kHidOpenOk;
  }
  return kHidOpenNotFound;
}

}  // namespace hid
