#include "app/PrivateFont.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "platform/Folders.h"
#include "platform/Trace.h"

void CPrivateFont::InitPath() {
  m_path = platform::ProgramFolder();
  m_loaded = false;
}

bool CPrivateFont::LoadFromFile(const wchar_t* relativeName) {
  if (relativeName == nullptr) return false;
  m_path = platform::JoinPath({m_path, relativeName});
  const std::string native = platform::NativePath(m_path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(native, ec)) {
    Trace(L"font %ls not found\n", m_path.c_str());
    return false;
  }
  // FcConfigAppFontAddFile refuses a file that is not a font.
  m_loaded = FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(native.c_str())) == FcTrue;
  if (!m_loaded) Trace(L"font %ls could not be added\n", m_path.c_str());
  return m_loaded;
}

void CPrivateFont::Release() { m_loaded = false; }

void CPrivateFont::ReleaseAll() { FcConfigAppFontClear(nullptr); }

bool CPrivateFont::LoadFontConfig(const std::wstring& file) {
  const std::string native = platform::NativePath(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(native, ec)) return false;
  FcConfig* config = FcConfigGetCurrent();
  return config != nullptr && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(native.c_str()), FcTrue) == FcTrue;
}
