#include "panels/RedioMacroButtonUI.h"

#include <cwchar>

DuiLib::CControlUI* CRedioMacroButtonUI::CreateRedioMacroButtonUI() { return new CRedioMacroButtonUI; }

LPCTSTR CRedioMacroButtonUI::GetClass() const { return L"RedioMacroButton"; }

void* CRedioMacroButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"RedioMacroButton") == 0) return this;
  return DuiLib::COptionUI::GetInterface(pstrName);
}
