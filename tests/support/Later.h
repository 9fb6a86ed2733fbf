// Runs a function on the UI thread's loop once it next dispatches (inside a modal loop, say).
#pragma once

#include <functional>
#include <vector>

#include "platform/Window.h"

namespace testsupport {

class CLater {
 public:
  CLater() {
    m_hwnd = platform::CreatePlatformWindow(
        [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          if (m == WM_APP + 7 && w < m_jobs.size()) {
            auto job = m_jobs[w];
            job();
            return 0;
          }
          return platform::DefWindowProc(h, m, w, l);
        },
        L"LaterWnd", L"");
  }
  ~CLater() { platform::DestroyPlatformWindow(m_hwnd); }
  CLater(const CLater&) = delete;
  CLater& operator=(const CLater&) = delete;
  void Post(std::function<void()> fn) {
    m_jobs.push_back(std::move(fn));
    ::PostMessage(m_hwnd, WM_APP + 7, m_jobs.size() - 1, 0);
  }

 private:
  HWND m_hwnd = nullptr;
  std::vector<std::function<void()>> m_jobs;
};

}  // namespace testsupport
