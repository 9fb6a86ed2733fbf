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
  // A sync interface that arrives again replaces the open channel of its link.
  bool ReplacesOpenSyncChannel() const override { return true; }
};
