// The listening side of the published windows: one thread per process accepts connections on
// every published window's socket, checks the sender's user and hands the message to the window.
#pragma once

#include <sys/types.h>

#include <atomic>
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

 private:
  struct Listener {
    int fd = -1;
    std::string path;
  };

  CIpcServer();
  void Run();
  void WakeListener();
  void Serve(int client, HWND target);
  bool PeerAllowed(int client) const;

  mutable std::mutex m_mutex;
  std::map<HWND, Listener> m_listeners;
  std::vector<int> m_toClose;  // closed by the listener thread, which may be polling them
  std::atomic<uid_t> m_expectedUid;
  int m_wakeFd = -1;
  unsigned m_counter = 0;
  bool m_started = false;
  std::thread m_thread;
};

}  // namespace platform
