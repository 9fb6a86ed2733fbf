// CMorvantaHS6533Device: the headset's page. It runs the base device page's operations until its
// own protocol steps are added here.
#pragma once

#include "device/MorvantaUSBDevice.h"

class CMorvantaHS6533Device : public CMorvantaUSBDevice {
 public:
  explicit CMorvantaHS6533Device(hid::CHidBus* bus = nullptr);

  static DuiLib::CControlUI* CreateMorvantaHS6533Device();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
