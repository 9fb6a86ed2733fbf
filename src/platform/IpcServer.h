// The listening side of the published windows: one thread per process accepts connections on
// every published window's socket, checks the sender's user and hands the message to the window.
// A sender keeps its connection for the messages that follow, which are served in the order they
// were written; the connection is closed when the sender closes it, sends something that is not a
// record, is not heard, or the window goes.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Types.h"

namespace platform {

class CIpcServer {
 public:
  static CIpcServer& Instance();

  bool Publish(HWND hwnd, const std::wstring& className, const std::wstring& title);
  void Unpublish(HWND hwnd);
  bool IsPublished(HWND hwnd) const;
  void SetExpectedUid(uid_t uid) { m_expectedUid = uid; }

  // The folder of the sockets, made on first use; empty when unusable.
  static std::string SocketFolder();

  // Connections accepted since the start, and those open now: what the checks of the senders'
  // kept connections count.
  std::uint64_t AcceptedConnections() const { return m_accepted.load(); }
  std::size_t OpenConnections() const { return m_openClients.load(); }

 private:
  struct Listener {
    int fd = -1;
    std::string path;
  };
  struct Client {
    int fd = -1;
    HWND target = nullptr;
  };
  // More senders than this at once are served one message per connection, as before keeping.
  static constexpr std::size_t kMaxClients = 64;

  CIpcServer();
  void Run();
  void WakeListener();
  // Serves one record; false when the connection is to be closed.
  bool Serve(int client, HWND target);
  bool PeerAllowed(int client) const;

  mutable std::mutex m_mutex;
  std::map<HWND, Listener> m_listeners;
  std::vector<int> m_toClose;  // closed by the listener thread, which may be polling them
  std::vector<Client> m_clients;  // the listener thread's own
  std::atomic<std::uint64_t> m_accepted{0};
  std::atomic<std::size_t> m_openClients{0};
  std::atomic<uid_t> m_expectedUid;
  int m_wakeFd = -1;
  unsigned m_counter = 0;
  bool m_started = false;
  std::thread m_thread;
};

}  // namespace platform
