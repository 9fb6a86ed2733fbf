/*
 * Works out the program's folders from environment variables with fallbacks, and joins and creates
 * paths. The data and configuration folders are only named, while the product's runtime and cache
 * folders are made on first use and must pass IsPrivateFolder; an empty string tells the caller
 * that there is none. Lookups work on narrow strings, and the functions that return wstring
 * convert at the end.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/Text.h"
#include "platform/Trace.h"

namespace platform {
namespace {

constexpr const char* kInstalledShareName = "lomar-tz40-pro";

// A variable set to an empty text counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return (value != nullptr && value[0] != '\0') ? std::string(value) : fallback;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  passwd* pw = getpwuid(getuid());
  return (pw != nullptr && pw->pw_dir != nullptr) ? std::string(pw->pw_dir) : std::string("/tmp");
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

std::string ExecutableFolderNative() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  // readlink writes no terminating null, so the length it returns marks the end of the path.
  std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// A runtime folder must be a real folder owned by us and closed to others.
bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  // lstat does not follow a symbolic link, so a link to a private folder is refused. Mode 0750
  // fails too, as 0750 & 077 leaves 050.
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

bool MakePrivateFolder(const std::string& path) {
  // An existing name passes here and is judged by the check below, since EEXIST tells nothing of
  // its type, owner or mode.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsPrivateFolder(path);
}

}  // namespace

std::wstring LocalAppDataFolder() {
  return Utf8ToWide(EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share"));
}

std::wstring ConfigFolder() { return Utf8ToWide(EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config")); }

std::wstring ExecutableFolder() { return Utf8ToWide(ExecutableFolderNative()); }

std::wstring ProgramFolder() {
  const char* overrideDir = std::getenv("LOMAR_PROGRAM_DIR");
  if (overrideDir != nullptr && overrideDir[0] != '\0') return Utf8ToWide(WithSlash(overrideDir));
  const std::string exe = ExecutableFolderNative();
  for (const std::string& candidate : {exe + "resources", exe + "../resources"}) {
    if (IsFolder(candidate)) return Utf8ToWide(WithSlash(candidate));
  }
  const std::string installed = exe + "../share/" + kInstalledShareName;
  if (IsFolder(installed)) return Utf8ToWide(WithSlash(installed));
  return Utf8ToWide(exe);
}

std::string RuntimeFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg != nullptr && xdg[0] == '/' && IsPrivateFolder(xdg)) return xdg;
  const std::string fallback = "/tmp/lomar-" + std::to_string(getuid());
  if (MakePrivateFolder(fallback)) return fallback;
  Trace(L"RuntimeFolder: no private runtime folder is usable\n");
  return std::string();
}

std::string ProductRuntimeFolder() {
  const std::string base = RuntimeFolder();
  if (base.empty()) return base;
  const std::string folder = base + "/" + LOMAR_PRODUCT_NAME;
  return MakePrivateFolder(folder) ? folder : std::string();
}

std::string ProductCacheFolder() {
  const std::string base = EnvOr("XDG_CACHE_HOME", HomeFolder() + "/.cache");
  if (base.empty() || !CreateFolders(base)) return std::string();
  // The base folder may be open to others; only the product's folder inside it has to be private.
  const std::string folder = base + "/" + LOMAR_PRODUCT_NAME;
  return MakePrivateFolder(folder) ? folder : std::string();
}

std::wstring JoinPath(std::initializer_list<std::wstring_view> pieces) {
  std::wstring joined;
  for (std::wstring_view piece : pieces) {
    if (piece.empty()) continue;
    if (!joined.empty() && joined.back() != L'/') joined.push_back(L'/');
    for (wchar_t c : piece) {
      const wchar_t ch = c == L'\\' ? L'/' : c;
      if (ch == L'/' && !joined.empty() && joined.back() == L'/') continue;
      joined.push_back(ch);
    }
  }
  return joined;
}

std::string NativePath(std::wstring_view path) {
  std::string native = WideToUtf8(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  // Makes each parent in turn: for "/a/b" the prefixes are "/a" at pos 2 and "/a/b" at pos 4.
  // Starting at 1 passes over a leading '/'.
  for (std::size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    const std::string prefix = path.substr(0, pos);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir reports EEXIST for a plain file as well, so the result rests on this last look.
  return IsFolder(path);
}

}  // namespace platform
