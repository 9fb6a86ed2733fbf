#include "panels/SelectPanelUI.h"

#include <cwchar>

DuiLib::CControlUI* CSelectPanelUI::CreateSelectPanelUI() { return new CSelectPanelUI; }

LPCTSTR CSelectPanelUI::GetClass() const { return L"SelectPanel"; }

void* CSelectPanelUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"SelectPanel") == 0) return this;
  return DuiLib::CContainerUI::GetInterface(pstrName);
}
