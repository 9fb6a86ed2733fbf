// CMorvantaMouseDevice: the mouse's page. It runs the base device page's operations until its
// own protocol steps are added here.
#pragma once

#include "device/MorvantaUSBDevice.h"

class CMorvantaMouseDevice : public CMorvantaUSBDevice {
 public:
  explicit CMorvantaMouseDevice(hid::CHidBus* bus = nullptr);

  static DuiLib::CControlUI* CreateMorvantaMouseDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  // A sync interface that arrives again replaces the open channel of its link.
  bool ReplacesOpenSyncChannel() const override { return true; }
};
