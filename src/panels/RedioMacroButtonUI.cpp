/*
 * Adds one stored attribute to the kit's button and leaves the other attributes and interface
 * names to the base class.
 */
#include "panels/RedioMacroButtonUI.h"

#include <cwchar>

DuiLib::CControlUI* CRedioMacroButtonUI::CreateRedioMacroButtonUI() { return new CRedioMacroButtonUI; }

LPCTSTR CRedioMacroButtonUI::GetClass() const { return L"RedioMacroButton"; }

void* CRedioMacroButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"RedioMacroButton") == 0) return this;
  return DuiLib::CButtonUI::GetInterface(pstrName);
}

// The empty override means that the base class's own DoInit is not run for this button.
void CRedioMacroButtonUI::DoInit() {}

void CRedioMacroButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (EqualsNoCase(pstrName, L"redioimage")) m_sRedioImage = pstrValue;
  else DuiLib::CButtonUI::SetAttribute(pstrName, pstrValue);
}
