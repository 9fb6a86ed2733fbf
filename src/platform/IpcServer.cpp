#include "platform/IpcServer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/Folders.h"
#include "platform/Ipc.h"
#include "platform/IpcWire.h"
#include "platform/ThreadName.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "platform/WindowTable.h"

namespace platform {
namespace {

// A peer has this long to deliver its whole record.
constexpr std::uint64_t kReadLimitMs = 2000;
constexpr std::uint64_t kReplyLimitMs = 2000;

std::mutex& FilterMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<bool(UINT)>& Filter() {
  static std::function<bool(UINT)> filter;
  return filter;
}

}  // namespace

void SetRemoteMessageFilter(std::function<bool(UINT msg)> accept) {
  std::lock_guard<std::mutex> lock(FilterMutex());
  Filter() = std::move(accept);
}

bool IsRemoteMessageAccepted(UINT msg) {
  std::function<bool(UINT)> filter;
  {
    std::lock_guard<std::mutex> lock(FilterMutex());
    filter = Filter();
  }
  return !filter || filter(msg);
}

CIpcServer& CIpcServer::Instance() {
  static CIpcServer* server = new CIpcServer;  // its thread runs until the process ends
  return *server;
}

CIpcServer::CIpcServer() : m_expectedUid(getuid()), m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

std::string CIpcServer::SocketFolder() {
  const std::string base = ProductRuntimeFolder();
  if (base.empty()) return base;
  const std::string folder = base + "/w";
  return CreateFolders(folder) ? folder : std::string();
}

bool CIpcServer::Publish(HWND hwnd, const std::wstring& className, const std::wstring& title) {
  const std::string folder = SocketFolder();
  if (folder.empty()) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_listeners.count(hwnd) != 0) return true;
  const std::string path = folder + "/" + NameHash(className) + "-" + NameHash(title) + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(++m_counter);
  sockaddr_un address{};
  int folderFd = -1;
  if (!MakeSocketAddress(path, &address, &folderFd)) {
    Trace(L"PublishWindow: socket path too long\n");
    return false;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (folderFd >= 0) close(folderFd);
    return false;
  }
  unlink(path.c_str());
  const bool listening =
      bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 16) == 0;
  const int error = errno;
  if (folderFd >= 0) close(folderFd);
  if (!listening) {
    Trace(L"PublishWindow: cannot listen (%d)\n", error);
    close(fd);
    return false;
  }
  m_listeners[hwnd] = Listener{fd, path};
  if (!m_started) {
    m_started = true;
    m_thread = StartThread("lomar-ipc", [this] { Run(); });
    m_thread.detach();
  }
  WakeListener();
  return true;
}

void CIpcServer::Unpublish(HWND hwnd) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_listeners.find(hwnd);
  if (it == m_listeners.end()) return;
  unlink(it->second.path.c_str());
  m_toClose.push_back(it->second.fd);
  m_listeners.erase(it);
  WakeListener();
}

bool CIpcServer::IsPublished(HWND hwnd) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_listeners.count(hwnd) != 0;
}

void CIpcServer::WakeListener() {
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(m_wakeFd, &one, sizeof one);
}

void CIpcServer::Run() {
  for (;;) {
    std::vector<pollfd> fds{pollfd{m_wakeFd, POLLIN, 0}};
    std::vector<HWND> targets{nullptr};
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (int fd : m_toClose) close(fd);
      m_toClose.clear();
      for (const auto& [hwnd, listener] : m_listeners) {
        fds.push_back(pollfd{listener.fd, POLLIN, 0});
        targets.push_back(hwnd);
      }
      // A window that went takes its senders' connections with it: they see the end and
      // connect anew, to whatever now answers.
      std::erase_if(m_clients, [this](const Client& client) {
        if (m_listeners.count(client.target) != 0) return false;
        close(client.fd);
        return true;
      });
    }
    const std::size_t firstClient = fds.size();
    for (const Client& client : m_clients) fds.push_back(pollfd{client.fd, POLLIN, 0});
    m_openClients = m_clients.size();
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
    if (fds[0].revents != 0) {
      std::uint64_t value = 0;
      [[maybe_unused]] ssize_t n = read(m_wakeFd, &value, sizeof value);
      continue;  // the set of sockets may have changed
    }
    // The kept connections first, in the order they came, then the new ones.
    std::vector<int> ended;
    for (std::size_t i = firstClient; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      const Client& client = m_clients[i - firstClient];
      if (!Serve(client.fd, client.target)) ended.push_back(client.fd);
    }
    std::erase_if(m_clients, [&ended](const Client& client) {
      if (std::find(ended.begin(), ended.end(), client.fd) == ended.end()) return false;
      close(client.fd);
      return true;
    });
    for (std::size_t i = 1; i < firstClient; ++i) {
      if (fds[i].revents == 0) continue;
      const int client = accept4(fds[i].fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (client < 0) continue;
      ++m_accepted;
      if (m_clients.size() < kMaxClients) {
        m_clients.push_back(Client{client, targets[i]});  // its record is read once poll sees it
        continue;
      }
      Serve(client, targets[i]);
      close(client);
    }
  }
}

bool CIpcServer::PeerAllowed(int client) const {
  ucred cred{};
  socklen_t length = sizeof cred;
  if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
  return cred.uid == m_expectedUid.load();
}

bool CIpcServer::Serve(int client, HWND target) {
  if (!PeerAllowed(client)) {
    Trace(L"IPC: dropped a message from a sender of another user\n");
    return false;
  }
  const std::uint64_t deadline = SteadyNowMs() + kReadLimitMs;
  IpcHeader header;
  if (!ReadFully(client, &header, sizeof header, deadline)) return false;
  if (header.magic != kIpcMagic || header.cbData > kIpcMaxData) return false;
  std::vector<unsigned char> data(header.cbData);
  if (!data.empty() && !ReadFully(client, data.data(), data.size(), deadline)) return false;
  const auto kind = static_cast<IpcKind>(header.kind);
  // A dropped record was read whole, so the connection stays in step: a post, which waits for
  // no answer, keeps it for the messages after it; a sender waiting for an answer learns from
  // the closed connection that none comes.
  const bool keepAfterDrop = kind == IpcKind::Post;
  // WM_COPYDATA's lParam points at its record: only a copy-data record, whose bytes came with
  // it, can give one. From a plain post or send it would be the peer's number used as a pointer.
  if (kind != IpcKind::CopyData && header.msg == WM_COPYDATA) {
    Trace(L"IPC: dropped a WM_COPYDATA without its record\n");
    return keepAfterDrop;
  }
  if (!IsRemoteMessageAccepted(kind == IpcKind::CopyData ? static_cast<UINT>(WM_COPYDATA) : header.msg)) {
    Trace(L"IPC: dropped message %u, which only the program itself may send\n", header.msg);
    return keepAfterDrop;
  }
  std::int64_t result = 0;
  switch (kind) {
    case IpcKind::Post:
      PostMessage(target, header.msg, header.wParam, header.lParam);
      return true;  // no answer
    case IpcKind::Send:
      result = SendWithTimeout(target, header.msg, header.wParam, header.lParam, kRemoteSendLimitMs, nullptr);
      break;
    case IpcKind::CopyData: {
      // The record lives in this frame for the whole call, as WM_COPYDATA promises.
      COPYDATASTRUCT record{static_cast<UINT_PTR>(header.dwData), header.cbData,
                            data.empty() ? nullptr : data.data()};
      result = SendWithTimeout(target, WM_COPYDATA, header.wParam, reinterpret_cast<LPARAM>(&record),
                               kRemoteSendLimitMs, nullptr);
      break;
    }
    default:
      return false;
  }
  return WriteFully(client, &result, sizeof result, SteadyNowMs() + kReplyLimitMs);
}

// ---- Public functions ------------------------------------------------------------------------

bool PublishWindow(HWND hwnd) {
  std::shared_ptr<WindowRecord> record = CWindowTable::Instance().Find(hwnd);
  if (!record || record->remote) return false;
  return CIpcServer::Instance().Publish(hwnd, record->className, GetWindowTitle(hwnd));
}

bool IsWindowPublished(HWND hwnd) { return CIpcServer::Instance().IsPublished(hwnd); }

void SetIpcExpectedUid(uid_t uid) { CIpcServer::Instance().SetExpectedUid(uid); }

}  // namespace platform
