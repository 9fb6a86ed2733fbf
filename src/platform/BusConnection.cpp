/*
 * Shares one sd-bus connection between callers and a dispatch thread. The thread processes the
 * bus, runs deferred functions, then sleeps in poll until the bus, a timeout or the wake
 * descriptor ends the wait. WithBus serialises use of the bus under a lock; Defer hands work to
 * the thread through a separate queue. Opening before StartDispatch lets the first pass already
 * see the bus.
 */
#include "platform/BusConnection.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/ThreadName.h"

namespace platform {
namespace {
// In microseconds, so 2 seconds.
constexpr std::uint64_t kCallTimeoutUs = 2'000'000;
}  // namespace

struct CBusConnection::Impl {
  sd_bus* bus = nullptr;
  // Recursive because sd_bus_process runs handlers while this lock is held, and a handler may call
  // WithBus on the same thread.
  std::recursive_mutex lock;
  std::mutex deferredLock;
  std::deque<std::function<void()>> deferred;
  std::thread thread;
  std::atomic<bool> stop{false};
  bool broken = false;  // the bus failed; only deferred work and the stop request are watched
  int wakeFd = -1;

  // The eventfd keeps a count, so a wake sent before poll starts is not lost, and several wakes
  // are cleared by one read.
  void Wake() const {
    if (wakeFd < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wakeFd, &one, sizeof one);
  }

  void DrainWake() const {
    std::uint64_t value = 0;
    [[maybe_unused]] const ssize_t n = read(wakeFd, &value, sizeof value);
  }

  void RunDeferred() {
    for (;;) {
      std::function<void()> fn;
      {
        std::lock_guard<std::mutex> guard(deferredLock);
        if (deferred.empty()) return;
        fn = std::move(deferred.front());
        deferred.pop_front();
      }
      // Runs with neither lock held by this loop, so the function may call Defer or WithBus
      // itself.
      fn();
    }
  }

  // Processes everything ready and returns how long poll may sleep (-1 for ever).
  int ProcessReady(pollfd& busFd) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Poll ignores a negative descriptor, so without a working bus only the wake descriptor is
    // watched.
    busFd.fd = -1;
    if (bus == nullptr || broken) return -1;
    int r = 0;
    while ((r = sd_bus_process(bus, nullptr)) > 0) {
    }
    if (r < 0) {
      broken = true;
      return -1;
    }
    busFd.fd = sd_bus_get_fd(bus);
    busFd.events = static_cast<short>(sd_bus_get_events(bus));
    std::uint64_t until = 0;
    // The timeout is an absolute CLOCK_MONOTONIC time in microseconds; UINT64_MAX means there is
    // none.
    if (sd_bus_get_timeout(bus, &until) < 0 || until == UINT64_MAX) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1000000u + now.tv_nsec / 1000;
    if (until <= nowUs) return 0;
    // Rounds up to whole milliseconds: 1500 us left gives 2 ms. Rounding down would wake poll too
    // early and make the loop spin until the deadline.
    return static_cast<int>((until - nowUs + 999) / 1000);
  }

  void Loop() {
    while (!stop.load()) {
      pollfd fds[2]{};
      const int timeout = ProcessReady(fds[0]);
      RunDeferred();
      fds[1].fd = wakeFd;
      fds[1].events = POLLIN;
      if (stop.load()) break;
      const int n = poll(fds, 2, timeout);
      if (n > 0 && (fds[1].revents & POLLIN)) DrainWake();
    }
  }
};

CBusConnection::CBusConnection() : m_impl(std::make_unique<Impl>()) {
  m_impl->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

CBusConnection::~CBusConnection() {
  // The thread must end first, since it uses both the bus and the wake descriptor released below.
  StopDispatch();
  if (m_impl->bus != nullptr) {
    sd_bus_flush_close_unref(m_impl->bus);
    m_impl->bus = nullptr;
  }
  if (m_impl->wakeFd >= 0) close(m_impl->wakeFd);
}

bool CBusConnection::Open(BusKind kind, const std::string& address) {
  std::lock_guard<std::recursive_mutex> guard(m_impl->lock);
  if (m_impl->bus != nullptr) return true;
  sd_bus* bus = nullptr;
  int r = 0;
  if (address.empty()) {
    r = kind == BusKind::Session ? sd_bus_open_user(&bus) : sd_bus_open_system(&bus);
  } else {
    r = sd_bus_new(&bus);
    if (r >= 0) r = sd_bus_set_address(bus, address.c_str());
    // A connection made by address must be told that it talks to a bus, so that it registers and
    // gets a unique name.
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_start(bus);
  }
  if (r < 0) {
    if (bus != nullptr) sd_bus_unref(bus);
    return false;
  }
  // A peer that does not answer must not hold the UI for sd-bus's default 25 seconds.
  sd_bus_set_method_call_timeout(bus, kCallTimeoutUs);
  m_impl->bus = bus;
  return true;
}

bool CBusConnection::IsOpen() const {
  std::lock_guard<std::recursive_mutex> guard(m_impl->lock);
  return m_impl->bus != nullptr && !m_impl->broken;
}

void CBusConnection::StartDispatch() {
  if (m_impl->thread.joinable()) return;
  m_impl->stop = false;
  m_impl->thread = StartThread("lomar-bus", [this] { m_impl->Loop(); });
}

// Sets the flag before waking, so the woken loop sees it. It must not be called from the dispatch
// thread, which cannot join itself.
void CBusConnection::StopDispatch() {
  if (!m_impl->thread.joinable()) return;
  m_impl->stop = true;
  m_impl->Wake();
  m_impl->thread.join();
}

// The bus pointer is for use inside fn only, while the lock is held. Returns fn's result, or
// -ENOTCONN without a working bus.
int CBusConnection::WithBus(const std::function<int(sd_bus*)>& fn) {
  int r = 0;
  {
    std::lock_guard<std::recursive_mutex> guard(m_impl->lock);
    if (m_impl->bus == nullptr || m_impl->broken) return -ENOTCONN;
    r = fn(m_impl->bus);
    sd_bus_flush(m_impl->bus);
  }
  // fn may have changed what the bus waits for, so the thread is woken to recompute its events and
  // timeout.
  m_impl->Wake();
  return r;
}

void CBusConnection::Defer(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> guard(m_impl->deferredLock);
    m_impl->deferred.push_back(std::move(fn));
  }
  m_impl->Wake();
}

std::string CBusConnection::UniqueName() {
  std::string name;
  WithBus([&](sd_bus* bus) {
    const char* unique = nullptr;
    if (sd_bus_get_unique_name(bus, &unique) >= 0 && unique != nullptr) name = unique;
    return 0;
  });
  return name;
}

}  // namespace platform
