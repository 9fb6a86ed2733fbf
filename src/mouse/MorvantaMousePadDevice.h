// CMorvantaMousePadDevice: the mouse pad's page. It runs the base device page's operations until its
// own protocol steps are added here.
#pragma once

#include "device/MorvantaUSBDevice.h"

class CMorvantaMousePadDevice : public CMorvantaUSBDevice {
 public:
  explicit CMorvantaMousePadDevice(hid::CHidBus* bus = nullptr);

  static DuiLib::CControlUI* CreateMorvantaMousePadDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
