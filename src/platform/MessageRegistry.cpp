#include "platform/MessageRegistry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/Folders.h"
#include "platform/Text.h"
#include "platform/Trace.h"

namespace platform {
namespace {

constexpr const char* kTableName = "/messages";
// A full table (every number given, long names) stays well below this.
constexpr off_t kMaxTableBytes = 8L * 1024 * 1024;

std::string FoldedKey(const std::wstring& name) {
  std::string utf8 = WideToUtf8(name);
  for (char& c : utf8) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return utf8;
}

// Names are stored as hexadecimal so that no name can break the line format.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  while (text.size() <= static_cast<std::size_t>(kMaxTableBytes)) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Opens the table for reading and writing, without waiting on whatever is at the path. Anything
// other than a regular file of a sane size (a pipe, a device) is moved aside and a new table made.
int OpenTable(const std::string& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0 && errno != ENXIO && errno != ELOOP) return -1;
    struct stat st{};
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxTableBytes) return fd;
    if (fd >= 0) close(fd);
    const std::string aside = path + ".broken-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(getpid());
    Trace(L"RegisterWindowMessage: the message table is not a usable file; moved to %ls\n", Utf8ToWide(aside).c_str());
    if (rename(path.c_str(), aside.c_str()) != 0) return -1;
  }
  return -1;
}

// Looks the name up in the table text; also gives the highest number in use.
UINT Lookup(std::string_view text, const std::string& hexKey, UINT* highest) {
  *highest = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) break;  // a torn last line is ignored
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) continue;
    unsigned value = 0;
    if (std::sscanf(std::string(line.substr(0, space)).c_str(), "%x", &value) != 1) continue;
    if (value < CMessageRegistry::kFirst || value > CMessageRegistry::kLast) continue;
    if (value > *highest) *highest = value;
    if (line.substr(space + 1) == hexKey) return value;
  }
  return 0;
}

}  // namespace

CMessageRegistry& CMessageRegistry::Instance() {
  static CMessageRegistry* registry = new CMessageRegistry;  // usable from static initialisers
  return *registry;
}

UINT CMessageRegistry::Register(const std::wstring& name) {
  if (name.empty()) return 0;
  const std::string key = FoldedKey(name);
  std::lock_guard<std::mutex> lock(m_mutex);
  auto known = m_known.find(key);
  if (known != m_known.end()) return known->second;
  const std::string folder = ProductRuntimeFolder();
  UINT value = 0;
  if (folder.empty() || !RegisterInFile(key, folder + kTableName, &value)) value = RegisterInProcess(key);
  if (value != 0) m_known[key] = value;
  return value;
}

bool CMessageRegistry::RegisterInFile(const std::string& key, const std::string& path, UINT* out) {
  const int fd = OpenTable(path);
  if (fd < 0) return false;
  UINT value = 0;
  const bool locked = flock(fd, LOCK_EX) == 0;
  if (locked) {
    const std::string hexKey = Hex(key);
    UINT highest = 0;
    const std::string text = ReadAll(fd);
    value = Lookup(text, hexKey, &highest);
    if (value == 0) {
      const UINT next = highest == 0 ? kFirst : highest + 1;
      if (next <= kLast) {
        char number[16];
        std::snprintf(number, sizeof number, "%04X ", next);
        // A line cut off by a writer that died is ended first, so that ours stays readable.
        const std::string torn = !text.empty() && text.back() != '\n' ? "\n" : "";
        const std::string line = torn + number + hexKey + "\n";
        lseek(fd, 0, SEEK_END);
        if (write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) value = next;
      }
    }
    flock(fd, LOCK_UN);
  }
  close(fd);
  *out = value;
  return locked;
}

UINT CMessageRegistry::RegisterInProcess(const std::string& key) {
  // Without a usable runtime folder the numbers are only ours; other processes will not agree.
  Trace(L"RegisterWindowMessage: no shared table for %ls, number kept in this process\n",
        Utf8ToWide(key).c_str());
  if (m_nextLocal > kLast) return 0;
  return m_nextLocal++;
}

}  // namespace platform

UINT RegisterWindowMessage(const wchar_t* name) {
  if (name == nullptr) return 0;
  return platform::CMessageRegistry::Instance().Register(name);
}
