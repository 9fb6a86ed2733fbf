#include "panels/ComboEditContainerElementUI.h"

#include <cwchar>

DuiLib::CControlUI* CComboEditContainerElementUI::CreateComboEditContainerElementUI() { return new CComboEditContainerElementUI; }

LPCTSTR CComboEditContainerElementUI::GetClass() const { return L"ComboEditContainerElement"; }

void* CComboEditContainerElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"ComboEditContainerElement") == 0) return this;
  return DuiLib::CListContainerElementUI::GetInterface(pstrName);
}
