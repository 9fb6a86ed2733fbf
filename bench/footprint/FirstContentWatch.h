// Watches an X server for the first top-level window that shows content: each mapped window's
// damage is followed and its pixels are read back after every change, since a window is mapped
// blank before its picture arrives.
#pragma once

#include <chrono>
#include <string>

class CFirstContentWatch {
 public:
  explicit CFirstContentWatch(const std::string& display);
  ~CFirstContentWatch();
  CFirstContentWatch(const CFirstContentWatch&) = delete;
  CFirstContentWatch& operator=(const CFirstContentWatch&) = delete;

  // The display is open and has the damage extension.
  bool Ok() const { return m_ok; }
  // Waits until a window of at least minWidth × minHeight shows content; false at the deadline.
  // when is the moment its content was seen.
  bool Wait(std::chrono::steady_clock::time_point deadline, int minWidth, int minHeight,
            std::chrono::steady_clock::time_point& when);

 private:
  bool HasContent(unsigned long window, int minWidth, int minHeight);

  void* m_display = nullptr;
  int m_damageEvent = 0;
  bool m_ok = false;
};
