// The keyboard's system page: polling rate, the Windows-key lock, W and six-key flags, the key
// repeat rate and delay, and the box for trying the repeat. The page shows the stored settings;
// the main window reads the controls on their events and stores them (SetSystemSettings).
#include <string>

#include "keyboard/MorvantaKeyboardDevice.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"
#include "uikit/UIProgress.h"

using DuiLib::CControlUI;
using DuiLib::COptionUI;

namespace {

constexpr int kChoices = 4;
constexpr int kRepeatDelayStepMs = 250;

int ChoiceOrFirst(int index) { return index >= 0 && index < kChoices ? index : 0; }

COptionUI* AsOption(CControlUI* control) {
  return control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
}

DuiLib::CProgressUI* AsProgress(CControlUI* control) {
  return control != nullptr ? static_cast<DuiLib::CProgressUI*>(control->GetInterface(L"Progress")) : nullptr;
}

void Select(CControlUI* control, bool on) {
  if (COptionUI* option = AsOption(control)) option->Selected(on, false);
}

bool IsSelectedOption(CControlUI* control) {
  const COptionUI* option = AsOption(control);
  return option != nullptr && option->IsSelected();
}

}  // namespace

CControlUI* CMorvantaKeyboardDevice::FindSystemControl(CControlUI*& cache, const wchar_t* name) {
  if (cache == nullptr) cache = FindPageControl(name);
  return cache;
}

void CMorvantaKeyboardDevice::SelectPollingRate(int index) {
  const int chosen = ChoiceOrFirst(index);
  for (int k = 0; k < kChoices; ++k) {
    const std::wstring name = L"polling_rate_option_" + std::to_wstring(k);
    Select(FindSystemControl(m_pollingRateOptions[k], name.c_str()), k == chosen);
  }
}

void CMorvantaKeyboardDevice::SetWinLockOption(bool on) { Select(FindSystemControl(m_winLockOption, L"winlockflag_option"), on); }

bool CMorvantaKeyboardDevice::IsWinLockOption() { return IsSelectedOption(FindSystemControl(m_winLockOption, L"winlockflag_option")); }

void CMorvantaKeyboardDevice::SetWFlagOption(bool on) { Select(FindSystemControl(m_wFlagOption, L"wflag_option"), on); }

bool CMorvantaKeyboardDevice::IsWFlagOption() { return IsSelectedOption(FindSystemControl(m_wFlagOption, L"wflag_option")); }

void CMorvantaKeyboardDevice::SetSixKeyOption(bool on) { Select(FindSystemControl(m_sixKeyOption, L"6flag_option"), on); }

bool CMorvantaKeyboardDevice::IsSixKeyOption() { return IsSelectedOption(FindSystemControl(m_sixKeyOption, L"6flag_option")); }

void CMorvantaKeyboardDevice::SetRepeatRate(int rate) {
  if (auto* slider = AsProgress(FindSystemControl(m_repeatRateSlider, L"repeat_rate_slider"))) slider->SetValue(rate);
}

int CMorvantaKeyboardDevice::GetRepeatRate() {
  const auto* slider = AsProgress(FindSystemControl(m_repeatRateSlider, L"repeat_rate_slider"));
  return slider != nullptr ? slider->GetValue() : 0;
}

void CMorvantaKeyboardDevice::SelectRepeatDelay(int index) {
  const int chosen = ChoiceOrFirst(index);
  for (int k = 0; k < kChoices; ++k) {
    const std::wstring name = L"repeat_delay_check_" + std::to_wstring(k);
    Select(FindSystemControl(m_repeatDelayOptions[k], name.c_str()), k == chosen);
  }
  ShowRepeatDelay(chosen);
}

void CMorvantaKeyboardDevice::ShowRepeatDelay(int index) {
  CControlUI* label = FindSystemControl(m_repeatDelayLabel, L"repeat_delay_time_label1");
  if (label == nullptr) return;
  const int milliseconds = kRepeatDelayStepMs * ChoiceOrFirst(index) + kRepeatDelayStepMs;
  CDuiString text = TranslateText(L"Repeat_Delay_Time");
  text += std::to_wstring(milliseconds).c_str();
  text += L"ms";
  label->SetResourceText(false);
  label->SetText(text);
}

void CMorvantaKeyboardDevice::ClearRepeatInput() {
  if (CControlUI* box = FindSystemControl(m_repeatInput, L"repeat_input_richedit")) box->SetText(L"");
}

void CMorvantaKeyboardDevice::SetRepeatInputTip() {
  if (CControlUI* box = FindSystemControl(m_repeatInput, L"repeat_input_richedit")) box->SetToolTip(TranslateText(L"Repeat_input_text"));
}

namespace {

std::uint32_t WithLow(std::uint32_t word, int value) { return (word & 0xFFFF0000u) | (static_cast<std::uint32_t>(value) & 0xFFFFu); }

std::uint32_t WithHigh(std::uint32_t word, int value) { return (word & 0x0000FFFFu) | (static_cast<std::uint32_t>(value) & 0xFFFFu) << 16; }

}  // namespace

// The control's state goes into its half of the three settings words (Repeat | RepeatDelay << 16,
// Key6Flag | PollingRate << 16, WFlag | WinFlag << 16). The repeat settings stay on the computer
// until the next write; the polling rate and the key flags are written at once.
CMorvantaUSBDevice::SystemApply CMorvantaKeyboardDevice::OnSystemControl(SystemControl control, int index) {
  KeyboardSystemSettings s = m_systemSettings;
  SystemApply apply = SystemApply::SaveAndWrite;
  switch (control) {
    case SystemControl::PollingRate:
      if (index < 0 || index >= kChoices) return SystemApply::Nothing;
      SelectPollingRate(index);
      s.b = WithHigh(s.b, index);
      break;
    case SystemControl::RepeatDelay:
      if (index < 0 || index >= kChoices) return SystemApply::Nothing;
      SelectRepeatDelay(index);
      s.a = WithHigh(s.a, index);
      apply = SystemApply::Save;
      break;
    case SystemControl::RepeatRate:
      s.a = WithLow(s.a, GetRepeatRate());
      apply = SystemApply::Save;
      break;
    case SystemControl::WinLock:
      s.c = WithHigh(s.c, IsWinLockOption() ? 1 : 0);
      break;
    case SystemControl::WFlag:
      s.c = WithLow(s.c, IsWFlagOption() ? 1 : 0);
      break;
    case SystemControl::SixKey:
      s.b = WithLow(s.b, IsSixKeyOption() ? 1 : 0);
      break;
    default:  // the mouse's pointer and scroll controls
      return SystemApply::Nothing;
  }
  SetSystemSettings(s.a, s.b, s.c);
  return apply;
}
