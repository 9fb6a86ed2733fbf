#include "platform/RemoteWindow.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <list>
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

std::atomic<std::uint64_t> g_connectionsMade{0};

// The connections this thread keeps to the windows of other processes, one per socket, so that
// the messages to one window travel one after another on one connection instead of each on a
// new one. A kept connection on which the peer ended (or that holds anything unasked for) is
// closed and replaced by a new one when next used.
struct KeptConnection {
  std::string path;
  int fd = -1;
  bool busy = false;  // in use further up this thread's stack
};

constexpr std::size_t kMaxKeptConnections = 8;

struct KeptConnections {
  std::list<KeptConnection> entries;  // least recently used first
  ~KeptConnections() {
    for (const KeptConnection& entry : entries) close(entry.fd);
  }
};

KeptConnections& ThreadConnections() {
  thread_local KeptConnections connections;
  return connections;
}

// Nothing to read and no end seen: the peer still listens on it and the stream is in step.
bool StillGood(int fd) {
  pollfd p{fd, POLLIN | POLLRDHUP, 0};
  return poll(&p, 1, 0) == 0;
}

int ConnectCounted(const std::string& path) {
  const int fd = ConnectTo(path);
  if (fd >= 0) ++g_connectionsMade;
  return fd;
}

// A connection to one window for one message: the thread's kept one when it is still good, else
// a new one, which is kept unless the kept one is in use further up the stack (a send waiting
// for its answer serves this thread's calls, which may send to the same window).
class CConnectionLease {
 public:
  explicit CConnectionLease(const std::string& path) : m_path(path) {
    std::list<KeptConnection>& entries = ThreadConnections().entries;
    bool inUse = false;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (it->path != path) continue;
      if (it->busy) {
        inUse = true;
        break;
      }
      if (!StillGood(it->fd)) {
        close(it->fd);
        entries.erase(it);
        break;
      }
      entries.splice(entries.end(), entries, it);  // now the most recently used
      m_entry = std::prev(entries.end());
      m_entry->busy = true;
      m_kept = true;
      m_reused = true;
      return;
    }
    if (inUse) {
      m_ownFd = ConnectCounted(path);
      return;
    }
    Keep(ConnectCounted(path));
  }
  ~CConnectionLease() {
    if (m_kept) m_entry->busy = false;
    if (m_ownFd >= 0) close(m_ownFd);
  }
  CConnectionLease(const CConnectionLease&) = delete;
  CConnectionLease& operator=(const CConnectionLease&) = delete;

  int Fd() const { return m_kept ? m_entry->fd : m_ownFd; }
  // Whether the connection carried earlier messages (and so may have ended since).
  bool Reused() const { return m_reused; }
  // The connection failed or is out of step (an answer that did not come): closed, not kept.
  void Drop() {
    if (m_kept) {
      close(m_entry->fd);
      ThreadConnections().entries.erase(m_entry);
      m_kept = false;
    }
    if (m_ownFd >= 0) close(m_ownFd);
    m_ownFd = -1;
    m_reused = false;
  }
  // Drops the connection and makes a new one in its place.
  void Reconnect() {
    Drop();
    Keep(ConnectCounted(m_path));
  }

 private:
  void Keep(int fd) {
    if (fd < 0) return;
    std::list<KeptConnection>& entries = ThreadConnections().entries;
    for (auto it = entries.begin(); entries.size() >= kMaxKeptConnections && it != entries.end();) {
      if (it->busy) {
        ++it;
        continue;
      }
      close(it->fd);
      it = entries.erase(it);
    }
    entries.push_back(KeptConnection{m_path, fd, true});
    m_entry = std::prev(entries.end());
    m_kept = true;
  }

  std::string m_path;
  std::list<KeptConnection>::iterator m_entry;
  bool m_kept = false;
  bool m_reused = false;
  int m_ownFd = -1;
};

bool SendRecord(int fd, const IpcHeader& header, const void* data) {
  const std::uint64_t deadline = SteadyNowMs() + kWriteLimitMs;
  if (!WriteFully(fd, &header, sizeof header, deadline)) return false;
  return header.cbData == 0 || WriteFully(fd, data, header.cbData, deadline);
}

// Writes the record on the lease's connection; a kept connection that the peer has closed since
// its last message is replaced by a new one once. Nothing of a record cut short reaches the
// window: the peer drops what it could not read whole.
bool SendOnLease(CConnectionLease& lease, const IpcHeader& header, const void* data) {
  if (lease.Fd() < 0) return false;
  if (SendRecord(lease.Fd(), header, data)) return true;
  const bool retry = lease.Reused();
  lease.Drop();
  if (!retry) return false;
  lease.Reconnect();
  if (lease.Fd() >= 0 && SendRecord(lease.Fd(), header, data)) return true;
  lease.Drop();
  return false;
}

bool PostTo(const std::string& path, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) return false;  // its data cannot outlive a post
  IpcHeader header;
  header.magic = kIpcMagic;
  header.kind = static_cast<std::uint32_t>(IpcKind::Post);
  header.msg = msg;
  header.wParam = wParam;
  header.lParam = lParam;
  CConnectionLease lease(path);
  return SendOnLease(lease, header, nullptr);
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
  CConnectionLease lease(proxy.socketPath);
  if (!SendOnLease(lease, header, data)) return 0;
  const DWORD limit = std::min<DWORD>(timeoutMs, kRemoteSendLimitMs);
  std::int64_t result = 0;
  if (!AwaitReply(lease.Fd(), SteadyNowMs() + limit, &result)) {
    lease.Drop();  // an answer that comes late must not be taken for the next one's
    return 0;
  }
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

std::uint64_t RemoteConnectionsMade() { return g_connectionsMade.load(); }

bool RemoteWindowAlive(const WindowRecord& proxy) {
  const std::size_t slash = proxy.socketPath.rfind('/');
  if (slash == std::string::npos) return false;
  SocketEntry entry;
  if (!ParseEntry(proxy.socketPath.substr(0, slash), proxy.socketPath.substr(slash + 1), &entry)) return false;
  // A process that ended without taking its socket away (a crash) no longer has the window.
  return access(proxy.socketPath.c_str(), F_OK) == 0 && ProcessAlive(entry.pid);
}

}  // namespace platform
