// CPrivateFont: one font file of the program folder made available to this process only, through
// fontconfig's application fonts; pango finds its faces by family name. The file's folder is
// added as a whole (once), so that fontconfig's cache of it spares later starts the scan; a
// second name for the same file (a link) gives no second copy of its faces.
#pragma once

#include <string>

class CPrivateFont {
 public:
  // The program folder the relative names are taken in.
  void InitPath();
  // Adds the font file; false when it is missing, unreadable or not a font (start-up goes on).
  bool LoadFromFile(const wchar_t* relativeName);
  void Release();
  bool IsLoaded() const { return m_loaded; }
  const std::wstring& Path() const { return m_path; }

  // Drops every application font at once (fontconfig has no per-file removal); called after the
  // last Release.
  static void ReleaseAll();
  // Loads the program's font configuration (the aliases of the faces the skins name).
  static bool LoadFontConfig(const std::wstring& file);

 private:
  std::wstring m_path;
  bool m_loaded = false;
};
