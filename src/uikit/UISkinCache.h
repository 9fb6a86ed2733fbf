// CSkinCache: parsed skin files kept by path, so that a template several pages build (a profile
// bar, a light or key panel) is read and parsed once. An entry is trusted only while the file's
// modification time, size and inode are those it was read with: a file changed on disk is read
// and parsed again. A file that cannot be read or parsed is never kept, so the next load tries
// again and reports its own error. Paths are kept in lexically normal form, so "a//b/../c.xml" and
// "a/c.xml" are one entry. The documents are shared read-only; Clear drops the cache's
// hold on them (a builder still using one keeps it alive).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}  // namespace tinyxml2

namespace DuiLib {

class CSkinCache {
 public:
  static CSkinCache& GetInstance();

  // The parsed file at path (UTF-8), or nullptr with error set to what went wrong.
  std::shared_ptr<const tinyxml2::XMLDocument> Get(const std::string& path, std::string& error);
  // Reads and parses the files (UTF-8 paths) that are not kept yet, so that later loads are hits;
  // files that cannot be read are skipped. Safe to run on a worker thread while the UI thread
  // does other work. Returns how many files are kept afterwards.
  std::size_t Prefetch(const std::vector<std::string>& files);
  // Drops every kept document and returns the freed memory to the system.
  void Clear();
  // While keeping (from the start), documents read are kept; otherwise every load reads its file
  // (windows opened now and then need no resident copy). Turning it off drops what is kept.
  void SetKeeping(bool keep);
  std::size_t Size() const;
  // How many times a file was read and parsed (hits do not count).
  std::uint64_t ParseCount() const;

 private:
  struct Stamp {
    timespec mtime{};
    off_t size = 0;
    ino_t inode = 0;
    dev_t device = 0;
    bool operator==(const Stamp& o) const;
  };
  struct Entry {
    Stamp stamp;
    std::shared_ptr<const tinyxml2::XMLDocument> doc;
  };
  static bool StampOf(const std::string& path, Stamp& stamp);

  mutable std::mutex m_lock;
  std::map<std::string, Entry> m_entries;
  std::uint64_t m_parses = 0;
  bool m_keeping = true;
};

}  // namespace DuiLib
