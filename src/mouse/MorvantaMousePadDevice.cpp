#include "mouse/MorvantaMousePadDevice.h"

CMorvantaMousePadDevice::CMorvantaMousePadDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {
  m_deviceKind = kPadKind;
  m_profile.SetDefaultProfilePath(GetDefaultDataFile());
}

CMorvantaMousePadDevice::~CMorvantaMousePadDevice() {
  StopLightThread();
  StopSyncThread(kPadKind);
}

DuiLib::CControlUI* CMorvantaMousePadDevice::CreateMorvantaMousePadDevice() { return new CMorvantaMousePadDevice; }

LPCTSTR CMorvantaMousePadDevice::GetClass() const { return L"MorvantaMousePadDevice"; }

void* CMorvantaMousePadDevice::GetInterface(LPCTSTR pstrName) { return KindInterface(pstrName, L"MorvantaMousePadDevice"); }
