#include "headset/MorvantaHS6533Device.h"

CMorvantaHS6533Device::CMorvantaHS6533Device(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaHS6533Device::CreateMorvantaHS6533Device() { return new CMorvantaHS6533Device; }

LPCTSTR CMorvantaHS6533Device::GetClass() const { return L"MorvantaHS6533Device"; }

void* CMorvantaHS6533Device::GetInterface(LPCTSTR pstrName) { return KindInterface(pstrName, L"MorvantaHS6533Device"); }
