#include "mouse/MorvantaMouseDevice.h"

#include <cwchar>

CMorvantaMouseDevice::CMorvantaMouseDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaMouseDevice::CreateMorvantaMouseDevice() { return new CMorvantaMouseDevice; }

LPCTSTR CMorvantaMouseDevice::GetClass() const { return L"MorvantaMouseDevice"; }

void* CMorvantaMouseDevice::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MorvantaMouseDevice") == 0) return this;
  return CMorvantaUSBDevice::GetInterface(pstrName);
}

namespace {

bool IsReceiverKind(int kind) { return kind == kDeviceKindMouseReceiver || kind == kDeviceKindKeyboardReceiver; }

}  // namespace

void CMorvantaMouseDevice::OpenSyncInterface(const CDuiString& path, int kind) {
  platform::CSingleLock lock(m_syncTransport.ioLock);
  if (IsReceiverKind(kind)) {
    if (m_syncTransport.receiverMode != 0) return;
    if (m_syncTransport.receiverChannel.OpenPath(path, TRUE, TRUE, TRUE, FALSE) == 1) m_syncTransport.receiverMode = 1;
    return;
  }
  if (m_syncTransport.opened != 0) return;
  if (m_syncTransport.wiredChannel.OpenPath(path, TRUE, TRUE, TRUE, FALSE) == 1) m_syncTransport.opened = 1;
}

void CMorvantaMouseDevice::CloseSyncInterface(int kind) {
  platform::CSingleLock lock(m_syncTransport.ioLock);
  if (IsReceiverKind(kind)) {
    m_syncTransport.receiverMode = 0;
    m_syncTransport.receiverChannel.CloseChannel();
    return;
  }
  m_syncTransport.opened = 0;
  m_syncTransport.wiredChannel.CloseChannel();
}

void CMorvantaMouseDevice::ReopenSyncInterface(const CDuiString& path, int kind) {
  CloseSyncInterface(kind);
  OpenSyncInterface(path, kind);
}
