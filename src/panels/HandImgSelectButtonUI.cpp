#include "panels/HandImgSelectButtonUI.h"

#include <cwchar>

DuiLib::CControlUI* CHandImgSelectButtonUI::CreateHandImgSelectButtonUI() { return new CHandImgSelectButtonUI; }

LPCTSTR CHandImgSelectButtonUI::GetClass() const { return L"HandImgSelectButton"; }

void* CHandImgSelectButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"HandImgSelectButton") == 0) return this;
  return DuiLib::COptionUI::GetInterface(pstrName);
}
