#include "panels/LightControlUI.h"

#include <cwchar>

#include "platform/Trace.h"
#include "uikit/UIColorPalette.h"
#include "uikit/UICombo.h"
#include "uikit/UIContainer.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UIOption.h"
#include "uikit/UISlider.h"
#include "uikit/UITabLayout.h"

using namespace DuiLib;

namespace {

// Device kinds as the pages pass them.
constexpr int kKeyboard = 1;
constexpr int kMouse = 2;
constexpr int kMousePad = 3;
constexpr int kHeadsetA = 4;
constexpr int kHub = 5;
constexpr int kHeadset = 7;

CControlUI* FindChild(CControlUI* root, const CDuiString& name) {
  auto* container = static_cast<CContainerUI*>(root->GetInterface(L"Container"));
  if (container == nullptr) return nullptr;
  for (int i = 0; i < container->GetCount(); ++i) {
    CControlUI* child = container->GetItemAt(i);
    if (child == nullptr) continue;
    if (child->GetName() == name) return child;
    if (CControlUI* found = FindChild(child, name)) return found;
  }
  return nullptr;
}

CDuiString Decimal(int value) {
  CDuiString text;
  text.Format(L"%d", value);
  return text;
}

CDuiString IndexedName(const wchar_t* prefix, int n) {
  CDuiString name(prefix);
  name += Decimal(n);
  return name;
}

DWORD Argb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | static_cast<DWORD>(r) << 16 | static_cast<DWORD>(g) << 8 | b;
}

std::uint8_t ByteOf(std::uint32_t word, int index) { return static_cast<std::uint8_t>(word >> (8 * index)); }

}  // namespace

// One row of a rule set: the enabled state of the six groups and what else the mode changes.
struct CLightControlUI::ModeRow {
  bool multi = false;
  bool colour = false;
  bool palette = false;
  bool direction = false;
  bool brightness = false;
  bool speed = false;
  bool sameMode = false;
  bool colourGroupOff = false;  // "light_color_layout" disabled
  bool speedHidden = false;
  bool presetShown = false;   // "light_combo_ZZCCmodeSelectLayout"
  bool customShown = false;   // "lightcustom_layout"
  bool audioShown = false;    // audio mode list shown, colour tab page 1
  const wchar_t* leftText = nullptr;
  const wchar_t* rightText = nullptr;
};

CControlUI* CLightControlUI::CreateLightControlUI() { return new CLightControlUI; }

CLightControlUI::~CLightControlUI() { m_cache.clear(); }

LPCTSTR CLightControlUI::GetClass() const { return L"LightControl"; }

void* CLightControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"LightControl") == 0) return this;
  if (pstrName != nullptr && wcscmp(pstrName, kLightModePanelInterface) == 0) {
    return static_cast<ILightModePanel*>(this);
  }
  if (pstrName != nullptr && wcscmp(pstrName, kAudioLightPanelInterface) == 0) {
    return static_cast<IAudioLightPanel*>(this);
  }
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

// ---- finding children -------------------------------------------------------------------------

CControlUI* CLightControlUI::Child(const wchar_t* name) { return FindChild(this, CDuiString(name)); }

CControlUI* CLightControlUI::Cached(const wchar_t* name) {
  const auto it = m_cache.find(name);
  if (it != m_cache.end()) return it->second;
  CControlUI* found = Child(name);
  if (found != nullptr) m_cache.emplace(name, found);
  return found;
}

CComboUI* CLightControlUI::Combo(const wchar_t* name) {
  CControlUI* c = Cached(name);
  return c != nullptr ? static_cast<CComboUI*>(c->GetInterface(L"Combo")) : nullptr;
}

CSliderUI* CLightControlUI::Slider(const wchar_t* name) {
  CControlUI* c = Cached(name);
  return c != nullptr ? static_cast<CSliderUI*>(c->GetInterface(L"Slider")) : nullptr;
}

COptionUI* CLightControlUI::Option(const wchar_t* name) {
  CControlUI* c = Cached(name);
  return c != nullptr ? static_cast<COptionUI*>(c->GetInterface(L"Option")) : nullptr;
}

CColorPaletteUI* CLightControlUI::Palette(const wchar_t* name) {
  CControlUI* c = Cached(name);
  return c != nullptr ? static_cast<CColorPaletteUI*>(c->GetInterface(L"ColorPalette")) : nullptr;
}

void CLightControlUI::SetEnabledOf(const wchar_t* name, bool on) {
  if (CControlUI* c = Cached(name)) c->SetEnabled(on);
}

void CLightControlUI::SetVisibleOf(const wchar_t* name, bool on) {
  if (CControlUI* c = Cached(name)) c->SetVisible(on);
}

void CLightControlUI::SetTextOf(const wchar_t* name, const wchar_t* key) {
  CControlUI* c = Cached(name);
  if (c == nullptr) return;
  c->SetResourceText(true);
  c->SetText(key);
}

void CLightControlUI::SelectTab(const wchar_t* name, int page) {
  CControlUI* c = Cached(name);
  auto* tabs = c != nullptr ? static_cast<CTabLayoutUI*>(c->GetInterface(L"TabLayout")) : nullptr;
  if (tabs != nullptr) tabs->SelectItem(page);
}

// ---- set-up and whole records -----------------------------------------------------------------

void CLightControlUI::InitLightModes(const std::vector<CDuiString>& names, const std::vector<int>& visible,
                                     int maxBrightness, int maxSpeed) {
  CComboUI* combo = Combo(L"light_combo_modeSelect");
  if (combo == nullptr) return;
  combo->RemoveAll();
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto* item = new CListLabelElementUI;
    item->SetFixedHeight(30);
    item->SetResourceText(true);
    item->SetText(names[i]);
    item->SetUserData(names[i]);
    item->SetVisible(i < visible.size() && visible[i] != 0);
    combo->Add(item);
  }
  combo->SelectItem1(-1, false, false);
  CSliderUI* bright = Slider(L"deng_light_slider");
  if (bright == nullptr) return;
  bright->SetMaxValue(maxBrightness);
  if (CSliderUI* speed = Slider(L"deng_speed_slider")) speed->SetMaxValue(maxSpeed);
}

void CLightControlUI::ShowLightInfo(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t) {
  const int mode = ByteOf(w0, 0);
  SelectLightMode(mode);
  SetBrightness(ByteOf(w0, 1));
  SetSpeed(ByteOf(w0, 2));
  const std::uint8_t red = ByteOf(w1, 1);
  const std::uint8_t green = ByteOf(w1, 2);
  const std::uint8_t blue = ByteOf(w1, 3);
  SetRedText(Decimal(red));
  SetGreenText(Decimal(green));
  SetBlueText(Decimal(blue));
  const DWORD colour = Argb(red, green, blue);
  SetPaletteColor(colour);
  SetColorButtonColor(colour);
  SetMultiColor(ByteOf(w1, 0) != 0);
  SelectZZCCMode(ByteOf(w2, 3));
  SetDirection(ByteOf(w0, 3) != 0);
  UpdateLightControlsForMode(m_deviceKind, mode);
}

void CLightControlUI::SetMultiDeviceMode(bool multi) {
  m_multiDevice = multi;
  UpdateLightControlsForMode(m_deviceKind, GetLightMode());
}

// ---- single controls --------------------------------------------------------------------------

void CLightControlUI::SelectLightMode(int index) {
  CComboUI* combo = Combo(L"light_combo_modeSelect");
  if (combo == nullptr) return;
  combo->SelectItem1(index, false, false);
  UpdateLightControlsForMode(m_deviceKind, index);
}

int CLightControlUI::GetLightMode() {
  CComboUI* combo = Combo(L"light_combo_modeSelect");
  return combo != nullptr ? combo->GetCurSel() : -1;
}

int CLightControlUI::GetLightModeCount() {
  CComboUI* combo = Combo(L"light_combo_modeSelect");
  return combo != nullptr ? combo->GetCount() : 0;
}

void CLightControlUI::SelectCustomMode(int index) {
  if (CComboUI* combo = Combo(L"light_combo_custommodeSelect")) combo->SelectItem1(index, false, false);
}

int CLightControlUI::GetCustomMode() {
  CComboUI* combo = Combo(L"light_combo_custommodeSelect");
  return combo != nullptr ? combo->GetCurSel() : -1;
}

void CLightControlUI::SelectZZCCMode(int index) {
  if (CComboUI* combo = Combo(L"light_combo_ZZCCmodeSelect")) combo->SelectItem1(index, false, false);
}

int CLightControlUI::GetZZCCMode() {
  CComboUI* combo = Combo(L"light_combo_ZZCCmodeSelect");
  return combo != nullptr ? combo->GetCurSel() : -1;
}

void CLightControlUI::SetBrightness(int value) {
  if (CSliderUI* s = Slider(L"deng_light_slider")) s->SetValue(value);
}

int CLightControlUI::GetBrightness() {
  CSliderUI* s = Slider(L"deng_light_slider");
  return s != nullptr ? s->GetValue() : 0;
}

void CLightControlUI::SetSpeed(int value) {
  if (CSliderUI* s = Slider(L"deng_speed_slider")) s->SetValue(value);
}

int CLightControlUI::GetSpeed() {
  CSliderUI* s = Slider(L"deng_speed_slider");
  return s != nullptr ? s->GetValue() : 0;
}

void CLightControlUI::SetRedText(const CDuiString& text) {
  if (CControlUI* c = Cached(L"deng_edit_R")) c->SetText(text);
}

CDuiString CLightControlUI::GetRedText() {
  CControlUI* c = Cached(L"deng_edit_R");
  return c != nullptr ? c->GetText() : CDuiString();
}

void CLightControlUI::SetGreenText(const CDuiString& text) {
  if (CControlUI* c = Cached(L"deng_edit_G")) c->SetText(text);
}

CDuiString CLightControlUI::GetGreenText() {
  CControlUI* c = Cached(L"deng_edit_G");
  return c != nullptr ? c->GetText() : CDuiString();
}

void CLightControlUI::SetBlueText(const CDuiString& text) {
  if (CControlUI* c = Cached(L"deng_edit_B")) c->SetText(text);
}

CDuiString CLightControlUI::GetBlueText() {
  CControlUI* c = Cached(L"deng_edit_B");
  return c != nullptr ? c->GetText() : CDuiString();
}

void CLightControlUI::SetPaletteColor(DWORD argb) {
  CColorPaletteUI* palette = Palette(L"deng_Color_Pallet");
  if (palette == nullptr) return;
  palette->SetSelectColor(argb);
  SetColorButtonColor(argb);
}

DWORD CLightControlUI::GetPaletteColor() {
  CColorPaletteUI* palette = Palette(L"deng_Color_Pallet");
  return palette != nullptr ? palette->GetSelectColor() : 0xFF000000u;
}

void CLightControlUI::SetColorButtonColor(DWORD argb) {
  if (CControlUI* c = Cached(L"deng_colordp_btn")) c->SetBkColor(argb);
}

DWORD CLightControlUI::GetColorButtonColor() {
  CControlUI* c = Cached(L"deng_colordp_btn");
  return c != nullptr ? c->GetBkColor() : 0;
}

bool CLightControlUI::HasColorOption(int n) { return n >= 0 && Child(IndexedName(L"color_option_", n)) != nullptr; }

DWORD CLightControlUI::GetColorOptionColor(int n) {
  CControlUI* c = n >= 0 ? Child(IndexedName(L"color_option_", n)) : nullptr;
  return c != nullptr ? c->GetBkColor() : 0;
}

void CLightControlUI::SetMultiColor(bool multi) {
  if (COptionUI* o = Option(L"deng_7color_check")) o->Selected(multi, false);
}

bool CLightControlUI::IsMultiColor() {
  COptionUI* o = Option(L"deng_7color_check");
  return o != nullptr && o->IsSelected();
}

void CLightControlUI::SetDirection(bool left) {
  COptionUI* l = Option(L"deng_FXL_check");
  COptionUI* r = Option(L"deng_FXR_check");
  if (l == nullptr || r == nullptr) return;
  l->Selected(left, false);
  r->Selected(!left, false);
}

void CLightControlUI::ShowSameModeOption(bool show) { SetVisibleOf(L"deng_same_mode", show && m_multiDevice); }

// ---- the rule sets ----------------------------------------------------------------------------

void CLightControlUI::UpdateLightControlsForMode(int kind, int mode) {
  switch (kind) {
    case kKeyboard: ApplyKeyboardRules(mode); return;
    case kMouse: ApplyMouseRules(mode); return;
    case kMousePad:
    case kHeadsetA:
    case kHeadset: ApplyPadRules(mode); return;
    case kHub: ApplyHubRules(mode); return;
    default: return;
  }
}

void CLightControlUI::ApplyRow(const ModeRow& row, bool hasDirection) {
  SetEnabledOf(L"lighteffect_layout", true);
  SetEnabledOf(L"deng_7color_check", row.multi);
  SetEnabledOf(L"deng_color_layout", row.colour);
  SetEnabledOf(L"colorpallet_layout", row.palette);
  if (hasDirection && !row.direction) SetEnabledOf(L"deng_fx_layout", false);
  SetEnabledOf(L"deng_light_layout", row.brightness);
  SetEnabledOf(L"deng_speed_layout", row.speed);
  if (row.sameMode) ShowSameModeOption(true);
  if (row.colourGroupOff) SetEnabledOf(L"light_color_layout", false);
  if (row.speedHidden) SetVisibleOf(L"deng_speed_layout", false);
  if (row.presetShown) SetVisibleOf(L"light_combo_ZZCCmodeSelectLayout", true);
  if (row.customShown) SetVisibleOf(L"lightcustom_layout", true);
  if (row.audioShown) {
    SetVisibleOf(L"light_combo_AudiomodeSelectLayout", true);
    SelectTab(L"light_color_tablayout", 1);
  }
  if (row.leftText != nullptr) SetTextOf(L"deng_FXL_check", row.leftText);
  if (row.rightText != nullptr) SetTextOf(L"deng_FXR_check", row.rightText);
}

void CLightControlUI::ApplyKeyboardRules(int mode) {
  SetVisibleOf(L"lightcustom_layout", false);
  ShowSameModeOption(false);
  SetEnabledOf(L"deng_fx_layout", true);
  SetVisibleOf(L"deng_speed_layout", true);
  SetVisibleOf(L"light_combo_ZZCCmodeSelectLayout", false);
  SetEnabledOf(L"light_color_layout", true);
  SetTextOf(L"deng_FXL_check", L"light_set_right_to_left_text");
  SetTextOf(L"deng_FXR_check", L"light_set_left_to_right_text");
  SetVisibleOf(L"light_combo_AudiomodeSelectLayout", false);
  SelectTab(L"light_color_tablayout", 0);

  const ModeRow allOn{true, true, true, true, true, true};
  const ModeRow colourOnly{true, true, true, false, true, true};
  const ModeRow effectOnly{false, false, false, false, true, true};
  ModeRow row;
  switch (mode) {
    case 1:
    case 2: row = allOn; break;
    case 3:
    case 24:
      row = allOn;
      row.leftText = L"light_set_clockwise_text";
      row.rightText = L"light_set_anticlockwise_text";
      break;
    case 4:
      row = effectOnly;
      row.colourGroupOff = true;
      row.sameMode = true;
      break;
    case 5:
    case 23:
      row = colourOnly;
      row.sameMode = true;
      break;
    case 6:
      row = colourOnly;
      row.speed = false;
      row.sameMode = true;
      break;
    case 7: case 8: case 9: case 10: case 13: case 14: case 15: case 22: case 25: row = colourOnly; break;
    case 11:
    case 26:
      row = effectOnly;
      row.colourGroupOff = true;
      break;
    case 12:
      row = effectOnly;
      row.direction = true;
      row.leftText = L"light_set_down_to_up_text";
      row.rightText = L"light_set_up_to_down_text";
      break;
    case 16:
      row = colourOnly;
      row.speed = false;
      break;
    case 17:
      row = effectOnly;
      row.speedHidden = true;
      row.presetShown = true;
      row.colourGroupOff = true;
      break;
    case 18:
      row = effectOnly;
      row.direction = true;
      row.speed = false;
      row.colourGroupOff = true;
      row.leftText = L"light_set_outside_to_inside_text";
      row.rightText = L"light_set_inside_to_outside_text";
      break;
    case 19:
      row = ModeRow{false, true, true, false, true, false};
      row.customShown = true;
      row.speedHidden = true;
      break;
    case 20: row.sameMode = true; break;
    case 21:
      row = allOn;
      row.leftText = L"light_set_up_to_down_text";
      row.rightText = L"light_set_down_to_up_text";
      break;
    case 27: row = effectOnly; break;
    case 29:
      row = allOn;
      row.speed = false;
      row.speedHidden = true;
      row.audioShown = true;
      break;
    case 30:
      row = effectOnly;
      row.speed = false;
      row.colourGroupOff = true;
      break;
    default: break;
  }
  ApplyRow(row, true);
}

void CLightControlUI::ApplyMouseRules(int mode) {
  SetVisibleOf(L"light_combo_AudiomodeSelectLayout", false);
  SelectTab(L"light_color_tablayout", 0);
  SetVisibleOf(L"deng_speed_layout", true);
  ShowSameModeOption(false);
  SetEnabledOf(L"deng_fx_layout", true);
  SetTextOf(L"deng_FXL_check", L"light_set_down_to_up_text");
  SetTextOf(L"deng_FXR_check", L"light_set_up_to_down_text");

  ModeRow row;
  switch (mode) {
    case 0:
    case 5: row = ModeRow{true, true, true, true, true, true}; break;
    case 1: case 7: case 8: row = ModeRow{false, false, false, false, true, true}; break;
    case 2: case 4: case 6: row = ModeRow{true, true, true, false, true, true}; break;
    case 3: row = ModeRow{false, true, true, false, true, false}; break;
    case 11:
      row = ModeRow{true, true, true, true, true, false};
      row.speedHidden = true;
      row.audioShown = true;
      break;
    default: break;
  }
  ApplyRow(row, true);
}

void CLightControlUI::ApplyPadRules(int mode) {
  ShowSameModeOption(false);
  SetEnabledOf(L"deng_fx_layout", true);
  ModeRow row;
  switch (mode) {
    case 0: row = ModeRow{true, true, true, true, true, true}; break;
    case 1: row = ModeRow{false, false, false, false, true, true}; row.sameMode = true; break;
    case 2:
    case 4: row = ModeRow{true, true, true, false, true, true}; row.sameMode = true; break;
    case 3: row = ModeRow{false, true, true, false, true, false}; row.sameMode = true; break;
    case 8: row.sameMode = true; break;
    default: break;
  }
  ApplyRow(row, true);
}

void CLightControlUI::ApplyHubRules(int mode) {
  ModeRow row;
  switch (mode) {
    case 0: case 2: case 3: row = ModeRow{true, true, true, false, true, true}; break;
    case 1: row = ModeRow{false, true, true, false, true, false}; break;
    case 4: row = ModeRow{false, false, false, false, true, true}; break;
    default: break;
  }
  ApplyRow(row, false);
}

// ---- audio-light controls ---------------------------------------------------------------------

bool CLightControlUI::HasAudioColorOption(int n) {
  return n >= 0 && Child(IndexedName(L"audiocolor_option_", n)) != nullptr;
}

DWORD CLightControlUI::GetAudioColorOptionColor(int n) {
  const CDuiString name = IndexedName(L"audiocolor_option_", n);
  Trace(L"%ls\n", name.GetData());
  Trace(L"GetLightAudioColor\n");
  CControlUI* c = n >= 0 ? Child(name) : nullptr;
  return c != nullptr ? c->GetBkColor() : 0;
}

DWORD CLightControlUI::GetAudioPaletteColor() {
  CControlUI* c = Child(L"deng_audioColor_Pallet");
  auto* palette = c != nullptr ? static_cast<CColorPaletteUI*>(c->GetInterface(L"ColorPalette")) : nullptr;
  return palette != nullptr ? palette->GetSelectColor() : 0xFF000000u;
}

CDuiString CLightControlUI::GetAudioRgbText(int channel) {
  CControlUI* r = Cached(L"deng_audioedit_R");
  CControlUI* g = Cached(L"deng_audioedit_G");
  CControlUI* b = Cached(L"deng_audioedit_B");
  if (r == nullptr || g == nullptr || b == nullptr) {
    Trace(L"GetLightAudioColor control is NULL\n");
    return CDuiString();
  }
  switch (channel) {
    case 0: return r->GetText();
    case 1: return g->GetText();
    case 2: return b->GetText();
    default: return CDuiString();
  }
}

bool CLightControlUI::ShowAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) {
  m_audioA = a;
  m_audioB = b;
  m_audioC = c;
  CComboUI* modes = Combo(L"light_combo_audiomodeSelect");
  CControlUI* button = Cached(L"deng_audiocolordp_btn");
  if (modes == nullptr || button == nullptr) {
    Trace(L" SetAudioLightInfo control is NULL\n");
    return false;
  }
  const int audioMode = ByteOf(a, 0);
  modes->SelectItem1(audioMode, false, false);
  const bool foreground = c == 1;
  std::uint8_t red = foreground ? ByteOf(b, 0) : ByteOf(a, 1);
  std::uint8_t green = foreground ? ByteOf(b, 1) : ByteOf(a, 2);
  std::uint8_t blue = foreground ? ByteOf(b, 2) : ByteOf(a, 3);
  COptionUI* background = Option(L"audio_BkColor_check");
  COptionUI* fore = Option(L"audio_FgColor_check");
  COptionUI* multi = Option(L"deng_7audiocolor_check");
  if (background != nullptr) background->Selected(!foreground, false);
  if (fore != nullptr) fore->Selected(foreground, false);
  if (multi != nullptr) {
    multi->SetEnabled(foreground);
    if (foreground) multi->Selected(ByteOf(b, 3) != 0, false);
  }
  if (CControlUI* e = Cached(L"deng_audioedit_R")) e->SetText(Decimal(red));
  if (CControlUI* e = Cached(L"deng_audioedit_G")) e->SetText(Decimal(green));
  if (CControlUI* e = Cached(L"deng_audioedit_B")) e->SetText(Decimal(blue));
  const DWORD colour = Argb(red, green, blue);
  if (CColorPaletteUI* palette = Palette(L"deng_audioColor_Pallet")) palette->SetSelectColor(colour);
  button->SetBkColor(colour);
  const bool colourOn = audioMode != 3;
  SetEnabledOf(L"light_audiocolor_layout", colourOn);
  SetEnabledOf(L"audiocolorpallet_layout", colourOn);
  return true;
}

bool CLightControlUI::ReadAudioLightInfo(bool takeButtonColour, std::uint32_t& a, std::uint32_t& b,
                                         std::uint8_t& c) {
  CComboUI* modes = Combo(L"light_combo_audiomodeSelect");
  CControlUI* button = modes != nullptr ? Cached(L"deng_audiocolordp_btn") : nullptr;
  COptionUI* multi = button != nullptr ? Option(L"deng_7audiocolor_check") : nullptr;
  COptionUI* background = multi != nullptr ? Option(L"audio_BkColor_check") : nullptr;
  COptionUI* fore = background != nullptr ? Option(L"audio_FgColor_check") : nullptr;
  if (fore == nullptr) {
    Trace(L"GetAudioLightInfo control is NULL\n");
    return false;
  }
  std::uint32_t ra = (m_audioA & 0xFFFFFF00u) | static_cast<std::uint8_t>(modes->GetCurSel());
  std::uint32_t rb = (m_audioB & 0x00FFFFFFu) | (multi->IsSelected() ? 1u << 24 : 0u);
  std::uint8_t type = m_audioC;
  if (type == 1) {
    if (background->IsSelected()) type = 0;
  } else if (fore->IsSelected()) {
    type = 1;
  }
  if (takeButtonColour) {
    const DWORD colour = button->GetBkColor();
    const std::uint32_t rgb = ((colour >> 16) & 0xFF) | (colour & 0xFF00) | ((colour & 0xFF) << 16);
    if (type == 1) {
      rb = (rb & 0xFF000000u) | rgb;
    } else {
      ra = (ra & 0xFFu) | rgb << 8;
    }
  }
  ra = (ra & 0xFFFFFF00u) | static_cast<std::uint8_t>(modes->GetCurSel());
  m_audioA = ra;
  m_audioB = rb;
  m_audioC = type;
  a = m_audioA;
  b = m_audioB;
  c = m_audioC;
  return true;
}

void CLightControlUI::SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) { ShowAudioLightInfo(a, b, c); }

void CLightControlUI::GetAudioLightInfo(std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) {
  if (!ReadAudioLightInfo(false, a, b, c)) {
    a = m_audioA;
    b = m_audioB;
    c = m_audioC;
  }
}
