#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/Folders.h"
#include "platform/IpcWire.h"
#include "platform/Text.h"

namespace platform {
namespace {

// Names longer than this are known by their hash instead.
constexpr std::size_t kMaxEscapedName = 160;

std::string Escape(const std::wstring& name) {
  std::string out;
  for (unsigned char c : WideToUtf8(name)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.';
    if (plain) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    out += hex;
  }
  if (out.size() <= kMaxEscapedName) return out;
  std::string hashed("h");
  hashed.append(NameHash(name));
  return hashed;
}

}  // namespace

CNamedMutex::~CNamedMutex() { Close(); }

std::string CNamedMutex::LockPath(const std::wstring& name) {
  const std::string folder = ProductRuntimeFolder();
  if (folder.empty() || name.empty()) return std::string();
  return folder + "/mutex-" + Escape(name);
}

int CNamedMutex::Create(const std::wstring& name) {
  Close();
  const std::string path = LockPath(name);
  if (path.empty()) return kFailed;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return kFailed;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    m_fd = fd;
    return kCreated;
  }
  const int error = errno;
  close(fd);
  return error == EWOULDBLOCK ? kAlreadyExists : kFailed;
}

void CNamedMutex::Close() {
  if (m_fd < 0) return;
  // The file stays: removing it could let two processes lock two different files of one name.
  flock(m_fd, LOCK_UN);
  close(m_fd);
  m_fd = -1;
}

bool IsNamedMutexHeld(const std::wstring& name) {
  const std::string path = CNamedMutex::LockPath(name);
  if (path.empty()) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool held = false;
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    held = errno == EWOULDBLOCK;
  } else {
    flock(fd, LOCK_UN);
  }
  close(fd);
  return held;
}

}  // namespace platform
