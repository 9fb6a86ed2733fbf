/*
 * Points XCOMPOSECACHE at the program's own cache folder for the life of a scope, with a non-empty
 * m_folder recording that the variable is the scope's to remove.
 */
#include "platform/ComposeCache.h"

#include <cstdlib>

#include "platform/Folders.h"

namespace platform {

CComposeCacheScope::CComposeCacheScope() {
  const char* set = std::getenv("XCOMPOSECACHE");
  if (set != nullptr && set[0] != '\0') return;
  const std::string base = ProductCacheFolder();
  if (base.empty()) return;
  // '=' would split the value into a folder and a file name.
  if (base.find('=') != std::string::npos) return;
  const std::string folder = base + "/compose";
  if (!CreateFolders(folder)) return;
  if (setenv("XCOMPOSECACHE", folder.c_str(), 1) != 0) return;
  // Set last, so after an early return End() finds it empty and leaves the environment alone.
  m_folder = folder;
}

CComposeCacheScope::~CComposeCacheScope() { End(); }

void CComposeCacheScope::End() {
  if (m_folder.empty()) return;
  unsetenv("XCOMPOSECACHE");
  m_folder.clear();
}

}  // namespace platform
