/*
 * Watches a folder through one non-blocking inotify descriptor and reduces its events to a yes or
 * no. The constructor leaves m_fd at -1 if any step fails; otherwise the caller waits on Fd and
 * then calls Drain, which can set m_lost and so make Fd return -1 from then on.
 */
#include "hid/HidrawWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace hid {

namespace {

constexpr std::uint32_t kNodeEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;
constexpr std::uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

CHidrawWatch::CHidrawWatch(const std::string& folder) {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return;
  if (inotify_add_watch(fd, folder.c_str(), kNodeEvents | kFolderEvents) < 0) {
    close(fd);
    return;
  }
  m_fd = fd;
}

CHidrawWatch::~CHidrawWatch() {
  if (m_fd >= 0) close(m_fd);
}

// A lost watch is only hidden here; the descriptor stays open until the destructor.
int CHidrawWatch::Fd() const { return m_lost ? -1 : m_fd; }

bool CHidrawWatch::IsNodeName(const std::string& name) {
  constexpr std::size_t prefix = 6;  // "hidraw"
  // A bare "hidraw" is refused, "hidraw12" passes.
  if (name.size() <= prefix || name.compare(0, prefix, "hidraw") != 0) return false;
  return std::all_of(name.begin() + prefix, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool CHidrawWatch::Drain() {
  if (m_fd < 0) return false;
  bool relevant = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EAGAIN: nothing more pending
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof(inotify_event);
      // len includes the NUL padding after the name, so this reaches the next event; strnlen below
      // trims the padding.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
      if (event.mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        relevant = true;
        // An overflow loses events but the watch goes on, so it does not set m_lost.
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) m_lost = true;
        continue;
      }
      if (event.len > 0 && IsNodeName(std::string(name, strnlen(name, event.len)))) relevant = true;
    }
  }
  return relevant;
}

}  // namespace hid
