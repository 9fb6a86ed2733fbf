#include "mouse/MorvantaMouseDevice.h"

CMorvantaMouseDevice::CMorvantaMouseDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaMouseDevice::CreateMorvantaMouseDevice() { return new CMorvantaMouseDevice; }

LPCTSTR CMorvantaMouseDevice::GetClass() const { return L"MorvantaMouseDevice"; }

void* CMorvantaMouseDevice::GetInterface(LPCTSTR pstrName) { return KindInterface(pstrName, L"MorvantaMouseDevice"); }
