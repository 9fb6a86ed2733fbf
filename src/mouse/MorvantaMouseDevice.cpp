#include "mouse/MorvantaMouseDevice.h"

#include <cwchar>

CMorvantaMouseDevice::CMorvantaMouseDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaMouseDevice::CreateMorvantaMouseDevice() { return new CMorvantaMouseDevice; }

LPCTSTR CMorvantaMouseDevice::GetClass() const { return L"MorvantaMouseDevice"; }

void* CMorvantaMouseDevice::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MorvantaMouseDevice") == 0) return this;
  return CMorvantaUSBDevice::GetInterface(pstrName);
}
