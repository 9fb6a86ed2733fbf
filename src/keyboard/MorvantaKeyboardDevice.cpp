#include "keyboard/MorvantaKeyboardDevice.h"

#include <cwchar>

CMorvantaKeyboardDevice::CMorvantaKeyboardDevice(hid::CHidBus* bus) : CMorvantaUSBDevice(bus) {}

DuiLib::CControlUI* CMorvantaKeyboardDevice::CreateMorvantaKeyboardDevice() { return new CMorvantaKeyboardDevice; }

LPCTSTR CMorvantaKeyboardDevice::GetClass() const { return L"MorvantaKeyboardDevice"; }

void* CMorvantaKeyboardDevice::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MorvantaKeyboardDevice") == 0) return this;
  return CMorvantaUSBDevice::GetInterface(pstrName);
}

namespace {

bool IsReceiverKind(int kind) { return kind == kDeviceKindMouseReceiver || kind == kDeviceKindKeyboardReceiver; }

}  // namespace

void CMorvantaKeyboardDevice::OpenSyncInterface(const CDuiString& path, int kind) {
  platform::CSingleLock lock(m_syncTransport.ioLock);
  if (IsReceiverKind(kind)) {
    if (m_syncTransport.receiverMode != 0) return;
    if (m_syncTransport.receiverChannel.OpenPath(path, TRUE, TRUE, TRUE, FALSE) == 1) m_syncTransport.receiverMode = 1;
    return;
  }
  if (m_syncTransport.opened != 0) return;
  if (m_syncTransport.wiredChannel.OpenPath(path, TRUE, TRUE, TRUE, FALSE) == 1) m_syncTransport.opened = 1;
}

void CMorvantaKeyboardDevice::CloseSyncInterface(int kind) {
  platform::CSingleLock lock(m_syncTransport.ioLock);
  if (IsReceiverKind(kind)) {
    m_syncTransport.receiverMode = 0;
    m_syncTransport.receiverChannel.CloseChannel();
    return;
  }
  m_syncTransport.opened = 0;
  m_syncTransport.wiredChannel.CloseChannel();
}

void CMorvantaKeyboardDevice::ReopenSyncInterface(const CDuiString& path, int kind) {
  CloseSyncInterface(kind);
  OpenSyncInterface(path, kind);
}
