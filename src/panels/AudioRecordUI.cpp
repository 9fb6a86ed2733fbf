#include "panels/AudioRecordUI.h"

#include <cwchar>

DuiLib::CControlUI* CAudioRecordUI::CreateAudioRecordUI() { return new CAudioRecordUI; }

LPCTSTR CAudioRecordUI::GetClass() const { return L"AudioRecord"; }

void* CAudioRecordUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"AudioRecord") == 0) return this;
  return DuiLib::CControlUI::GetInterface(pstrName);
}
