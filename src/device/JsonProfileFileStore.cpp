#include "device/JsonProfileFileStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Text.h"

CJsonProfileFileStore& CJsonProfileFileStore::Instance() {
  static CJsonProfileFileStore store;
  return store;
}

bool CJsonProfileFileStore::RemoveFile(const CDuiString& path) {
  const std::string native = platform::WideToUtf8(path.view());
  return ::unlink(native.c_str()) == 0 || errno == ENOENT;
}

bool CJsonProfileFileStore::FileExists(const CDuiString& path) {
  struct stat st {};
  return ::stat(platform::WideToUtf8(path.view()).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
