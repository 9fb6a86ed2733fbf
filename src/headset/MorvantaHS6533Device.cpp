#include "headset/MorvantaHS6533Device.h"

#include <cwchar>

CMorvantaHS6533Device::CMorvantaHS6533Device(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaHS6533Device::CreateMorvantaHS6533Device() { return new CMorvantaHS6533Device; }

LPCTSTR CMorvantaHS6533Device::GetClass() const { return L"MorvantaHS6533Device"; }

void* CMorvantaHS6533Device::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MorvantaHS6533Device") == 0) return this;
  return CMorvantaUSBDevice::GetInterface(pstrName);
}

void CMorvantaHS6533Device::OpenSyncInterface(const CDuiString& path) {
  platform::CSingleLock lock(m_syncTransport.ioLock);
  if (m_syncTransport.opened != 0) return;
  if (m_syncTransport.wiredChannel.OpenPath(path, TRUE, TRUE, TRUE, FALSE) == 1) m_syncTransport.opened = 1;
}

void CMorvantaHS6533Device::CloseSyncInterface() {
  platform::CSingleLock lock(m_syncTransport.ioLock);
  m_syncTransport.opened = 0;
  m_syncTransport.wiredChannel.CloseChannel();
}
