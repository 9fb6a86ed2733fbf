#include "platform/RemoteWindow.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Ipc.h"
#include "platform/IpcServer.h"
#include "platform/IpcWire.h"
#include "platform/Sync.h"
#include "platform/ThreadLoop.h"
#include "platform/Trace.h"
#include "platform/WorkerState.h"

namespace platform {
namespace {

// A post or a send has this long to get its record into the peer's socket.
constexpr std::uint64_t kWriteLimitMs = 2000;

struct SocketEntry {
  std::string path;
  std::string classHash;
  std::string titleHash;
  pid_t pid = 0;
};

// Socket names are <class hash>-<title hash>-<pid>-<n>.
bool ParseEntry(const std::string& folder, const std::string& name, SocketEntry* entry) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dash = name.find('-', start);
    parts.push_back(name.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  if (parts.size() != 4 || parts[0].size() != 16 || parts[1].size() != 16) return false;
  char* end = nullptr;
  const long pid = std::strtol(parts[2].c_str(), &end, 10);
  if (end == parts[2].c_str() || *end != '\0' || pid <= 0) return false;
  entry->path = folder + "/" + name;
  entry->classHash = parts[0];
  entry->titleHash = parts[1];
  entry->pid = static_cast<pid_t>(pid);
  return true;
}

bool ProcessAlive(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// The sockets of other processes' windows, oldest process first; those of ended processes are
// cleared away on the way.
std::vector<SocketEntry> ListPeers() {
  std::vector<SocketEntry> entries;
  const std::string folder = CIpcServer::SocketFolder();
  if (folder.empty()) return entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (dirent* item = readdir(dir)) {
    SocketEntry entry;
    if (!ParseEntry(folder, item->d_name, &entry)) continue;
    if (entry.pid == getpid()) continue;
    if (!ProcessAlive(entry.pid)) {
      unlink(entry.path.c_str());
      continue;
    }
    entries.push_back(entry);
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const SocketEntry& a, const SocketEntry& b) {
    return a.pid != b.pid ? a.pid < b.pid : a.path < b.path;
  });
  return entries;
}

int ConnectTo(const std::string& path) {
  sockaddr_un address{};
  int folderFd = -1;
  if (!MakeSocketAddress(path, &address, &folderFd)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    error = errno;
    close(fd);
    fd = -1;
  }
  if (folderFd >= 0) close(folderFd);
  errno = error;  // for the caller, when the connection failed
  return fd;
}

class CSocket {
 public:
  explicit CSocket(int fd) : m_fd(fd) {}
  ~CSocket() {
    if (m_fd >= 0) close(m_fd);
  }
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;
  int Fd() const { return m_fd; }

 private:
  int m_fd;
};

bool SendRecord(int fd, const IpcHeader& header, const void* data) {
  const std::uint64_t deadline = SteadyNowMs() + kWriteLimitMs;
  if (!WriteFully(fd, &header, sizeof header, deadline)) return false;
  return header.cbData == 0 || WriteFully(fd, data, header.cbData, deadline);
}

bool PostTo(const std::string& path, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) return false;  // its data cannot outlive a post
  CSocket socket(ConnectTo(path));
  if (socket.Fd() < 0) return false;
  IpcHeader header;
  header.magic = kIpcMagic;
  header.kind = static_cast<std::uint32_t>(IpcKind::Post);
  header.msg = msg;
  header.wParam = wParam;
  header.lParam = lParam;
  return SendRecord(socket.Fd(), header, nullptr);
}

// Waits for the answer while serving sends to this thread, as a local cross-thread send does,
// so that two processes sending to each other do not wait on each other until the time-out.
bool AwaitReply(int fd, std::uint64_t deadline, std::int64_t* result) {
  std::shared_ptr<CThreadLoop> self = CThreadLoop::Current();
  CWorkerState* worker = CWorkerState::Current();
  for (;;) {
    const std::uint64_t now = SteadyNowMs();
    if (now >= deadline) return false;
    pollfd fds[3] = {{fd, POLLIN, 0}, {self->WakeFd(), POLLIN, 0},
                     {worker != nullptr ? worker->CancelFd() : -1, POLLIN, 0}};
    const int ready = poll(fds, 3, static_cast<int>(std::min<std::uint64_t>(deadline - now, 60000)));
    if (ready < 0 && errno != EINTR) return false;
    if (fds[2].revents != 0) return false;
    if (fds[1].revents != 0) {
      self->DrainWake();
      self->RunQueuedCalls();
    }
    if (fds[0].revents != 0) return ReadFully(fd, result, sizeof *result, deadline);
  }
}

}  // namespace

bool RemotePost(const WindowRecord& proxy, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PostTo(proxy.socketPath, msg, wParam, lParam);
}

LRESULT RemoteSend(const WindowRecord& proxy, UINT msg, WPARAM wParam, LPARAM lParam, DWORD timeoutMs,
                   bool* notRun) {
  if (notRun != nullptr) *notRun = true;
  if (CurrentWorkerStopping()) return 0;
  IpcHeader header;
  header.magic = kIpcMagic;
  header.kind = static_cast<std::uint32_t>(IpcKind::Send);
  header.msg = msg;
  header.wParam = wParam;
  header.lParam = lParam;
  const void* data = nullptr;
  if (msg == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (record == nullptr || record->cbData > kIpcMaxData || (record->cbData != 0 && record->lpData == nullptr)) {
      return 0;
    }
    header.kind = static_cast<std::uint32_t>(IpcKind::CopyData);
    header.lParam = 0;
    header.dwData = record->dwData;
    header.cbData = record->cbData;
    data = record->lpData;
  }
  CSocket socket(ConnectTo(proxy.socketPath));
  if (socket.Fd() < 0 || !SendRecord(socket.Fd(), header, data)) return 0;
  const DWORD limit = std::min<DWORD>(timeoutMs, kRemoteSendLimitMs);
  std::int64_t result = 0;
  if (!AwaitReply(socket.Fd(), SteadyNowMs() + limit, &result)) return 0;
  if (notRun != nullptr) *notRun = false;
  return static_cast<LRESULT>(result);
}

void RemoteBroadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
  for (const SocketEntry& entry : ListPeers()) PostTo(entry.path, msg, wParam, lParam);
}

HWND RemoteFind(const std::wstring& className, const std::wstring& title) {
  const std::string classHash = className.empty() ? std::string() : NameHash(className);
  const std::string titleHash = title.empty() ? std::string() : NameHash(title);
  for (const SocketEntry& entry : ListPeers()) {
    if (!classHash.empty() && entry.classHash != classHash) continue;
    if (!titleHash.empty() && entry.titleHash != titleHash) continue;
    // A socket nobody listens on was left by a program that ended while its process number
    // now belongs to another process: it must not hide a window that is really there.
    CSocket probe(ConnectTo(entry.path));
    if (probe.Fd() < 0 && errno == ECONNREFUSED) continue;
    return CWindowTable::Instance().ProxyFor(entry.path, className, title);
  }
  return nullptr;
}

void UnpublishWindow(HWND hwnd) { CIpcServer::Instance().Unpublish(hwnd); }

void RepublishWindow(HWND hwnd) {
  if (!IsWindowPublished(hwnd)) return;
  UnpublishWindow(hwnd);
  PublishWindow(hwnd);
}

bool RemoteWindowAlive(const WindowRecord& proxy) {
  const std::size_t slash = proxy.socketPath.rfind('/');
  if (slash == std::string::npos) return false;
  SocketEntry entry;
  if (!ParseEntry(proxy.socketPath.substr(0, slash), proxy.socketPath.substr(slash + 1), &entry)) return false;
  // A process that ended without taking its socket away (a crash) no longer has the window.
  return access(proxy.socketPath.c_str(), F_OK) == 0 && ProcessAlive(entry.pid);
}

}  // namespace platform
