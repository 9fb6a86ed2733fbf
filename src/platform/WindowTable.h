// The process's table of window handles. A handle is a number that is never reused, so a stale
// handle finds nothing instead of another window. Windows of other processes of ours appear here
// as proxies once FindWindow has found them; messages to a proxy travel over its socket.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Window.h"

namespace platform {

class CThreadLoop;

struct WindowRecord {
  std::uintptr_t id = 0;
  WndProc proc;
  std::wstring className;
  std::wstring title;
  std::weak_ptr<CThreadLoop> owner;
  bool destroying = false;  // owner thread only
  // Proxy of a window in another process: the socket it listens on.
  bool remote = false;
  std::string socketPath;
};

class CWindowTable {
 public:
  static CWindowTable& Instance();

  HWND Add(std::shared_ptr<WindowRecord> record);
  void Remove(HWND hwnd);
  std::shared_ptr<WindowRecord> Find(HWND hwnd) const;
  std::shared_ptr<WindowRecord> FindById(std::uintptr_t id) const;
  // Local windows matching class and title (an empty one matches any), oldest first.
  std::vector<std::shared_ptr<WindowRecord>> FindLocal(const std::wstring& className,
                                                       const std::wstring& title) const;
  // The proxy for a remote socket, made on first use.
  HWND ProxyFor(const std::string& socketPath, const std::wstring& className, const std::wstring& title);
  void SetTitle(HWND hwnd, const std::wstring& title);
  std::wstring Title(HWND hwnd) const;

  static std::uintptr_t IdOf(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }
  static HWND HandleOf(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }

 private:
  mutable std::mutex m_mutex;
  std::unordered_map<std::uintptr_t, std::shared_ptr<WindowRecord>> m_windows;
  std::uintptr_t m_nextId = 0x10010;
};

}  // namespace platform
