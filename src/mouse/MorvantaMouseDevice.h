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

  // The sync channels: kind 1 or 2 the cable's, 6 or 9 the receiver's. The sync transport's
  // opened flag marks the cable's channel open, its receiver mode the receiver's.
  void OpenSyncInterface(const CDuiString& path, int kind);
  void CloseSyncInterface(int kind);
  void ReopenSyncInterface(const CDuiString& path, int kind);

  // The LED shown on the page's "logo" button, -1 for none.
  void SetLogoLedIndex(int led) { m_logoLed = led; }
  int GetLogoLedIndex() const { return m_logoLed; }

 private:
  int m_logoLed = -1;
};
