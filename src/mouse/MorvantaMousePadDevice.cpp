#include "mouse/MorvantaMousePadDevice.h"

#include <cwchar>

CMorvantaMousePadDevice::CMorvantaMousePadDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaMousePadDevice::CreateMorvantaMousePadDevice() { return new CMorvantaMousePadDevice; }

LPCTSTR CMorvantaMousePadDevice::GetClass() const { return L"MorvantaMousePadDevice"; }

void* CMorvantaMousePadDevice::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MorvantaMousePadDevice") == 0) return this;
  return CMorvantaUSBDevice::GetInterface(pstrName);
}
