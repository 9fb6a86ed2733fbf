// CMorvantaKeyboardDevice: the keyboard's page. It runs the base device page's operations until its
// own protocol steps are added here.
#pragma once

#include "device/MorvantaUSBDevice.h"

class CMorvantaKeyboardDevice : public CMorvantaUSBDevice {
 public:
  explicit CMorvantaKeyboardDevice(hid::CHidBus* bus = nullptr);

  static DuiLib::CControlUI* CreateMorvantaKeyboardDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // The sync channels: kind 1 or 2 the cable's, 6 or 9 the receiver's. The sync transport's
  // opened flag marks the cable's channel open, its receiver mode the receiver's.
  void OpenSyncInterface(const CDuiString& path, int kind);
  void CloseSyncInterface(int kind);
  void ReopenSyncInterface(const CDuiString& path, int kind);
};
