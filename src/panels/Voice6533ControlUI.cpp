/*
 * Translates calls from the page into changes of named child controls, and reads their values
 * back. The panel itself stores only the device kind and the preset number; slider values, names
 * and the list selection live in the controls. Lookups go through the paint manager, so the panel
 * must be attached to one before the setters have any effect. Until then, setters of child
 * controls do nothing and getters return -1, 0 or an empty string.
 */
#include "panels/Voice6533ControlUI.h"

#include <cwchar>
#include <string>

#include "uikit/UICombo.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"
#include "uikit/UISlider.h"

using namespace DuiLib;

namespace {

// Builds numbered control names: the preset prefix with 5 gives "6533_eq_option_5".
std::wstring Indexed(const wchar_t* prefix, int n) { return prefix + std::to_wstring(n); }

}  // namespace

CControlUI* CVoice6533ControlUI::CreateVoice6533ControlUI() { return new CVoice6533ControlUI; }

LPCTSTR CVoice6533ControlUI::GetClass() const { return L"Voice6533Control"; }

void* CVoice6533ControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"Voice6533Control") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

// The search starts at this panel, so a control of the same name elsewhere in the window is not
// picked up.
CControlUI* CVoice6533ControlUI::Find(const wchar_t* name) {
  CPaintManagerUI* manager = GetManager();
  if (manager == nullptr) return nullptr;
  return manager->FindSubControlByName(this, name);
}

// A failed lookup leaves the slot null and is repeated next time. Each slot must always be used
// with the same name, because a filled slot ignores the name argument.
CControlUI* CVoice6533ControlUI::Cached(CControlUI*& slot, const wchar_t* name) {
  if (slot == nullptr) slot = Find(name);
  return slot;
}

COptionUI* CVoice6533ControlUI::Option(CControlUI*& slot, const wchar_t* name) {
  CControlUI* c = Cached(slot, name);
  return c == nullptr ? nullptr : static_cast<COptionUI*>(c->GetInterface(L"Option"));
}

CSliderUI* CVoice6533ControlUI::Slider(CControlUI*& slot, const wchar_t* name) {
  CControlUI* c = Cached(slot, name);
  return c == nullptr ? nullptr : static_cast<CSliderUI*>(c->GetInterface(L"Slider"));
}

// Band sliders have no slot and are searched on every call. The band is not range checked: a
// number without a matching control simply yields null.
CSliderUI* CVoice6533ControlUI::BandSlider(int band) {
  CControlUI* c = Find(Indexed(L"6533_eq_hz_slider_", band).c_str());
  return c == nullptr ? nullptr : static_cast<CSliderUI*>(c->GetInterface(L"Slider"));
}

CComboUI* CVoice6533ControlUI::NameCombo() {
  CControlUI* c = Cached(m_nameCombo, L"custom_eq_name_combo");
  return c == nullptr ? nullptr : static_cast<CComboUI*>(c->GetInterface(L"Combo"));
}

void CVoice6533ControlUI::EnableCustomEqLayout(bool enable) {
  if (CControlUI* layout = Cached(m_customLayout, L"custom_eq_option_layout")) layout->SetEnabled(enable);
}

// Clears all the options before selecting one, so the result does not depend on the options
// excluding each other. Preset 5 ends with only slot 4 selected; 14 leaves none selected and
// stores 0.
void CVoice6533ControlUI::SelectEqPreset(int preset) {
  for (int p = 1; p <= kPresetCount; ++p) {
    const std::wstring name = Indexed(L"6533_eq_option_", p);
    if (COptionUI* option = Option(m_presetOptions[p - 1], name.c_str())) option->Selected(false, false);
  }
  if (preset < 1 || preset > kPresetCount) {
    m_preset = 0;
    return;
  }
  // The number is stored even when its option control is missing, so GetEqPreset reports the
  // request and not what is on screen.
  m_preset = preset;
  const std::wstring name = Indexed(L"6533_eq_option_", preset);
  if (COptionUI* option = Option(m_presetOptions[preset - 1], name.c_str())) option->Selected(true, false);
}

// The value goes to the slider as given; no range is enforced here.
void CVoice6533ControlUI::SetEqBandValue(int band, int value) {
  if (CSliderUI* slider = BandSlider(band)) slider->SetValue(value);
}

int CVoice6533ControlUI::GetEqBandValue(int band) {
  CSliderUI* slider = BandSlider(band);
  return slider == nullptr ? -1 : slider->GetValue();
}

void CVoice6533ControlUI::SetMicInSelected(bool selected) {
  if (COptionUI* option = Option(m_micInOption, L"6533_MicIn_option")) option->Selected(selected, false);
}

void CVoice6533ControlUI::SetMicMonitorSelected(bool selected) {
  if (COptionUI* option = Option(m_monitorOption, L"6533_MicMoniter_option")) option->Selected(selected, false);
}

void CVoice6533ControlUI::SetMicInValue(int value) {
  if (CSliderUI* slider = Slider(m_micInSlider, L"6533_MicIn_slider")) slider->SetValue(value);
}

int CVoice6533ControlUI::GetMicInValue() {
  CSliderUI* slider = Slider(m_micInSlider, L"6533_MicIn_slider");
  return slider == nullptr ? -1 : slider->GetValue();
}

void CVoice6533ControlUI::SetMicMonitorValue(int value) {
  if (CSliderUI* slider = Slider(m_monitorSlider, L"6533_MicMoniter_slider")) slider->SetValue(value);
}

int CVoice6533ControlUI::GetMicMonitorValue() {
  CSliderUI* slider = Slider(m_monitorSlider, L"6533_MicMoniter_slider");
  return slider == nullptr ? -1 : slider->GetValue();
}

void CVoice6533ControlUI::SetCustomEqNameText(const CDuiString& text) {
  if (CControlUI* edit = Cached(m_nameEdit, L"custom_eq_name_edit")) edit->SetText(text);
}

CDuiString CVoice6533ControlUI::GetCustomEqNameText() {
  CControlUI* edit = Cached(m_nameEdit, L"custom_eq_name_edit");
  return edit == nullptr ? CDuiString() : edit->GetText();
}

// The list is checked before the item is created, so nothing is allocated when there is no list to
// take it. Duplicate names are not filtered.
void CVoice6533ControlUI::AddCustomEqName(const CDuiString& name) {
  CComboUI* combo = NameCombo();
  if (combo == nullptr) return;
  auto* item = new CListLabelElementUI;
  item->SetFixedHeight(30);
  // The name is literal text; with resource text on it would be treated as a language key.
  item->SetResourceText(false);
  item->SetText(name);
  item->SetUserData(name);
  combo->Add(item);
}

int CVoice6533ControlUI::GetSelectedCustomEq() {
  CComboUI* combo = NameCombo();
  return combo == nullptr ? -1 : combo->GetCurSel();
}

// A missing list counts as 0 here, while GetSelectedCustomEq gives -1, since 0 there would mean
// the first item.
int CVoice6533ControlUI::GetCustomEqCount() {
  CComboUI* combo = NameCombo();
  return combo == nullptr ? 0 : combo->GetCount();
}

// The name edit is cleared even when the list is missing.
void CVoice6533ControlUI::SelectCustomEq(int index) {
  if (CComboUI* combo = NameCombo()) combo->SelectItem(index, false, false);
  SetCustomEqNameText(L"");
}

// An index outside the list is ignored. Later items move up: after removing index 1 of three, the
// former index 2 is index 1, so indexes held by a caller must be read again.
void CVoice6533ControlUI::RemoveCustomEqAt(int index) {
  CComboUI* combo = NameCombo();
  if (combo == nullptr || index < 0 || index >= combo->GetCount()) return;
  combo->RemoveAt(index);
}

void CVoice6533ControlUI::RemoveAllCustomEq() {
  if (CComboUI* combo = NameCombo()) combo->RemoveAll();
}

// Turns the whole panel on or off first and then treats the state line separately.
void CVoice6533ControlUI::SetAudioAvailable(bool available, const wchar_t* stateKey) {
  SetEnabled(available);
  CControlUI* state = Find(L"hs6533_audio_state_text");
  if (state == nullptr) return;
  state->SetText(stateKey != nullptr ? stateKey : L"");
  state->SetVisible(!available);
  // This must follow SetEnabled on the panel: the line explains why the rest is disabled and has
  // to stay enabled itself.
  state->SetEnabled(true);
}

// An empty result can mean a bad index, a missing list or an item with no text.
CDuiString CVoice6533ControlUI::GetCustomEqNameAt(int index) {
  CComboUI* combo = NameCombo();
  if (combo == nullptr || index < 0 || index >= combo->GetCount()) return CDuiString();
  CControlUI* item = combo->GetItemAt(index);
  return item == nullptr ? CDuiString() : item->GetText();
}
