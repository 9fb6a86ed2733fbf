#include "mouse/MorvantaMousePadDevice.h"

#include <cwchar>

CMorvantaMousePadDevice::CMorvantaMousePadDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaMousePadDevice::CreateMorvantaMousePadDevice() { return new CMorvantaMousePadDevice; }

LPCTSTR CMorvantaMousePadDevice::GetClass() const { return L"MorvantaMousePadDevice"; }

void* CMorvantaMousePadDevice::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MorvantaMousePadDevice") == 0) return this;
  return CMorvantaUSBDevice::GetInterface(pstrName);
}

void CMorvantaMousePadDevice::OpenSyncInterface(const CDuiString& path) {
  platform::CSingleLock lock(m_syncTransport.ioLock);
  if (m_syncTransport.opened != 0) return;
  if (m_syncTransport.wiredChannel.OpenPath(path, TRUE, TRUE, TRUE, FALSE) == 1) m_syncTransport.opened = 1;
}

void CMorvantaMousePadDevice::CloseSyncInterface() {
  platform::CSingleLock lock(m_syncTransport.ioLock);
  m_syncTransport.opened = 0;
  m_syncTransport.wiredChannel.CloseChannel();
}
