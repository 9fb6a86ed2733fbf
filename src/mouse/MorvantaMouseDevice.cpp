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
  // The channel of that kind is closed and opened anew on the path.
  OpenSyncChannel(path, IsReceiverKind(kind), true);
}

void CMorvantaMouseDevice::CloseSyncInterface(int kind) { CloseSyncChannel(IsReceiverKind(kind)); }

void CMorvantaMouseDevice::ReopenSyncInterface(const CDuiString& path, int kind) {
  CloseSyncInterface(kind);
  OpenSyncInterface(path, kind);
}
