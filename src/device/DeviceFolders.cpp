#include "device/DeviceFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "device/TextUtils.h"
#include "platform/Folders.h"
#include "platform/Trace.h"

#ifndef LOMAR_PRODUCT_NAME
#define LOMAR_PRODUCT_NAME "LOMAR TZ40 PRO"
#endif

namespace {

std::mutex g_foldersMutex;
CDuiString g_appDataRoot;
CDuiString g_programFolder;

CDuiString WithSlash(CDuiString folder) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'/') folder.Append(L"/");
  return folder;
}

CDuiString DefaultAppDataRoot() { return CDuiString(platform::LocalAppDataFolder()); }

CDuiString DefaultProgramFolder() { return CDuiString(platform::ProgramFolder()); }

bool IsPlainName(const CDuiString& name) {
  const std::wstring_view v = name.view();
  return !v.empty() && v != L"." && v != L".." && v.find_first_of(L"/\\") == std::wstring_view::npos;
}

bool EnsureFolder(const CDuiString& folder) {
  const std::string native = WideToUtf8(folder);
  if (::mkdir(native.c_str(), 0700) == 0 || errno == EEXIST) {
    struct stat st{};
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  Trace(L"cannot create the folder %ls (%d)\n", folder.GetData(), errno);
  return false;
}

}  // namespace

void CDeviceFolders::SetLocalAppDataRoot(const CDuiString& folder) {
  std::lock_guard<std::mutex> lock(g_foldersMutex);
  g_appDataRoot = folder;
}

void CDeviceFolders::SetProgramFolder(const CDuiString& folder) {
  std::lock_guard<std::mutex> lock(g_foldersMutex);
  g_programFolder = folder;
}

CDuiString CDeviceFolders::LocalAppDataRoot() {
  std::lock_guard<std::mutex> lock(g_foldersMutex);
  return WithSlash(g_appDataRoot.IsEmpty() ? DefaultAppDataRoot() : g_appDataRoot);
}

CDuiString CDeviceFolders::ProgramFolder() {
  std::lock_guard<std::mutex> lock(g_foldersMutex);
  return WithSlash(g_programFolder.IsEmpty() ? DefaultProgramFolder() : g_programFolder);
}

CDuiString CDeviceFolders::GetDefaultDataDir() { return ProgramFolder() + L"DefaultData/"; }

CDuiString CDeviceFolders::GetDefaultDataFile(const CDuiString& kindName) { return GetDefaultDataDir() + kindName + L".Json"; }

CDuiString CDeviceFolders::GetDeviceDataDir(const CDuiString& kindName) {
  const CDuiString root = LocalAppDataRoot();
  if (root.IsEmpty() || !IsPlainName(kindName)) return CDuiString();
  // The data root itself may be missing on a fresh account.
  const std::string native = WideToUtf8(root);
  for (size_t at = native.find('/', 1); at != std::string::npos; at = native.find('/', at + 1)) {
    EnsureFolder(Utf8ToDuiString(native.substr(0, at)));
  }
  const CDuiString product = root + Utf8ToDuiString(LOMAR_PRODUCT_NAME) + L"/";
  if (!EnsureFolder(product)) return CDuiString();
  const CDuiString device = product + kindName + L"/";
  if (!EnsureFolder(device)) return CDuiString();
  return device;
}
