#include "panels/MacroControlUI.h"

#include <cwchar>

DuiLib::CControlUI* CMacroControlUI::CreateMacroControlUI() { return new CMacroControlUI; }

LPCTSTR CMacroControlUI::GetClass() const { return L"MacroControl"; }

void* CMacroControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MacroControl") == 0) return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(pstrName);
}
