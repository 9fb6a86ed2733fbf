#include "uikit/UIResourceManager.h"

#include <tinyxml2.h>

#include <memory>
#include <string>

#include "platform/Text.h"
#include "platform/Trace.h"
#include "uikit/UIControl.h"
#include "uikit/UIManager.h"
#include "uikit/UISkinCache.h"

namespace DuiLib {

namespace {

// Loads XML text, or a file named relative to the skin folder (or absolute) through the skin
// cache; nullptr when it cannot be read or has no root element.
std::shared_ptr<const tinyxml2::XMLDocument> LoadXml(LPCTSTR pstrXml) {
  if (pstrXml == nullptr || *pstrXml == L'\0') return nullptr;
  if (pstrXml[0] == L'<') {
    auto doc = std::make_shared<tinyxml2::XMLDocument>();
    const std::string text = platform::WideToUtf8(pstrXml);
    if (doc->Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || doc->RootElement() == nullptr) return nullptr;
    return doc;
  }
  CDuiString path(pstrXml);
  path.Replace(L"\\", L"/");
  if (path.GetAt(0) != L'/') path = CPaintManagerUI::GetResourcePath() + path;
  std::string error;
  return CSkinCache::GetInstance().Get(platform::WideToUtf8(path.str()), error);
}

std::wstring Attr(const tinyxml2::XMLElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v != nullptr ? platform::Utf8ToWide(v) : std::wstring();
}

void CollectItems(const tinyxml2::XMLElement* parent, std::unordered_map<std::wstring, std::wstring>& out) {
  for (const tinyxml2::XMLElement* e = parent->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    // A row names its file by "path" or by "value".
    const char* file = e->Attribute("path") != nullptr ? "path" : "value";
    if (e->Attribute("name") != nullptr && e->Attribute(file) != nullptr) {
      out[Attr(e, "name")] = Attr(e, file);
      continue;
    }
    CollectItems(e, out);
  }
}

}  // namespace

CResourceManager* CResourceManager::GetInstance() {
  static CResourceManager instance;
  return &instance;
}

void CResourceManager::Release() {
  m_mResources.clear();
  m_mTexts.clear();
  m_sLanguage.Empty();
  m_pQueryInterface = nullptr;
}

bool CResourceManager::LoadResource(LPCTSTR pstrXml, LPCTSTR) {
  m_mResources.clear();
  const std::shared_ptr<const tinyxml2::XMLDocument> doc = LoadXml(pstrXml);
  if (doc == nullptr) {
    Trace(L"uikit: cannot read the resource index %ls\n", pstrXml != nullptr ? pstrXml : L"");
    return false;
  }
  CollectItems(doc->RootElement(), m_mResources);
  return true;
}

void CResourceManager::ResetResourceMap() { m_mResources.clear(); }

CDuiString CResourceManager::GetXmlPath(LPCTSTR lpstrId) const {
  if (lpstrId == nullptr) return CDuiString();
  const auto it = m_mResources.find(lpstrId);
  return it != m_mResources.end() ? CDuiString(it->second) : CDuiString();
}

CDuiString CResourceManager::ResolvePath(LPCTSTR lpstrName) const {
  const CDuiString mapped = GetXmlPath(lpstrName);
  return mapped.IsEmpty() ? CDuiString(lpstrName) : mapped;
}

void CResourceManager::SetLanguage(LPCTSTR pstrLanguage) { m_sLanguage = pstrLanguage; }

CDuiString CResourceManager::GetLanguage() const { return m_sLanguage; }

bool CResourceManager::LoadLanguage(LPCTSTR pstrXml) {
  m_mTexts.clear();
  const std::shared_ptr<const tinyxml2::XMLDocument> doc = LoadXml(pstrXml);
  if (doc == nullptr) {
    Trace(L"uikit: cannot read the language file %ls\n", pstrXml != nullptr ? pstrXml : L"");
    return false;
  }
  for (const tinyxml2::XMLElement* e = doc->RootElement()->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    if (e->Attribute("id") == nullptr) continue;
    std::wstring value = Attr(e, "value");
    if (e->Attribute("value") == nullptr && e->GetText() != nullptr) value = platform::Utf8ToWide(e->GetText());
    m_mTexts[Attr(e, "id")] = value;
  }
  return true;
}

CDuiString CResourceManager::GetText(LPCTSTR lpstrId, LPCTSTR lpstrType) const {
  if (lpstrId == nullptr) return CDuiString();
  const auto it = m_mTexts.find(lpstrId);
  if (it != m_mTexts.end()) return CDuiString(it->second);
  if (m_pQueryInterface != nullptr) {
    LPCTSTR text = m_pQueryInterface->QueryControlText(lpstrId, lpstrType);
    if (text != nullptr) return CDuiString(text);
  }
  return CDuiString(lpstrId);
}

void CResourceManager::SetTextQueryInterface(IQueryControlText* pInterface) { m_pQueryInterface = pInterface; }

void CResourceManager::ReloadText() {
  // Texts are looked up when painted and measured, so a new layout and paint shows them anew.
  for (CPaintManagerUI* pm : CPaintManagerUI::GetAllManagers()) {
    if (pm->GetRoot() != nullptr) pm->GetRoot()->NeedUpdate();
    pm->NeedUpdate();
    pm->Invalidate();
  }
}

}  // namespace DuiLib
