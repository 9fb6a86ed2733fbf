#include "panels/KeySetControlUI.h"

#include <cwchar>

DuiLib::CControlUI* CKeySetControlUI::CreateKeySetControlUI() { return new CKeySetControlUI; }

LPCTSTR CKeySetControlUI::GetClass() const { return L"KeySetControl"; }

void* CKeySetControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"KeySetControl") == 0) return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(pstrName);
}
