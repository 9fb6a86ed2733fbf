#include "panels/Voice6533ControlUI.h"

#include <cwchar>

DuiLib::CControlUI* CVoice6533ControlUI::CreateVoice6533ControlUI() { return new CVoice6533ControlUI; }

LPCTSTR CVoice6533ControlUI::GetClass() const { return L"Voice6533Control"; }

void* CVoice6533ControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"Voice6533Control") == 0) return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(pstrName);
}
