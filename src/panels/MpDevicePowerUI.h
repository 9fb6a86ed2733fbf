// CMpDevicePowerUI: the power widget of one device page, one page of the main window's
// "device_power_switch". Its child "device_power_Layout" shows, for devices that answer
// power-status queries, the charge as text and as a bar, the charging state, the wireless logo
// and, for widget kind 3, the type of the phone connected to the device.
#pragma once

#include <cstdint>

#include "uikit/UIHorizontalLayout.h"

namespace DuiLib {
class CProgressUI;
}

class CMpDevicePowerUI : public DuiLib::CHorizontalLayoutUI {
 public:
  static constexpr int kReportSize = 64;

  static DuiLib::CControlUI* CreateMpDevicePower();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  bool Activate() override;

  // Kinds 1 and 2 show the wireless logo, kind 3 the phone type; the sub-kind is only stored.
  void SetDeviceKind(int kind, int subKind);
  int GetDeviceKind() const { return m_kind; }
  int GetDeviceSubKind() const { return m_subKind; }
  // Shows or hides "device_power_Layout"; nothing when the widget has none.
  void ShowPowerLayout(bool show);
  // Shows a power report: byte 0 the charge in percent, byte 1 the charging state (0 powered,
  // 1 charging, 2 on battery), byte 3 non-zero when wireless, byte 5 the phone type. Bytes past
  // the report's length read as 0.
  void UpdatePowerStatus(const std::uint8_t* report, int length);

 private:
  DuiLib::CControlUI* Child(DuiLib::CControlUI*& cache, const wchar_t* name);

  int m_kind = 0;
  int m_subKind = 0;
  DuiLib::CControlUI* m_layout = nullptr;
  DuiLib::CControlUI* m_value = nullptr;
  DuiLib::CControlUI* m_wirelessLogo = nullptr;
  DuiLib::CControlUI* m_status = nullptr;
  DuiLib::CControlUI* m_progress = nullptr;
  DuiLib::CControlUI* m_phoneType = nullptr;
};
