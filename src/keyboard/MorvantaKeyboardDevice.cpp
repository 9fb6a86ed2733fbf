#include "keyboard/MorvantaKeyboardDevice.h"

#include "keyboard/ScreenFrameStore.h"
#include "keyboard/ScreenWnd.h"

CMorvantaKeyboardDevice::CMorvantaKeyboardDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaKeyboardDevice::CreateMorvantaKeyboardDevice() { return new CMorvantaKeyboardDevice; }

LPCTSTR CMorvantaKeyboardDevice::GetClass() const { return L"MorvantaKeyboardDevice"; }

void* CMorvantaKeyboardDevice::GetInterface(LPCTSTR pstrName) { return KindInterface(pstrName, L"MorvantaKeyboardDevice"); }
