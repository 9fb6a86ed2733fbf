// CResourceManager: the process's resource index and language texts.
//
// The index (res.xml in the skin folder) maps names such as "XML_MAIN" to files of the skin
// folder: <Res> holds rows <Item name="XML_MAIN" path="main.xml"/> (or any element with a name
// and a "path" or "value"), directly or grouped in any child element (<Xml>, <FILE>). A skin file or image named by a key of the index is read from
// the file the index gives.
//
// A language file holds <Text id="key" value="text"/> rows under its root element (a row without
// value takes its element text). GetText answers a key with its text in the loaded language,
// then asks the text-query interface, and falls back to the key itself.
#pragma once

#include <string>
#include <unordered_map>

#include "uikit/UIString.h"

namespace DuiLib {

class IQueryControlText {
 public:
  virtual ~IQueryControlText() = default;
  // The text for a key the language file lacks, or nullptr.
  virtual LPCTSTR QueryControlText(LPCTSTR lpstrId, LPCTSTR lpstrType) = 0;
};

class CResourceManager {
 public:
  static CResourceManager* GetInstance();
  // Forgets the index, the language and the query interface (at shut-down).
  void Release();

  // Loads the index from a file of the skin folder (or XML text starting with '<').
  // False when it cannot be read; the index then stays empty.
  bool LoadResource(LPCTSTR pstrXml, LPCTSTR pstrType = nullptr);
  void ResetResourceMap();
  // The file an index key names, or an empty string.
  CDuiString GetXmlPath(LPCTSTR lpstrId) const;
  // A name resolved through the index: the mapped file when the name is a key, else the name.
  CDuiString ResolvePath(LPCTSTR lpstrName) const;

  void SetLanguage(LPCTSTR pstrLanguage);
  CDuiString GetLanguage() const;
  // Replaces the texts by those of a language file (skin folder, absolute path or XML text).
  // False when the file cannot be read; the texts are then empty.
  bool LoadLanguage(LPCTSTR pstrXml);
  CDuiString GetText(LPCTSTR lpstrId, LPCTSTR lpstrType = nullptr) const;
  void SetTextQueryInterface(IQueryControlText* pInterface);
  // Shows every text given as a language key again, in the current language, in every window.
  void ReloadText();

 private:
  CResourceManager() = default;

  std::unordered_map<std::wstring, std::wstring> m_mResources;
  std::unordered_map<std::wstring, std::wstring> m_mTexts;
  CDuiString m_sLanguage;
  IQueryControlText* m_pQueryInterface = nullptr;
};

}  // namespace DuiLib
