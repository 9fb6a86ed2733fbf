#include "panels/HandImgButtonUI.h"

#include <cwchar>

DuiLib::CControlUI* CHandImgButtonUI::CreateHandImgButtonUI() { return new CHandImgButtonUI; }

LPCTSTR CHandImgButtonUI::GetClass() const { return L"HandImgButton"; }

void* CHandImgButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"HandImgButton") == 0) return this;
  return DuiLib::CButtonUI::GetInterface(pstrName);
}
