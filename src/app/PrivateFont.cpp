#include "app/PrivateFont.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/Folders.h"
#include "platform/Trace.h"

namespace {

namespace fs = std::filesystem;

// The font folders already given to fontconfig in this process.
std::set<std::string>& AddedFolders() {
  static std::set<std::string> folders;
  return folders;
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// Other names in the folder for a file that is already there under a first name (a link to
// it): fontconfig would list each as fonts of their own.
std::vector<std::string> SecondNames(const std::string& folder) {
  std::map<std::pair<dev_t, ino_t>, std::vector<fs::path>> byFile;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    byFile[{st.st_dev, st.st_ino}].push_back(entry.path());
  }
  std::vector<std::string> second;
  for (auto& [file, names] : byFile) {
    if (names.size() < 2) continue;
    // The name that is no link is the file's own; else the first by name.
    std::sort(names.begin(), names.end(), [](const fs::path& a, const fs::path& b) {
      std::error_code e;
      const bool la = fs::is_symlink(a, e);
      const bool lb = fs::is_symlink(b, e);
      return la != lb ? !la : a < b;
    });
    for (size_t i = 1; i < names.size(); ++i) second.push_back(names[i].string());
  }
  return second;
}

// Hands a font folder to fontconfig once: fontconfig keeps a cache of each folder it scanned,
// so later starts read the cache instead of parsing every font file again.
bool AddFolder(const std::string& folder) {
  if (AddedFolders().count(folder) != 0) return true;
  FcConfig* config = FcConfigGetCurrent();
  if (config == nullptr) return false;
  for (const std::string& name : SecondNames(folder)) {
    // A glob would take * and ? as patterns; such a name is left to be listed twice.
    if (name.find_first_of("*?") != std::string::npos) continue;
    const std::string rule = "<?xml version=\"1.0\"?><fontconfig><selectfont><rejectfont><glob>" + XmlEscaped(name) +
                             "</glob></rejectfont></selectfont></fontconfig>";
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rule.c_str()), FcFalse);
  }
  if (FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str())) != FcTrue) return false;
  AddedFolders().insert(folder);
  return true;
}

// Whether the application fonts hold faces of this file, under this name or another one.
bool HasFacesOf(const std::string& file) {
  FcFontSet* set = FcConfigGetFonts(nullptr, FcSetApplication);
  if (set == nullptr) return false;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
    const std::string listed = reinterpret_cast<const char*>(path);
    std::error_code ec;
    if (listed == file || fs::equivalent(listed, file, ec)) return true;
  }
  return false;
}

}  // namespace

void CPrivateFont::InitPath() {
  m_path = platform::ProgramFolder();
  m_loaded = false;
}

bool CPrivateFont::LoadFromFile(const wchar_t* relativeName) {
  if (relativeName == nullptr) return false;
  m_path = platform::JoinPath({m_path, relativeName});
  const std::string native = platform::NativePath(m_path);
  std::error_code ec;
  if (!fs::is_regular_file(native, ec)) {
    Trace(L"font %ls not found\n", m_path.c_str());
    return false;
  }
  // The folder is added as a whole; a file in it that is not a font adds nothing.
  m_loaded = AddFolder(fs::path(native).parent_path().string()) && HasFacesOf(native);
  if (!m_loaded) Trace(L"font %ls could not be added\n", m_path.c_str());
  return m_loaded;
}

void CPrivateFont::Release() { m_loaded = false; }

void CPrivateFont::ReleaseAll() {
  FcConfigAppFontClear(nullptr);
  AddedFolders().clear();
}

bool CPrivateFont::LoadFontConfig(const std::wstring& file) {
  const std::string native = platform::NativePath(file);
  std::error_code ec;
  if (!fs::is_regular_file(native, ec)) return false;
  FcConfig* config = FcConfigGetCurrent();
  return config != nullptr && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(native.c_str()), FcTrue) == FcTrue;
}
