#include "panels/WndUI.h"

#include <cwchar>

DuiLib::CControlUI* CWndUI::CreateWndUI() { return new CWndUI; }

LPCTSTR CWndUI::GetClass() const { return L"Wnd"; }

void* CWndUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"Wnd") == 0) return this;
  return DuiLib::CControlUI::GetInterface(pstrName);
}
