#include "device/JsonFileHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include <json/reader.h>
#include <json/writer.h>

#include "device/TextUtils.h"
#include "device/TimeStampSequence.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

// No file of the program comes near this; anything larger is not one of ours.
constexpr long kMaxFileBytes = 256L * 1024 * 1024;

std::function<void()>& BeforeRenameHook() {
  static std::function<void()> hook;
  return hook;
}

std::string NativePath(const CDuiString& path) { return WideToUtf8(path); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of a \uXXXX escape at text[i] (pointing at the backslash), or -1.
int EscapedUnit(const std::string& text, size_t i) {
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
  int value = 0;
  for (size_t k = i + 2; k < i + 6; ++k) {
    const int h = HexValue(text[k]);
    if (h < 0) return -1;
    value = value << 4 | h;
  }
  return value;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The styled writer escapes every non-ASCII character as \uXXXX; the program stores its text
// as plain UTF-8, so those escapes are turned back into UTF-8. Escapes of control characters,
// quotes and backslashes stay, and so does any lone surrogate.
std::string UnescapeNonAscii(const std::string& styled) {
  std::string out;
  out.reserve(styled.size());
  for (size_t i = 0; i < styled.size();) {
    if (styled[i] != '\\') {
      out += styled[i++];
      continue;
    }
    const int unit = EscapedUnit(styled, i);
    if (unit < 0x80) {  // not \u, or an ASCII escape: copy the escape's first two characters
      out.append(styled, i, 2);
      i += 2;
      continue;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const int low = EscapedUnit(styled, i + 6);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00));
        i += 12;
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      out.append(styled, i, 6);
    } else {
      AppendUtf8(out, static_cast<std::uint32_t>(unit));
    }
    i += 6;
  }
  return out;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name beside the target that no other writer of this process or another uses.
std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".tmp-%d-%u", static_cast<int>(::getpid()), counter.fetch_add(1));
  return target + suffix;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void CJsonFileHelper::SetBeforeRenameHook(std::function<void()> hook) { BeforeRenameHook() = std::move(hook); }

std::string CJsonFileHelper::MakeTimeStamp() {
  static CTimeStampSequence sequence;
  SYSTEMTIME now;
  GetLocalTime(&now);
  return sequence.Next(now);
}

std::string CJsonFileHelper::readjsonFile(const CDuiString& path) {
  const std::string native = NativePath(path);
  // Opened without waiting: opening a pipe or a device node the ordinary way can block for as
  // long as nobody is at its other end.
  const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  std::unique_ptr<FILE, int (*)(FILE*)> file(fd >= 0 ? ::fdopen(fd, "rb") : nullptr, &std::fclose);
  const int error = file ? 0 : errno;
  if (fd >= 0 && !file) ::close(fd);
  Trace(L"readjsonFile 错误吗：：%d\n", error);
  if (!file) return std::string();
  // Only regular files of a sane size: a folder or a device node named by mistake reads as empty.
  struct stat st{};
  if (::fstat(::fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
    Trace(L"readjsonFile: %ls is not a file that can be read\n", path.GetData());
    return std::string();
  }
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return std::string();
  const long size = std::ftell(file.get());
  if (size <= 0 || size > kMaxFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::string();
  std::string buffer(static_cast<size_t>(size), '\0');
  if (std::fread(buffer.data(), 1, buffer.size(), file.get()) != buffer.size()) return std::string();
  buffer.resize(std::strlen(buffer.c_str()));  // the text ends at its first zero byte
  return buffer;
}

Json::Value CJsonFileHelper::ParseText(const std::string& text) {
  if (text.empty()) return Json::Value();
  Json::CharReaderBuilder builder;
  builder["collectComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value();
  return root;
}

Json::Value CJsonFileHelper::ReadJson(const CDuiString& path) {
  const std::string text = readjsonFile(path);
  if (text.empty()) {
    Trace(L"%ls\n", path.GetData());
    return Json::Value();
  }
  Json::Value root = ParseText(text);
  if (root.isNull()) Trace(L"ReadJson: %ls is not valid JSON\n", path.GetData());
  return root;
}

std::string CJsonFileHelper::StyledText(const Json::Value& value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Json::StyledWriter writer;  // the styled layout: three-space indent, "key" : value
  std::string text = writer.write(value);
#pragma GCC diagnostic pop
  return UnescapeNonAscii(text) + "\n";
}

int CJsonFileHelper::WriteJson(const CDuiString& path, const Json::Value& value) {
  const std::string target = NativePath(path);
  if (target.empty()) return -1;
  const std::string text = StyledText(value);
  const std::string temporary = TemporaryName(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    Trace(L"WriteJson: cannot create a file beside %ls (%d)\n", path.GetData(), errno);
    return -1;
  }
  struct stat old{};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep the file's mode
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Trace(L"WriteJson: writing %ls failed (%d)\n", path.GetData(), errno);
    ::unlink(temporary.c_str());
    return -1;
  }
  if (BeforeRenameHook()) BeforeRenameHook()();
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    Trace(L"WriteJson: replacing %ls failed (%d)\n", path.GetData(), errno);
    ::unlink(temporary.c_str());
    return -1;
  }
  SyncFolder(FolderOf(target));
  return 0;
}

CDuiString CJsonFileHelper::GetFileTitle(const CDuiString& path) {
  const std::wstring_view text = path.view();
  const size_t slash = text.find_last_of(L"\\/");
  std::wstring_view name = slash == std::wstring_view::npos ? text : text.substr(slash + 1);
  const size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring_view::npos) name = name.substr(0, dot);
  return CDuiString(name);
}
