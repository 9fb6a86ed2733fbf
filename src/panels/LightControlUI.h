// CLightControlUI: the lighting panel of a device page: the mode list, brightness and speed, the
// single colour (three decimal edits, a palette, a colour button, preset swatches), the
// multicolour and direction options, the mode extras (preset-colour choice, custom group, the
// same-lighting option) and the audio-light controls. It is a passive view: the device pages fill
// it and the main window reads single values back. Its own logic is which controls each device
// kind and light mode enables and shows.
//
// Children are found by name on first use; a missing child makes a setter do nothing and a getter
// return a neutral value (-1 for a selection, 0 for a value, an empty text, 0xFF000000 for the
// palette). Selections and option changes made here raise no notification.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "panels/AudioLightPanel.h"
#include "panels/LightModePanel.h"
#include "uikit/UIHorizontalLayout.h"

namespace DuiLib {
class CComboUI;
class CSliderUI;
class COptionUI;
class CColorPaletteUI;
}  // namespace DuiLib

class CLightControlUI : public DuiLib::CHorizontalLayoutUI, public ILightModePanel, public IAudioLightPanel {
 public:
  static DuiLib::CControlUI* CreateLightControlUI();
  ~CLightControlUI() override;

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // Set-up by the page: its device kind, then its mode names and the slider maxima.
  void SetDeviceType(int kind) override { m_deviceKind = kind; }
  int GetDeviceType() const { return m_deviceKind; }
  void InitLightModes(const std::vector<CDuiString>& names, const std::vector<int>& visible, int maxBrightness,
                      int maxSpeed) override;

  // Shows a whole light record (the four packed words) and applies its mode's rules.
  void ShowLightInfo(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3) override;
  // Enables, disables, shows and hides the groups for a device kind and light mode.
  void UpdateLightControlsForMode(int kind, int mode);
  void SetMultiDeviceMode(bool multi);
  bool IsMultiDeviceMode() const { return m_multiDevice; }

  // Single controls.
  void SelectLightMode(int index);
  int GetLightMode();
  int GetLightModeCount();
  void SelectCustomMode(int index) override;
  int GetCustomMode() override;
  void SelectZZCCMode(int index);
  int GetZZCCMode();
  void SetBrightness(int value);
  int GetBrightness();
  void SetSpeed(int value);
  int GetSpeed();
  void SetRedText(const CDuiString& text);
  CDuiString GetRedText();
  void SetGreenText(const CDuiString& text);
  CDuiString GetGreenText();
  void SetBlueText(const CDuiString& text);
  CDuiString GetBlueText();
  void SetPaletteColor(DWORD argb);
  DWORD GetPaletteColor();
  void SetColorButtonColor(DWORD argb);
  DWORD GetColorButtonColor();
  // The preset swatches "color_option_<n>": whether the panel has swatch n, and its colour (0 when
  // it has none).
  bool HasColorOption(int n);
  DWORD GetColorOptionColor(int n);
  void SetMultiColor(bool multi);
  bool IsMultiColor();
  void SetDirection(bool left);

  // Audio-light controls.
  bool HasAudioColorOption(int n);
  DWORD GetAudioColorOptionColor(int n);
  DWORD GetAudioPaletteColor();
  // Channel 0 red, 1 green, 2 blue; any other channel or a missing edit gives an empty text.
  CDuiString GetAudioRgbText(int channel);
  // The audio record: shows it (false when a control it needs is missing; nothing is shown then).
  bool ShowAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c);
  // Reads it back; with takeButtonColour the audio colour button's colour replaces the colour
  // being edited. False (and the stored record unchanged) when a control it needs is missing.
  bool ReadAudioLightInfo(bool takeButtonColour, std::uint32_t& a, std::uint32_t& b, std::uint8_t& c);

  // IAudioLightPanel.
  void SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) override;
  void GetAudioLightInfo(std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) override;

 private:
  struct ModeRow;

  DuiLib::CControlUI* Child(const wchar_t* name);
  DuiLib::CControlUI* Cached(const wchar_t* name);
  DuiLib::CComboUI* Combo(const wchar_t* name);
  DuiLib::CSliderUI* Slider(const wchar_t* name);
  DuiLib::COptionUI* Option(const wchar_t* name);
  DuiLib::CColorPaletteUI* Palette(const wchar_t* name);
  void SetEnabledOf(const wchar_t* name, bool on);
  void SetVisibleOf(const wchar_t* name, bool on);
  void SetTextOf(const wchar_t* name, const wchar_t* key);
  void SelectTab(const wchar_t* name, int page);
  void ShowSameModeOption(bool show);
  void ApplyRow(const ModeRow& row, bool hasDirection);
  void ApplyKeyboardRules(int mode);
  void ApplyMouseRules(int mode);
  void ApplyPadRules(int mode);
  void ApplyHubRules(int mode);

  std::map<std::wstring, DuiLib::CControlUI*> m_cache;
  int m_deviceKind = 0;
  bool m_multiDevice = false;
  std::uint32_t m_audioA = 0;
  std::uint32_t m_audioB = 0;
  std::uint8_t m_audioC = 0;
};
