#include "panels/DeviceProfileUI.h"

#include <cwchar>

DuiLib::CControlUI* CDeviceProfileUI::CreateDeviceProfileUI() { return new CDeviceProfileUI; }

LPCTSTR CDeviceProfileUI::GetClass() const { return L"DeviceProfile"; }

void* CDeviceProfileUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"DeviceProfile") == 0) return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(pstrName);
}
