// The cost of a cross-thread SendMessage round trip, against the floor of any such hand-off: a
// bare mutex and condition variable passing a request to another thread and its answer back.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Window.h"

namespace {

constexpr UINT WM_BENCH = WM_USER + 1;
constexpr UINT WM_BENCH_QUIT = WM_USER + 2;

// A UI thread with one window that answers WM_BENCH with wParam + 1.
class CUiThread {
 public:
  CUiThread() {
    m_thread = std::thread([this] {
      HWND hwnd = platform::CreatePlatformWindow(
          [](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
            if (msg == WM_BENCH_QUIT) platform::PostQuitMessage(0);
            return msg == WM_BENCH ? static_cast<LRESULT>(w + 1) : 0;
          },
          L"BenchClass", L"Bench");
      m_hwnd = hwnd;
      platform::RunMessageLoop();
      platform::DestroyPlatformWindow(hwnd);
    });
    while (m_hwnd.load() == nullptr) std::this_thread::yield();
  }
  ~CUiThread() {
    PostMessage(m_hwnd.load(), WM_BENCH_QUIT, 0, 0);
    m_thread.join();
  }
  HWND Handle() const { return m_hwnd.load(); }

 private:
  std::atomic<HWND> m_hwnd{nullptr};
  std::thread m_thread;
};

// The floor: one request and one answer through a mutex and condition variable.
class CHandOff {
 public:
  CHandOff() {
    m_thread = std::thread([this] {
      std::unique_lock<std::mutex> lock(m_mutex);
      for (;;) {
        m_cv.wait(lock, [this] { return m_request || m_quit; });
        if (m_quit) return;
        m_answer = m_value + 1;
        m_request = false;
        m_answered = true;
        m_cv.notify_all();
      }
    });
  }
  ~CHandOff() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_quit = true;
    }
    m_cv.notify_all();
    m_thread.join();
  }
  std::uint64_t RoundTrip(std::uint64_t value) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_value = value;
    m_request = true;
    m_answered = false;
    m_cv.notify_all();
    m_cv.wait(lock, [this] { return m_answered; });
    return m_answer;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_request = false;
  bool m_answered = false;
  bool m_quit = false;
  std::uint64_t m_value = 0;
  std::uint64_t m_answer = 0;
  std::thread m_thread;
};

double NanosPerCall(const std::function<void()>& call, int count) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) call();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::nano>(elapsed).count() / count;
}

void BM_ConditionVariableHandOff(benchmark::State& state) {
  CHandOff handOff;
  std::uint64_t value = 0;
  for (auto _ : state) {
    value = handOff.RoundTrip(value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ConditionVariableHandOff)->UseRealTime();

void BM_SendMessageRoundTrip(benchmark::State& state) {
  CUiThread ui;
  WPARAM value = 0;
  for (auto _ : state) {
    value = static_cast<WPARAM>(SendMessage(ui.Handle(), WM_BENCH, value, 0));
    benchmark::DoNotOptimize(value);
  }
  // Both costs measured side by side here, so that the ratio compares like with like.
  constexpr int kSamples = 20000;
  CHandOff handOff;
  std::uint64_t floorValue = 0;
  const double floorNs = NanosPerCall([&] { floorValue = handOff.RoundTrip(floorValue); }, kSamples);
  const double sendNs = NanosPerCall([&] { value = static_cast<WPARAM>(SendMessage(ui.Handle(), WM_BENCH, value, 0)); },
                                     kSamples);
  benchmark::DoNotOptimize(floorValue);
  state.counters["send_ns"] = sendNs;
  state.counters["cv_floor_ns"] = floorNs;
  state.counters["ratio_to_cv_floor"] = sendNs / floorNs;
}
BENCHMARK(BM_SendMessageRoundTrip)->UseRealTime();

void BM_PostMessageThroughput(benchmark::State& state) {
  CUiThread ui;
  for (auto _ : state) PostMessage(ui.Handle(), WM_NULL, 0, 0);
  SendMessage(ui.Handle(), WM_NULL, 0, 0);  // drains what was posted
}
BENCHMARK(BM_PostMessageThroughput)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
