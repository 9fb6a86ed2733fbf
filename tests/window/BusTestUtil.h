// Small helpers for the bus tests: a value that one thread sets and another waits for.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

template <typename T>
class CWaitList {
 public:
  void Push(T value) {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_items.push_back(std::move(value));
    }
    m_cv.notify_all();
  }
  // Waits until at least count items arrived (five seconds at most); returns a copy of them.
  std::vector<T> WaitFor(std::size_t count) {
    std::unique_lock<std::mutex> guard(m_lock);
    m_cv.wait_for(guard, std::chrono::seconds(5), [&] { return m_items.size() >= count; });
    return m_items;
  }
  std::vector<T> Items() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_items;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_cv;
  std::vector<T> m_items;
};
