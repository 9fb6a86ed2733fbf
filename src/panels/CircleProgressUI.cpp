#include "panels/CircleProgressUI.h"

#include <cwchar>

DuiLib::CControlUI* CCircleProgressUI::CreateCircleProgressUI() { return new CCircleProgressUI; }

LPCTSTR CCircleProgressUI::GetClass() const { return L"CircleProgress"; }

void* CCircleProgressUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"CircleProgress") == 0) return this;
  return DuiLib::CControlUI::GetInterface(pstrName);
}
