// The mouse's pointer, scroll, double-click and polling-rate settings and its settings tab. The
// page reads and shows the controls; the main window, on their events, hands the control to
// OnSystemControl, which stores the changed half of the settings words in the page and in the
// profile data. Only the polling rate is something the mouse itself holds (its configuration
// block); the pointer, scroll and double-click settings are kept with the profile.
#include <algorithm>
#include <string>

#include "mouse/MorvantaMouseDevice.h"
#include "mouse/MouseSystemHalves.h"
#include "uikit/UIOption.h"
#include "uikit/UIProgress.h"
#include "uikit/UITabLayout.h"

using DuiLib::CControlUI;
using DuiLib::COptionUI;
using DuiLib::CProgressUI;
using mousesystem::Half;
using mousesystem::WithHalf;

namespace {

constexpr int kPollingRates = 5;

COptionUI* AsOption(CControlUI* control) {
  return control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
}

CProgressUI* AsProgress(CControlUI* control) {
  return control != nullptr ? static_cast<CProgressUI*>(control->GetInterface(L"Progress")) : nullptr;
}

int StateOf(CControlUI* control) {
  const COptionUI* option = AsOption(control);
  return option != nullptr && option->IsSelected() ? 1 : 0;
}

int ValueOf(CControlUI* control) {
  const CProgressUI* slider = AsProgress(control);
  return slider != nullptr ? slider->GetValue() : 0;
}

void SetState(CControlUI* control, bool on) {
  if (COptionUI* option = AsOption(control)) option->Selected(on, false);
}

void SetValue(CControlUI* control, int value) {
  if (CProgressUI* slider = AsProgress(control)) slider->SetValue(value);
}

}  // namespace

void CMorvantaMouseDevice::SelectSettingsTab(int tab) {
  CControlUI* found = Control(L"mouse_device_seting_layout");
  auto* layout = found != nullptr ? static_cast<DuiLib::CTabLayoutUI*>(found->GetInterface(L"TabLayout")) : nullptr;
  if (layout == nullptr) return;
  const int page = tab >= 0 && tab < layout->GetCount() ? tab : 0;
  layout->SelectItem(page);
  auto* options = dynamic_cast<DuiLib::CContainerUI*>(Control(L"mouse_option_layout"));
  if (options == nullptr) return;
  const CDuiString wanted = (L"mouse_device_seting_option_" + std::to_wstring(page)).c_str();
  for (int i = 0; i < options->GetCount(); ++i) {
    CControlUI* child = options->GetItemAt(i);
    if (AsOption(child) == nullptr) continue;
    SetState(child, child->GetName().CompareNoCase(wanted) == 0);
  }
}

void CMorvantaMouseDevice::SelectPollingRate(int index) {
  const int selected = index >= 0 && index < kPollingRates ? index : 0;
  for (int i = 0; i < kPollingRates; ++i) SetState(Control(L"polling_rate_option_" + std::to_wstring(i)), i == selected);
}

int CMorvantaMouseDevice::GetPointerSpeed() { return ValueOf(Control(L"pointer_speed_slider")); }

int CMorvantaMouseDevice::GetPointerPrecision() { return StateOf(Control(L"pointer_precision_check")); }

void CMorvantaMouseDevice::SetScrollSettings(int pageScroll, int lines) {
  CControlUI* check = Control(L"scrolls_page_check");
  CControlUI* slider = Control(L"scroll_speed_slider");
  if (AsOption(check) == nullptr || AsProgress(slider) == nullptr) return;
  SetState(check, pageScroll != 0);
  SetValue(slider, lines);
  m_pageScroll = pageScroll != 0 ? 1 : 0;
  m_scrollLines = static_cast<std::uint8_t>(std::clamp(lines, 0, 255));
}

int CMorvantaMouseDevice::IsPageScroll() { return StateOf(Control(L"scrolls_page_check")); }

int CMorvantaMouseDevice::GetScrollLines() { return ValueOf(Control(L"scroll_speed_slider")); }

int CMorvantaMouseDevice::GetDoubleClickSpeed() { return ValueOf(Control(L"double_click_slider")); }

int CMorvantaMouseDevice::GetDoubleClickSpeedMax() {
  const CProgressUI* slider = AsProgress(Control(L"double_click_slider"));
  return slider != nullptr ? slider->GetMaxValue() : 0;
}

void CMorvantaMouseDevice::SetSystemSettings(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m_systemSettings = {a, b, c};
  m_profile.SetSystemStages(a, b, c);
}

void CMorvantaMouseDevice::ShowSystemSettings() {
  const MouseSystemSettings& s = m_systemSettings;
  SelectPollingRate(Half(s, MouseSystemHalf::ReportRate));
  SetValue(Control(L"pointer_speed_slider"), Half(s, MouseSystemHalf::MouseSpeed));
  SetState(Control(L"pointer_precision_check"), Half(s, MouseSystemHalf::PointerPrecision) != 0);
  SetScrollSettings(Half(s, MouseSystemHalf::PageScroll), Half(s, MouseSystemHalf::ScrollLines));
  SetValue(Control(L"double_click_slider"), Half(s, MouseSystemHalf::DoubleClickTime));
}

// The control's state goes into its half; the polling rate is also written to the mouse (its
// configuration block), the other settings are only saved with the profile.
CMorvantaUSBDevice::SystemApply CMorvantaMouseDevice::OnSystemControl(SystemControl control, int index) {
  MouseSystemSettings s = m_systemSettings;
  SystemApply apply = SystemApply::Save;
  switch (control) {
    case SystemControl::PollingRate:
      if (index < 0 || index >= kPollingRates) return SystemApply::Nothing;
      SelectPollingRate(index);
      s = WithHalf(s, MouseSystemHalf::ReportRate, index);
      apply = SystemApply::SaveAndWrite;
      break;
    case SystemControl::PointerSpeed:
      s = WithHalf(s, MouseSystemHalf::MouseSpeed, GetPointerSpeed());
      break;
    case SystemControl::PointerPrecision:
      s = WithHalf(s, MouseSystemHalf::PointerPrecision, GetPointerPrecision());
      break;
    case SystemControl::PageScroll: {
      const int lines = GetScrollLines();
      const int page = IsPageScroll();
      SetScrollSettings(page, lines);
      s = WithHalf(WithHalf(s, MouseSystemHalf::PageScroll, page), MouseSystemHalf::ScrollLines, lines);
      break;
    }
    case SystemControl::ScrollSpeed: {
      // Choosing a number of lines leaves the one-screen-at-a-time mode.
      const int lines = GetScrollLines();
      SetScrollSettings(0, lines);
      s = WithHalf(WithHalf(s, MouseSystemHalf::PageScroll, 0), MouseSystemHalf::ScrollLines, lines);
      break;
    }
    case SystemControl::DoubleClick:
      s = WithHalf(s, MouseSystemHalf::DoubleClickTime, GetDoubleClickSpeed());
      break;
    default:  // the keyboard's controls
      return SystemApply::Nothing;
  }
  SetSystemSettings(s.a, s.b, s.c);
  return apply;
}
