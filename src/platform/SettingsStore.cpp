/*
 * Answers registry-style reads and writes from a JSON file with two levels: the root object maps
 * key names to objects, and each of those maps value names to values. No parsed copy is kept
 * between calls, so a read sees what another process last saved. Reads load the file under a
 * shared lock and search their private copy afterwards. Changes pass through Modify, which holds
 * an exclusive lock while it loads, edits and saves.
 */
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <json/json.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <sstream>

#include "platform/Folders.h"
#include "platform/Text.h"
#include "platform/Trace.h"

#ifndef LOMAR_APP_VERSION
#define LOMAR_APP_VERSION "0.0.0"
#endif

namespace platform {
namespace {

// The installer's key; the store answers its version value from the build.
constexpr const wchar_t* kUninstallKey = L"software\\microsoft\\windows\\currentversion\\uninstall\\";

// Only A to Z change, whatever the locale. The bytes of a multi-byte UTF-8 character lie outside
// that range and pass through intact.
std::string Fold(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::wstring FoldWide(const std::wstring& text) {
  std::wstring out = text;
  for (wchar_t& c : out) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return out;
}

// The member of object whose name equals name without regard to case, or nullptr.
const Json::Value* FindMember(const Json::Value& object, const std::string& name, std::string* actual = nullptr) {
  if (!object.isObject()) return nullptr;
  const std::string folded = Fold(name);
  // Member names come sorted, so if the file holds two spellings of one name the first in byte
  // order wins: "ABC" before "abc".
  for (const std::string& member : object.getMemberNames()) {
    if (Fold(member) != folded) continue;
    if (actual != nullptr) *actual = member;
    return &object[member];
  }
  return nullptr;
}

// The key's object in root, made when missing (keeping the spelling it was first made with).
Json::Value& KeyObject(Json::Value& root, const std::string& key) {
  std::string actual;
  if (FindMember(root, key, &actual) != nullptr && root[actual].isObject()) return root[actual];
  // Reached when the key is missing or holds something other than an object; in the second case
  // that value is replaced under its present spelling.
  return root[actual.empty() ? key : actual] = Json::Value(Json::objectValue);
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// The settings are a few values; a file larger than this is not one the program wrote.
constexpr off_t kMaxSettingsBytes = 1L << 20;

// Load treats each differently: a missing file is an empty store, an unusable one is moved aside,
// and a failed read forbids writing.
enum class ReadResult { kMissing, kRead, kUnusable, kFailed };

// Reads the file whole without waiting on whatever is at the path: a pipe, a device or a file
// over the size limit in its place is unusable.
ReadResult ReadWholeFile(const std::string& path, std::string* text) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxSettingsBytes) {
    close(fd);
    return ReadResult::kUnusable;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return ReadResult::kFailed;
    }
    if (n == 0) break;
    text->append(buffer, static_cast<std::size_t>(n));
    if (text->size() > static_cast<std::size_t>(kMaxSettingsBytes)) {  // grew while being read
      close(fd);
      return ReadResult::kUnusable;
    }
  }
  close(fd);
  return ReadResult::kRead;
}

// The parsed settings object, or false for text that is not one (nested past the parser's
// depth limit included).
bool ParseSettings(const std::string& text, Json::Value* root) {
  Json::CharReaderBuilder builder;
  // Strict mode also refuses comments and duplicate names. An array would still parse, hence the
  // isObject test below. The depth limit is reported by an exception, not by a false result.
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors) || !parsed.isObject()) return false;
  } catch (const std::exception&) {
    return false;
  }
  *root = std::move(parsed);
  return true;
}

bool WriteWholeFile(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text: after 4096 of 10000 bytes, the next call starts at
    // offset 4096 with 5904 left. Zero counts as failure, since retrying could loop forever.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Holds the store's lock file for one read or one read-modify-write.
class CStoreLock {
 public:
  CStoreLock(const std::string& path, int operation) {
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0 && flock(m_fd, operation) != 0) {
      close(m_fd);
      m_fd = -1;
    }
  }
  ~CStoreLock() {
    // Closing the descriptor also gives up the flock lock.
    if (m_fd >= 0) close(m_fd);
  }
  CStoreLock(const CStoreLock&) = delete;
  CStoreLock& operator=(const CStoreLock&) = delete;
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace

CSettingsStore::CSettingsStore(std::string folder) : m_folder(std::move(folder)) {}

CSettingsStore& CSettingsStore::User() {
  // Never deleted, so the reference stays valid for code that runs during static destruction.
  static CSettingsStore* store =
      new CSettingsStore(NativePath(JoinPath({ConfigFolder(), Utf8ToWide(LOMAR_PRODUCT_NAME)})));
  return *store;
}

// True means that root, perhaps empty, may be saved over the file; Modify relies on this. root is
// an object in either case.
bool CSettingsStore::Load(Json::Value* root) const {
  *root = Json::Value(Json::objectValue);
  std::string text;
  const ReadResult read = ReadWholeFile(FilePath(), &text);
  if (read == ReadResult::kMissing) return true;
  if (read == ReadResult::kFailed) return false;
  if (read == ReadResult::kRead && ParseSettings(text, root)) return true;
  *root = Json::Value(Json::objectValue);
  // Keep the damaged file for the user to see, and start afresh beside it.
  const std::string aside = FilePath() + ".corrupt-" + TimeStamp() + "-" + std::to_string(getpid());
  if (std::rename(FilePath().c_str(), aside.c_str()) == 0) {
    Trace(L"Settings: unreadable settings file moved to %ls\n", Utf8ToWide(aside).c_str());
    return true;
  }
  Trace(L"Settings: unreadable settings file could not be moved aside\n");
  return false;  // then nothing may be written over it
}

bool CSettingsStore::Save(const Json::Value& root) const {
  if (!CreateFolders(m_folder)) return false;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  // Bytes as they were read: text of other programs' keys that is not valid UTF-8 stays as it is.
  builder["emitUTF8"] = true;
  const std::string text = Json::writeString(builder, root) + "\n";
  const std::string temp = FilePath() + ".tmp-" + std::to_string(getpid());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The data must reach the disk before the rename, or a crash could leave the settings name on an
  // incomplete file.
  const bool written = WriteWholeFile(fd, text) && fsync(fd) == 0;
  close(fd);
  if (!written || std::rename(temp.c_str(), FilePath().c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself last through a crash. The new file is already in
  // place, so a failure here is not reported.
  const int dir = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

// change edits the loaded root and returns kOk to have it saved; any other result goes back to the
// caller and nothing is written.
template <typename Change>
LONG CSettingsStore::Modify(Change change) {
  if (!CreateFolders(m_folder)) return kWriteFailed;
  // The lock has a file of its own because Save renames a new file over the settings; a lock on
  // the replaced file would not hold back a process that opens the new one.
  CStoreLock lock(FilePath() + ".lock", LOCK_EX);
  if (!lock.Held()) return kWriteFailed;
  Json::Value root;
  if (!Load(&root)) return kWriteFailed;
  const LONG result = change(root);
  if (result != kOk) return result;
  return Save(root) ? kOk : kWriteFailed;
}

LONG CSettingsStore::ReadString(const std::wstring& key, const std::wstring& name, std::wstring* value) const {
  Json::Value root;
  {
    CStoreLock lock(FilePath() + ".lock", LOCK_SH);
    Load(&root);
  }
  const Json::Value* keyObject = FindMember(root, WideToUtf8(key));
  const Json::Value* member = keyObject != nullptr ? FindMember(*keyObject, WideToUtf8(name)) : nullptr;
  if (member == nullptr) {
    // A stored value wins; only when there is none does the build's version answer for the
    // installer's DisplayVersion.
    const std::wstring installer = std::wstring(kUninstallKey) + FoldWide(Utf8ToWide(LOMAR_PRODUCT_NAME));
    if (FoldWide(key) == installer && FoldWide(name) == L"displayversion") {
      if (value != nullptr) *value = InstalledAppVersion();
      return kOk;
    }
    return kNotFound;
  }
  if (!member->isString()) return kWrongType;
  if (value != nullptr) *value = Utf8ToWide(member->asString());
  return kOk;
}

LONG CSettingsStore::ReadDword(const std::wstring& key, const std::wstring& name, DWORD* value) const {
  Json::Value root;
  {
    CStoreLock lock(FilePath() + ".lock", LOCK_SH);
    Load(&root);
  }
  const Json::Value* keyObject = FindMember(root, WideToUtf8(key));
  const Json::Value* member = keyObject != nullptr ? FindMember(*keyObject, WideToUtf8(name)) : nullptr;
  if (member == nullptr) return kNotFound;
  // -1, 4294967296 and the string "5" all give kWrongType, and *value stays as it was.
  if (!member->isUInt()) return kWrongType;
  if (value != nullptr) *value = member->asUInt();
  return kOk;
}

LONG CSettingsStore::WriteString(const std::wstring& key, const std::wstring& name, const std::wstring& value) {
  return Modify([&](Json::Value& root) {
    Json::Value& object = KeyObject(root, WideToUtf8(key));
    std::string actual;
    // Finds the spelling already in use: writing "volume" over a stored "Volume" updates it
    // instead of adding a second member that differs only in case.
    FindMember(object, WideToUtf8(name), &actual);
    object[actual.empty() ? WideToUtf8(name) : actual] = WideToUtf8(value);
    return kOk;
  });
}

LONG CSettingsStore::WriteDword(const std::wstring& key, const std::wstring& name, DWORD value) {
  return Modify([&](Json::Value& root) {
    Json::Value& object = KeyObject(root, WideToUtf8(key));
    std::string actual;
    FindMember(object, WideToUtf8(name), &actual);
    object[actual.empty() ? WideToUtf8(name) : actual] = Json::UInt(value);
    return kOk;
  });
}

LONG CSettingsStore::DeleteValue(const std::wstring& key, const std::wstring& name) {
  return Modify([&](Json::Value& root) {
    std::string keyName;
    // KeyObject would make a missing key, so the lookup is done directly. Returning kNotFound
    // keeps Modify from rewriting the file.
    if (FindMember(root, WideToUtf8(key), &keyName) == nullptr) return kNotFound;
    std::string valueName;
    if (FindMember(root[keyName], WideToUtf8(name), &valueName) == nullptr) return kNotFound;
    // removeMember needs the exact spelling, which the two lookups supplied. The key's object
    // stays, even when this empties it.
    root[keyName].removeMember(valueName);
    return kOk;
  });
}

LONG CSettingsStore::CreateKey(const std::wstring& key) {
  return Modify([&](Json::Value& root) {
    // A key that is already an object keeps its values, though the file is still rewritten.
    KeyObject(root, WideToUtf8(key));
    return kOk;
  });
}

std::wstring InstalledAppVersion() { return Utf8ToWide(LOMAR_APP_VERSION); }

}  // namespace platform
