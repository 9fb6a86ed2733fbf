// The DPI stage controls of the selected page: the page takes the control's value into its
// stages, then the profile is saved and the device's configuration block written.
#include "app/MainWnd.h"
#include "app/DpiText.h"
#include "app/MainWndForwarders.h"
#include "device/MorvantaUSBDevice.h"
#include "uikit/UISlider.h"

#include <algorithm>
#include <cwctype>
#include <string>

using DpiStageControl = CMorvantaUSBDevice::DpiStageControl;

void CMainWndForwarders::ApplyDpiStageControl(int control, int stage) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  if (!device->OnDpiStageControl(static_cast<DpiStageControl>(control), stage)) return;
  device->SaveDeviceProfile();
  device->WriteConfigBlock(0, 0, 1, g_screenWidth, g_screenHeight);
}

void CMainWndForwarders::OnDpiStageEnabled(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Enabled), stage); }
void CMainWndForwarders::OnDpiStageSelected(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Selected), stage); }
void CMainWndForwarders::OnDpiSliderChanged(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Slider), stage); }
// While a stage's slider is dragged only its display follows; the page answers false, so nothing
// is saved or written until the slider's value-changed notification.
void CMainWndForwarders::OnDpiSliderMoved(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::SliderMoved), stage); }
void CMainWndForwarders::OnDpiEditDone(int stage) { ApplyDpiStageControl(static_cast<int>(DpiStageControl::Edit), stage); }

// The colour picker for a stage's colour option, on a page with DPI stages only; a confirmed
// colour goes into the option and the stage, then the profile and the configuration block.
void CMainWndForwarders::PickDpiStageColour(int stage) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  std::uint32_t start = 0;
  if (device == nullptr || !device->GetDpiStageOptionColour(stage, start)) return;
  DWORD chosen = 0;
  if (!RunColourPicker(start, chosen)) return;
  if (!device->ApplyDpiStageColour(stage, chosen)) return;
  device->SaveDeviceProfile();
  device->WriteConfigBlock(0, 0, 1, g_screenWidth, g_screenHeight);
}

namespace {

constexpr int kDpiStages = 5;
constexpr int kMirrorMinDpi = 200;
constexpr int kMirrorMaxDpi = 6500;

CDuiString IndexedName(const wchar_t* prefix, int stage) {
  CDuiString name(prefix);
  name += std::to_wstring(stage).c_str();
  return name;
}

}  // namespace

// Leading decimal digits (after blanks and a sign), read with a bound so that a long run of
// digits cannot overflow; no digits give 0. The result is held to the mirrored pair's range.
int ParseMirroredDpi(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && std::iswspace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = std::min<long long>(value * 10 + (text[i] - L'0'), 1000000);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, kMirrorMinDpi, kMirrorMaxDpi));
}

void CMainWndForwarders::OnTavixDpiSliderMoved(int stage) {
  if (stage < 0 || stage >= kDpiStages) return;
  auto* slider = dynamic_cast<DuiLib::CSliderUI*>(m_wnd.m_pm.FindControl(IndexedName(L"tavix_DPI_slider_", stage)));
  DuiLib::CControlUI* edit = m_wnd.m_pm.FindControl(IndexedName(L"tavix_DPI_edit_", stage));
  if (slider == nullptr || edit == nullptr) return;
  edit->SetText(std::to_wstring(slider->GetValue()).c_str());
}

void CMainWndForwarders::OnTavixDpiEditDone(int stage) {
  if (stage < 0 || stage >= kDpiStages) return;
  DuiLib::CControlUI* edit = m_wnd.m_pm.FindControl(IndexedName(L"tavix_DPI_edit_", stage));
  if (edit == nullptr) return;
  const int dpi = ParseMirroredDpi(std::wstring(edit->GetText().GetData()));
  edit->SetText(std::to_wstring(dpi).c_str());
  if (auto* slider = dynamic_cast<DuiLib::CSliderUI*>(m_wnd.m_pm.FindControl(IndexedName(L"tavix_DPI_slider_", stage)))) {
    slider->SetValue(dpi);
  }
}
