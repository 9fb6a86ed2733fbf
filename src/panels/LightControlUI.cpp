#include "panels/LightControlUI.h"

#include <cwchar>

DuiLib::CControlUI* CLightControlUI::CreateLightControlUI() { return new CLightControlUI; }

LPCTSTR CLightControlUI::GetClass() const { return L"LightControl"; }

void* CLightControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"LightControl") == 0) return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(pstrName);
}
