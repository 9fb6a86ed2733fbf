#include "platform/Tick.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <poll.h>
#include <sys/time.h>
#include <thread>

#include "platform/WorkerState.h"

namespace platform {
namespace {

std::mutex g_clockMutex;
std::function<std::uint64_t()> g_clockSource;
std::uint64_t g_manualNow = 0;
bool g_manualInstalled = false;

std::uint64_t SteadyMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

// Wakes every message loop so that timers due on a manual clock run. The message loop defines
// the real one; this weak one serves programs that run no loop.
__attribute__((weak)) void WakeAllLoopsForClock() {}

std::uint64_t NowMs() {
  std::function<std::uint64_t()> source;
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (g_manualInstalled) return g_manualNow;
    source = g_clockSource;
  }
  return source ? source() : SteadyMs();
}

void SetClockSource(std::function<std::uint64_t()> source) {
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clockSource = std::move(source);
  }
  WakeAllLoopsForClock();
}

ClockKind CurrentClockKind() {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  if (g_manualInstalled) return ClockKind::Manual;
  return g_clockSource ? ClockKind::Custom : ClockKind::Steady;
}

ManualClock::ManualClock(std::uint64_t startMs) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  g_manualNow = startMs;
  g_manualInstalled = true;
}

ManualClock::~ManualClock() {
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_manualInstalled = false;
  }
  WakeAllLoopsForClock();
}

std::uint64_t ManualClock::Now() const {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  return g_manualNow;
}

void ManualClock::Set(std::uint64_t ms) {
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_manualNow = ms;
  }
  WakeAllLoopsForClock();
}

void ManualClock::Advance(std::uint64_t ms) {
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_manualNow += ms;
  }
  WakeAllLoopsForClock();
}

DWORD MsUntilNextTickStep(std::uint64_t nowMs) {
  // The counter shows step k = nowMs * 64 / 1000; step k + 1 begins at the first millisecond
  // whose step number reaches it.
  const std::uint64_t step = nowMs * 64 / 1000;
  const std::uint64_t nextStart = ((step + 1) * 1000 + 63) / 64;
  return static_cast<DWORD>(nextStart - nowMs);
}

}  // namespace platform

std::uint64_t GetTickCount64() {
  // 15.625 ms steps: 64 steps a second.
  const std::uint64_t now = platform::NowMs();
  return (now * 64 / 1000) * 1000 / 64;
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD ms) {
  // A worker's sleep ends early when the worker is stopped, so that a stop is never held up by
  // a pause between polls. The pause itself is real time, whatever clock is installed.
  const platform::CWorkerState* worker = platform::CWorkerState::Current();
  if (worker == nullptr || ms == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!worker->StopRequested()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd cancel{worker->CancelFd(), POLLIN, 0};
    poll(&cancel, 1, ms == INFINITE ? -1 : static_cast<int>(std::min<std::int64_t>(left.count(), 1 << 30)));
  }
}

void GetLocalTime(SYSTEMTIME* out) {
  if (out == nullptr) return;
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  localtime_r(&tv.tv_sec, &tm);
  out->wYear = static_cast<WORD>(tm.tm_year + 1900);
  out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  out->wDay = static_cast<WORD>(tm.tm_mday);
  out->wHour = static_cast<WORD>(tm.tm_hour);
  out->wMinute = static_cast<WORD>(tm.tm_min);
  out->wSecond = static_cast<WORD>(tm.tm_sec);
  out->wMilliseconds = static_cast<WORD>(tv.tv_usec / 1000);
}
