#include "uikit/UISkinCache.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include <filesystem>

namespace DuiLib {

CSkinCache& CSkinCache::GetInstance() {
  static CSkinCache cache;
  return cache;
}

bool CSkinCache::Stamp::operator==(const Stamp& o) const {
  return mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec && size == o.size && inode == o.inode &&
         device == o.device;
}

bool CSkinCache::StampOf(const std::string& path, Stamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  stamp.mtime = st.st_mtim;
  stamp.size = st.st_size;
  stamp.inode = st.st_ino;
  stamp.device = st.st_dev;
  return true;
}

std::shared_ptr<const tinyxml2::XMLDocument> CSkinCache::Get(const std::string& file, std::string& error) {
  error.clear();
  const std::string path = std::filesystem::path(file).lexically_normal().string();
  // The stamp is taken before the read: a file replaced during the read has a newer stamp than the
  // one kept, so the next load reads it again.
  Stamp stamp;
  const bool stamped = StampOf(path, stamp);
  std::lock_guard<std::mutex> hold(m_lock);
  if (stamped) {
    const auto it = m_entries.find(path);
    if (it != m_entries.end() && it->second.stamp == stamp) return it->second.doc;
  }
  m_entries.erase(path);
  auto doc = std::make_shared<tinyxml2::XMLDocument>();
  ++m_parses;
  const tinyxml2::XMLError result = doc->LoadFile(path.c_str());
  if (result != tinyxml2::XML_SUCCESS || doc->RootElement() == nullptr) {
    const char* why = doc->ErrorStr();
    error = why != nullptr && *why != '\0' ? why : "no root element";
    return nullptr;
  }
  if (stamped && m_keeping) m_entries[path] = Entry{stamp, doc};
  return doc;
}

std::size_t CSkinCache::Prefetch(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::string error;
    Get(file, error);
  }
  return Size();
}

void CSkinCache::Clear() {
  std::map<std::string, Entry> dropped;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    dropped.swap(m_entries);
  }
  // The freed pages go back to the system when the window's loop next goes idle (HeapRelease).
  dropped.clear();
}

void CSkinCache::SetKeeping(bool keep) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_keeping = keep;
  }
  if (!keep) Clear();
}

std::size_t CSkinCache::Size() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_entries.size();
}

std::uint64_t CSkinCache::ParseCount() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_parses;
}

}  // namespace DuiLib
