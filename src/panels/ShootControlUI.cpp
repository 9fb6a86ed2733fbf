#include "panels/ShootControlUI.h"

#include <cwchar>

DuiLib::CControlUI* CShootControlUI::CreateShootControlUI() { return new CShootControlUI; }

LPCTSTR CShootControlUI::GetClass() const { return L"ShootControl"; }

void* CShootControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"ShootControl") == 0) return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(pstrName);
}
