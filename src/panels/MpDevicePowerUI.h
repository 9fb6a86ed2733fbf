// CMpDevicePowerUI: the power and battery widget of one device page, one page of the main
// window's "device_power_switch". Its child "device_power_Layout" shows the link and battery
// state of devices that answer power-status queries.
#pragma once

#include "uikit/UIHorizontalLayout.h"

class CMpDevicePowerUI : public DuiLib::CHorizontalLayoutUI {
 public:
  static DuiLib::CControlUI* CreateMpDevicePower();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // Kinds 1 and 2 show the wireless logo, kind 3 the pad's type.
  void SetDeviceKind(int kind, int subKind);
  int GetDeviceKind() const { return m_kind; }
  int GetDeviceSubKind() const { return m_subKind; }
  // Shows or hides "device_power_Layout"; nothing when the widget has none.
  void ShowPowerLayout(bool show);

 private:
  int m_kind = 0;
  int m_subKind = 0;
};
