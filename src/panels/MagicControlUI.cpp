#include "panels/MagicControlUI.h"

#include <cwchar>

DuiLib::CControlUI* CMagicControlUI::CreateMagicControlUI() { return new CMagicControlUI; }

LPCTSTR CMagicControlUI::GetClass() const { return L"MagicControl"; }

void* CMagicControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MagicControl") == 0) return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(pstrName);
}
