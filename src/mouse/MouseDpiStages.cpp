// The DPI stage rows of the mouse page: per stage n an enable box "DPI_enable_check_n" with its
// layout "DPI_layout_n", a select box "DPI_select_check_n" for the current stage, a slider
// "DPI_slider_n" holding the register value, an edit "DPI_edit_n" showing the DPI number and a
// colour option "DPI_color_option_n".
#include <algorithm>

#include "mouse/MorvantaMouseDevice.h"
#include "uikit/UIEdit.h"
#include "uikit/UIOption.h"
#include "uikit/UISlider.h"

using DuiLib::CControlUI;
using DuiLib::COptionUI;
using DuiLib::CSliderUI;

namespace {

constexpr const wchar_t* kSliderFore = L"Control/SliderBar_BK1.png";
constexpr const wchar_t* kCurrentThumb = L"Control/SliderBar1_Thumb.png";
constexpr const wchar_t* kOtherThumb = L"Control/SliderBar2_Thumb.png";

void SetThumb(CSliderUI* slider, const wchar_t* thumb) {
  slider->SetForeImage(kSliderFore);
  slider->SetThumbImage(thumb);
  slider->SetThumbHotImage(thumb);
  slider->SetThumbPushedImage(thumb);
}

}  // namespace

CControlUI* CMorvantaMouseDevice::StageControl(const wchar_t* prefix, int stage) {
  if (stage < 0 || stage >= kDpiStageCount) return nullptr;
  return Control(std::wstring(prefix) + std::to_wstring(stage));
}

void CMorvantaMouseDevice::SetDpiRanges() {
  for (int n = 0; n < kDpiStageCount; ++n) {
    if (auto* slider = dynamic_cast<CSliderUI*>(StageControl(L"DPI_slider_", n))) {
      slider->SetMinValue(0);
      slider->SetMaxValue(m_dpiRule.MaxRegister());
    }
    if (auto* edit = dynamic_cast<DuiLib::CEditUI*>(StageControl(L"DPI_edit_", n))) {
      edit->SetMinValue(0);
      edit->SetMaxValue(m_dpiRule.MaxEditValue());
    }
  }
}

void CMorvantaMouseDevice::SetDpiStages(const std::vector<DpiStageRecord>& stages) {
  m_dpiStages = stages;
  m_profile.SetDpiStages(stages);
}

void CMorvantaMouseDevice::SelectDpiStage(int stage) {
  m_profile.SetActiveDpiStage(stage);
  for (int i = 0; i < kDpiStageCount; ++i) {
    if (auto* box = dynamic_cast<COptionUI*>(StageControl(L"DPI_select_check_", i))) box->Selected(i == stage, false);
  }
}

int CMorvantaMouseDevice::IsDpiStageEnabled(int stage) {
  auto* box = dynamic_cast<COptionUI*>(StageControl(L"DPI_enable_check_", stage));
  return box != nullptr && box->IsSelected() ? 1 : 0;
}

void CMorvantaMouseDevice::SetDpiStageEnabled(int stage, int flag) {
  CControlUI* layout = StageControl(L"DPI_layout_", stage);
  if (layout == nullptr) return;
  layout->SetEnabled(flag != 0);
  auto* box = dynamic_cast<COptionUI*>(StageControl(L"DPI_enable_check_", stage));
  if (box == nullptr) return;
  box->Selected(flag != 0, false);
  if (flag != 0) return;
  // The last active stage cannot be switched off: its box is disabled.
  COptionUI* only = nullptr;
  int selected = 0;
  for (int i = 0; i < kDpiStageCount; ++i) {
    auto* other = dynamic_cast<COptionUI*>(StageControl(L"DPI_enable_check_", i));
    if (other == nullptr || !other->IsSelected()) continue;
    ++selected;
    only = other;
  }
  if (selected == 1) only->SetEnabled(false);
}

int CMorvantaMouseDevice::GetDpiSliderValue(int stage) {
  auto* slider = dynamic_cast<CSliderUI*>(StageControl(L"DPI_slider_", stage));
  return slider != nullptr ? slider->GetValue() : 0;
}

void CMorvantaMouseDevice::SetDpiStageValue(int stage, int reg) {
  auto* slider = dynamic_cast<CSliderUI*>(StageControl(L"DPI_slider_", stage));
  if (slider == nullptr) return;
  slider->SetValue(reg);
  CControlUI* edit = StageControl(L"DPI_edit_", stage);
  if (edit == nullptr) return;
  const bool current = stage == m_profile.GetActiveDpiStage();
  SetThumb(slider, current ? kCurrentThumb : kOtherThumb);
  if (CControlUI* enable = StageControl(L"DPI_enable_check_", stage)) enable->SetEnabled(!current);
  if (auto* select = dynamic_cast<COptionUI*>(StageControl(L"DPI_select_check_", stage))) select->Selected(current, false);
  edit->SetText(std::to_wstring(m_dpiRule.RegisterToDpi(reg)).c_str());
}

int CMorvantaMouseDevice::DpiToRegister(int stage) {
  CControlUI* edit = StageControl(L"DPI_edit_", stage);
  if (edit == nullptr) return 0;
  return m_dpiRule.TextToRegister(std::wstring(edit->GetText().GetData()));
}

std::uint32_t CMorvantaMouseDevice::GetDpiStageColour(int stage) {
  CControlUI* option = StageControl(L"DPI_color_option_", stage);
  return option != nullptr ? option->GetBkColor() : 0;
}

void CMorvantaMouseDevice::SetDpiStageColour(int stage, std::uint32_t argb) {
  if (CControlUI* option = StageControl(L"DPI_color_option_", stage)) option->SetBkColor(argb);
}

bool CMorvantaMouseDevice::GetDpiStageOptionColour(int stage, std::uint32_t& argb) {
  if (stage < 0 || stage >= kDpiStageCount) return false;
  argb = GetDpiStageColour(stage);
  return true;
}

bool CMorvantaMouseDevice::ApplyDpiStageColour(int stage, std::uint32_t argb) {
  if (stage < 0 || stage >= kDpiStageCount) return false;
  SetDpiStageColour(stage, argb);
  std::vector<DpiStageRecord> stages = m_dpiStages;
  const auto n = static_cast<size_t>(stage);
  if (stages.size() <= n) stages.resize(n + 1);
  stages[n].red = static_cast<std::uint8_t>(argb >> 16);
  stages[n].green = static_cast<std::uint8_t>(argb >> 8);
  stages[n].blue = static_cast<std::uint8_t>(argb);
  SetDpiStages(stages);
  return true;
}

bool CMorvantaMouseDevice::OnDpiStageControl(DpiStageControl control, int stage) {
  if (stage < 0 || stage >= kDpiStageCount) return false;
  if (control == DpiStageControl::SliderMoved) {
    // While the slider is dragged its edit and images follow; the stage keeps its value.
    SetDpiStageValue(stage, GetDpiSliderValue(stage));
    return false;
  }
  std::vector<DpiStageRecord> stages = m_dpiStages;
  const auto n = static_cast<size_t>(stage);
  switch (control) {
    case DpiStageControl::Enabled: {
      const int on = IsDpiStageEnabled(stage);
      SetDpiStageEnabled(stage, on);
      if (n < stages.size()) stages[n].active = static_cast<std::uint8_t>(on);
      break;
    }
    case DpiStageControl::Selected:
      SelectDpiStage(stage);
      for (int i = 0; i < kDpiStageCount; ++i) {
        const int reg = GetDpiSliderValue(i);
        SetDpiStageValue(i, reg);
        if (stages.size() < static_cast<size_t>(i) + 1) stages.resize(static_cast<size_t>(i) + 1);
        stages[static_cast<size_t>(i)].dpiX = static_cast<std::uint16_t>(reg);
      }
      break;
    case DpiStageControl::SliderMoved:
    case DpiStageControl::Slider:
    case DpiStageControl::Edit: {
      const int reg = control == DpiStageControl::Slider ? GetDpiSliderValue(stage) : DpiToRegister(stage);
      SetDpiStageValue(stage, reg);
      if (n < stages.size()) stages[n].dpiX = static_cast<std::uint16_t>(reg);
      break;
    }
  }
  SetDpiStages(stages);
  return true;
}
