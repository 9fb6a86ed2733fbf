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
  // The channel of that kind is closed and opened anew on the path.
  OpenSyncChannel(path, IsReceiverKind(kind), true);
}

void CMorvantaKeyboardDevice::CloseSyncInterface(int kind) { CloseSyncChannel(IsReceiverKind(kind)); }

void CMorvantaKeyboardDevice::ReopenSyncInterface(const CDuiString& path, int kind) {
  CloseSyncInterface(kind);
  OpenSyncInterface(path, kind);
}
