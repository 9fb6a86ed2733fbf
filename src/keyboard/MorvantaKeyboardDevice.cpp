#include "keyboard/MorvantaKeyboardDevice.h"

#include <cwchar>

CMorvantaKeyboardDevice::CMorvantaKeyboardDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaKeyboardDevice::CreateMorvantaKeyboardDevice() { return new CMorvantaKeyboardDevice; }

LPCTSTR CMorvantaKeyboardDevice::GetClass() const { return L"MorvantaKeyboardDevice"; }

void* CMorvantaKeyboardDevice::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MorvantaKeyboardDevice") == 0) return this;
  return CMorvantaUSBDevice::GetInterface(pstrName);
}
