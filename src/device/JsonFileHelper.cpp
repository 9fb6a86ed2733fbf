#include "device/JsonFileHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include <json/reader.h>
#include <json/writer.h>

#include "device/TextUtils.h"
#include "device/TimeStampSequence.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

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
std::string UnescapeNonAscii(std::string styled) {
  if (styled.find("\\u") == std::string::npos) return styled;  // no escape that could change
  std::string out;
  out.reserve(styled.size());
  for (size_t i = 0; i < styled.size();) {
    if (styled[i] != '\\') {
      const size_t next = std::min(styled.find('\\', i), styled.size());
      out.append(styled, i, next - i);
      i = next;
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

// The names are looked at where they are stored: no copy of each name is made.
bool HasZeroInKeys(const Json::Value& value) {
  if (value.isArray()) {
    for (const Json::Value& element : value) {
      if ((element.isArray() || element.isObject()) && HasZeroInKeys(element)) return true;
    }
    return false;
  }
  if (!value.isObject()) return false;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const char* end = nullptr;
    const char* name = it.memberName(&end);
    if (name != nullptr && std::memchr(name, '\0', static_cast<size_t>(end - name)) != nullptr) return true;
    if ((it->isArray() || it->isObject()) && HasZeroInKeys(*it)) return true;
  }
  return false;
}

// True when part occurs in a member name or a string anywhere in value.
bool OccursIn(const Json::Value& value, const std::string& part) {
  if (value.isString()) return value.asString().find(part) != std::string::npos;
  if (value.isArray()) {
    for (const Json::Value& element : value) {
      if (OccursIn(element, part)) return true;
    }
    return false;
  }
  if (!value.isObject()) return false;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.name().find(part) != std::string::npos || OccursIn(*it, part)) return true;
  }
  return false;
}

// A copy of value in which each member name holding a zero is replaced by token + its number
// in names, where the name is kept.
Json::Value WithPlaceholderKeys(const Json::Value& value, const std::string& token, std::vector<std::string>& names) {
  if (value.isArray()) {
    Json::Value out(Json::arrayValue);
    for (const Json::Value& element : value) out.append(WithPlaceholderKeys(element, token, names));
    return out;
  }
  if (!value.isObject()) return value;
  Json::Value out(Json::objectValue);
  for (auto it = value.begin(); it != value.end(); ++it) {
    std::string name = it.name();
    if (name.find('\0') != std::string::npos) {
      names.push_back(name);
      name = token + std::to_string(names.size() - 1);
    }
    out[name] = WithPlaceholderKeys(*it, token, names);
  }
  return out;
}

std::string StyledWrite(const Json::Value& value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Json::StyledWriter writer;  // the styled layout: three-space indent, "key" : value
  return writer.write(value);
#pragma GCC diagnostic pop
}

// The quoted, escaped form of text as the styled writer gives a string value (zeros kept).
std::string QuotedText(const std::string& text) {
  std::string quoted = StyledWrite(Json::Value(text));
  while (!quoted.empty() && quoted.back() == '\n') quoted.pop_back();
  return quoted;
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The styled writer cuts a member name at its first zero, which would merge two members into
// one on the next read. Such names are written as placeholders that occur nowhere else in the
// text and then put back in their escaped form.
std::string StyledWriteKeepingZeros(const Json::Value& value) {
  if (!HasZeroInKeys(value)) return StyledWrite(value);
  for (int attempt = 0; attempt < 64; ++attempt) {
    std::string token = "\x7f";
    token += std::to_string(attempt);
    token += "zero-name-";
    if (OccursIn(value, token)) continue;
    std::vector<std::string> names;
    std::string text = StyledWrite(WithPlaceholderKeys(value, token, names));
    std::vector<std::string> placeholders;
    for (size_t i = 0; i < names.size(); ++i) placeholders.push_back(QuotedText(token + std::to_string(i)));
    bool unique = true;
    for (const std::string& placeholder : placeholders) unique = unique && CountOf(text, placeholder) == 1;
    if (!unique) continue;
    for (size_t i = 0; i < names.size(); ++i) {
      text.replace(text.find(placeholders[i]), placeholders[i].size(), QuotedText(names[i]));
    }
    return text;
  }
  return StyledWrite(value);  // a document holding every placeholder tried: names cut as before
}

// "<name>.tmp-<pid>" or "<name>.tmp-<pid>-<n>": the pid, or 0 when the name is not of that form.
long TemporaryOwner(const std::string& name) {
  const size_t mark = name.rfind(".tmp-");
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string tail = name.substr(mark + 5);
  const size_t dash = tail.find('-');
  const std::string pid = tail.substr(0, dash);
  const std::string count = dash == std::string::npos ? std::string("0") : tail.substr(dash + 1);
  const auto digits = [](const std::string& t) {
    return !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(pid) || !digits(count)) return 0;
  return std::stol(pid);
}

bool ProcessRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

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

Json::Value ParseWhole(const std::string& text) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value();
  } catch (const std::exception&) {  // nested past the parser's depth limit
    return Json::Value();
  }
  return root;
}

// Documents parsed lately, by their whole text. A start reads the same shipped defaults for
// each page and profile slot; the same text always parses to the same value, and a copy of
// that value costs a fraction of parsing the text again. Only small documents are kept: the
// large ones (a keyboard's per-key profile) are read once, and keeping a copy of them would
// cost more than it saves.
constexpr size_t kParsedKept = 16;
constexpr size_t kParsedTextBytes = 64u * 1024;

struct ParsedCache {
  std::mutex lock;
  std::list<std::pair<std::string, Json::Value>> recent;  // most recently used first
};

// Never destroyed: a thread may still read a file while the process ends.
ParsedCache& Parsed() {
  static ParsedCache* cache = new ParsedCache;
  return *cache;
}

bool FindParsed(const std::string& text, Json::Value& out) {
  ParsedCache& cache = Parsed();
  std::lock_guard<std::mutex> hold(cache.lock);
  for (auto it = cache.recent.begin(); it != cache.recent.end(); ++it) {
    if (it->first != text) continue;
    cache.recent.splice(cache.recent.begin(), cache.recent, it);
    out = cache.recent.front().second;
    return true;
  }
  return false;
}

void KeepParsed(const std::string& text, const Json::Value& value) {
  if (text.size() > kParsedTextBytes) return;
  ParsedCache& cache = Parsed();
  std::lock_guard<std::mutex> hold(cache.lock);
  cache.recent.remove_if([&text](const auto& entry) { return entry.first == text; });
  cache.recent.emplace_front(text, value);
  if (cache.recent.size() > kParsedKept) cache.recent.pop_back();
}

}  // namespace

void CJsonFileHelper::SetBeforeRenameHook(std::function<void()> hook) { BeforeRenameHook() = std::move(hook); }

std::string CJsonFileHelper::MakeTimeStamp() {
  static CTimeStampSequence sequence;
  SYSTEMTIME now;
  GetLocalTime(&now);
  return sequence.Next(now);
}

std::string CJsonFileHelper::readjsonFile(const CDuiString& path, long maxBytes) {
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
  if (::fstat(::fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
    Trace(L"readjsonFile: %ls is not a file that can be read\n", path.GetData());
    return std::string();
  }
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return std::string();
  const long size = std::ftell(file.get());
  if (size <= 0 || size > maxBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::string();
  std::string buffer(static_cast<size_t>(size), '\0');
  if (std::fread(buffer.data(), 1, buffer.size(), file.get()) != buffer.size()) return std::string();
  buffer.resize(std::strlen(buffer.c_str()));  // the text ends at its first zero byte
  return buffer;
}

Json::Value CJsonFileHelper::ParseText(const std::string& text) {
  if (text.empty()) return Json::Value();
  Json::Value root;
  if (FindParsed(text, root)) return root;
  root = ParseWhole(text);
  if (!root.isNull()) KeepParsed(text, root);
  return root;
}

Json::Value CJsonFileHelper::ReadJson(const CDuiString& path, long maxBytes) {
  const std::string text = readjsonFile(path, maxBytes);
  if (text.empty()) {
    Trace(L"%ls\n", path.GetData());
    return Json::Value();
  }
  Json::Value root = ParseText(text);
  if (root.isNull()) Trace(L"ReadJson: %ls is not valid JSON\n", path.GetData());
  return root;
}

std::string CJsonFileHelper::StyledText(const Json::Value& value) {
  std::string text = UnescapeNonAscii(StyledWriteKeepingZeros(value));
  text += '\n';
  return text;
}

bool CJsonFileHelper::HoldsSomething(const CDuiString& path) {
  struct stat st{};
  if (::lstat(NativePath(path).c_str(), &st) != 0) return false;
  return !S_ISREG(st.st_mode) || st.st_size > 0;
}

CDuiString CJsonFileHelper::KeepAside(const CDuiString& path) {
  const CDuiString aside = path + L".broken-" + Utf8ToDuiString(MakeTimeStamp());
  if (std::rename(NativePath(path).c_str(), NativePath(aside).c_str()) != 0) {
    Trace(L"%ls could not be read, nor kept aside (%d)\n", path.GetData(), errno);
    return CDuiString();
  }
  Trace(L"%ls could not be read; kept as %ls\n", path.GetData(), aside.GetData());
  return aside;
}

int CJsonFileHelper::RemoveStaleTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  const auto options = std::filesystem::directory_options::skip_permission_denied;
  for (std::filesystem::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    const long pid = TemporaryOwner(it->path().filename().string());
    if (pid <= 0 || pid == ::getpid() || ProcessRuns(pid)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) ++removed;
  }
  if (removed > 0) Trace(L"removed %d temporary files of interrupted saves\n", removed);
  return removed;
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
  // A regular file keeps its own mode; what a symbolic link points at lends none.
  struct stat old{};
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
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
