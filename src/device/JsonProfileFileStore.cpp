#include "device/JsonProfileFileStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Text.h"

CJsonProfileFileStore& CJsonProfileFileStore::Instance() {
  static CJsonProfileFileStore store;
  return store;
}

bool CJsonProfileFileStore::IsAbsolute(const CDuiString& path) {
  return !path.IsEmpty() && path[0] == L'/';
}

Json::Value CJsonProfileFileStore::ReadJson(const CDuiString& path) {
  if (!IsAbsolute(path)) return Json::Value();
  return m_json.ReadJson(path);
}

int CJsonProfileFileStore::WriteJson(const CDuiString& path, const Json::Value& value) {
  if (!IsAbsolute(path)) return -1;
  return m_json.WriteJson(path, value);
}

bool CJsonProfileFileStore::RemoveFile(const CDuiString& path) {
  if (!IsAbsolute(path)) return false;
  const std::string native = platform::WideToUtf8(path.view());
  return ::unlink(native.c_str()) == 0 || errno == ENOENT;
}

bool CJsonProfileFileStore::FileExists(const CDuiString& path) {
  if (!IsAbsolute(path)) return false;
  struct stat st {};
  return ::stat(platform::WideToUtf8(path.view()).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
