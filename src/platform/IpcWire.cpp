#include "platform/IpcWire.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/Text.h"

namespace platform {
namespace {

// Waits until fd is ready for events; false on time-out, cancel or error.
bool WaitReady(int fd, short events, std::uint64_t deadlineMs, int cancelFd) {
  for (;;) {
    const std::uint64_t now = SteadyNowMs();
    if (now >= deadlineMs) return false;
    pollfd fds[2] = {{fd, events, 0}, {cancelFd, POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(std::min<std::uint64_t>(deadlineMs - now, 60000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (fds[1].revents != 0) return false;
    if (fds[0].revents != 0) return true;
  }
}

}  // namespace

std::uint64_t SteadyNowMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool WriteFully(int fd, const void* data, std::size_t size, std::uint64_t deadlineMs, int cancelFd) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
    if (n > 0) {
      p += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitReady(fd, POLLOUT, deadlineMs, cancelFd)) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool ReadFully(int fd, void* data, std::size_t size, std::uint64_t deadlineMs, int cancelFd) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = recv(fd, p, size, 0);
    if (n > 0) {
      p += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) return false;  // the peer closed
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitReady(fd, POLLIN, deadlineMs, cancelFd)) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool MakeSocketAddress(const std::string& path, sockaddr_un* address, int* folderFd) {
  *folderFd = -1;
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  std::string target = path;
  if (path.size() >= sizeof address->sun_path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    const int folder = open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    target = "/proc/self/fd/" + std::to_string(folder) + path.substr(slash);
    if (target.size() >= sizeof address->sun_path) {
      close(folder);
      return false;
    }
    *folderFd = folder;
  }
  std::memcpy(address->sun_path, target.c_str(), target.size() + 1);
  return true;
}

std::string NameHash(const std::wstring& text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : WideToUtf8(text)) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

}  // namespace platform
