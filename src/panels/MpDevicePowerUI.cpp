/*
 * Turns a raw power report into the state of the widget's child controls. UpdatePowerStatus copies
 * the report into a zeroed buffer of fixed size, looks up its children through the cache in Child,
 * and then sets text, bar, images and visibility. The kind stored by SetDeviceKind decides whether
 * the logo and the phone type are touched, so it has to be set before the first report.
 */
#include "panels/MpDevicePowerUI.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <string>

#include "panels/ControlSearch.h"
#include "uikit/UIContainer.h"
#include "uikit/UIManager.h"
#include "uikit/UIProgress.h"

using DuiLib::CContainerUI;
using DuiLib::CControlUI;

namespace {

struct PhoneType {
  const wchar_t* tip;
  const wchar_t* image;
};

PhoneType PhoneTypeOf(std::uint8_t code) {
  switch (code) {
    case 1: return {L"Phone_type_iphone", L"file='power/Phone_type_iphone.png'"};
    case 2: return {L"Phone_type_samsung", L"file='power/Phone_type_samsung.png'"};
    case 3: return {L"Phone_type_other", L"file='power/Phone_type_other.png'"};
    default: return {L"Phone_type_no_device", L"file='power/Phone_type_no_device.png'"};
  }
}

}  // namespace

CControlUI* CMpDevicePowerUI::CreateMpDevicePower() { return new CMpDevicePowerUI; }

LPCTSTR CMpDevicePowerUI::GetClass() const { return L"MpDevicePower"; }

void* CMpDevicePowerUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MpDevicePower") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

bool CMpDevicePowerUI::Activate() {
  if (!CHorizontalLayoutUI::Activate()) return false;
  if (GetManager() != nullptr) GetManager()->SendNotify(this, L"selectchanged");
  return true;
}

void CMpDevicePowerUI::SetDeviceKind(int kind, int subKind) {
  m_kind = kind;
  m_subKind = subKind;
}

// Caches a found child for the widget's life, so the child must not be destroyed earlier; a miss
// is searched again at the next call.
CControlUI* CMpDevicePowerUI::Child(CControlUI*& cache, const wchar_t* name) {
  if (cache == nullptr) cache = FindDescendantByName(this, name);
  return cache;
}

void CMpDevicePowerUI::ShowPowerLayout(bool show) {
  if (CControlUI* layout = Child(m_layout, L"device_power_Layout")) layout->SetVisible(show);
}

void CMpDevicePowerUI::UpdatePowerStatus(const std::uint8_t* report, int length) {
  std::array<std::uint8_t, kReportSize> r{};
  // A null or empty report is shown as all zeros: 0%, state 0, not wireless.
  if (report != nullptr && length > 0) std::memcpy(r.data(), report, static_cast<size_t>(std::min(length, kReportSize)));
  CControlUI* value = Child(m_value, L"device_power_value");
  CControlUI* logo = Child(m_wirelessLogo, L"device_wuxian_logo");
  auto* bar = dynamic_cast<DuiLib::CProgressUI*>(Child(m_progress, L"device_Power_progress"));
  CControlUI* status = Child(m_status, L"device_power_status");
  CControlUI* phone = Child(m_phoneType, L"device_phone_type");
  // All five children are needed for every kind; if one is missing, nothing is changed.
  if (value == nullptr || logo == nullptr || bar == nullptr || status == nullptr || phone == nullptr) return;
  // The bar runs opposite to the charge: 30 percent sets it to 70.
  bar->SetValue(100 - r[0]);
  value->SetText((std::to_wstring(r[0]) + L"%").c_str());
  const bool wireless = r[3] != 0;
  if (m_kind == 1 || m_kind == 2) logo->SetVisible(wireless);
  switch (r[1]) {
    case 0:
      bar->SetVisible(true);
      status->SetBkImage(L"file='power/powered.png'");
      break;
    case 1:
      bar->SetVisible(!wireless);
      status->SetBkImage(L"file='power/powering.png'");
      break;
    case 2:
      bar->SetVisible(true);
      status->SetBkImage(L"file='power/power.png'");
      break;
    // An unknown state keeps the bar's visibility and the image of the previous report.
    default:
      break;
  }
  if (m_kind != 3) return;
  const PhoneType type = PhoneTypeOf(r[5]);
  phone->SetToolTip(type.tip);
  phone->SetBkImage(type.image);
}
