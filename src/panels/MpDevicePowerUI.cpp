#include "panels/MpDevicePowerUI.h"

#include <cwchar>

#include "uikit/UIManager.h"

DuiLib::CControlUI* CMpDevicePowerUI::CreateMpDevicePower() { return new CMpDevicePowerUI; }

LPCTSTR CMpDevicePowerUI::GetClass() const { return L"MpDevicePower"; }

void* CMpDevicePowerUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MpDevicePower") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

void CMpDevicePowerUI::SetDeviceKind(int kind, int subKind) {
  m_kind = kind;
  m_subKind = subKind;
}

void CMpDevicePowerUI::ShowPowerLayout(bool show) {
  for (int i = 0; i < GetCount(); ++i) {
    DuiLib::CControlUI* item = GetItemAt(i);
    if (item != nullptr && item->GetName() == L"device_power_Layout") {
      item->SetVisible(show);
      return;
    }
  }
}
