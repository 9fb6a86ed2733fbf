// CVoice6533ControlUI: the equaliser, microphone and monitor panel of the headset page. A passive
// view: the headset page fills and reads it, its controls' events go to the main window. Its own
// changes raise no event.
#pragma once

#include "uikit/UIHorizontalLayout.h"
#include "uikit/UIString.h"

namespace DuiLib {
class COptionUI;
class CSliderUI;
class CComboUI;
}  // namespace DuiLib

class CVoice6533ControlUI : public DuiLib::CHorizontalLayoutUI {
 public:
  static constexpr int kPresetCount = 13;
  static constexpr int kBandCount = 10;

  static DuiLib::CControlUI* CreateVoice6533ControlUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  void SetDeviceType(int kind) { m_deviceKind = kind; }
  int GetDeviceType() const { return m_deviceKind; }
  void EnableCustomEqLayout(bool enable);
  // 1-13 selects that preset option; any other value selects none and stores 0.
  void SelectEqPreset(int preset);
  int GetEqPreset() const { return m_preset; }

  // Slider values; -1 when the slider is missing.
  void SetEqBandValue(int band, int value);
  int GetEqBandValue(int band);
  void SetMicInSelected(bool selected);
  void SetMicMonitorSelected(bool selected);
  void SetMicInValue(int value);
  int GetMicInValue();
  void SetMicMonitorValue(int value);
  int GetMicMonitorValue();

  // The custom equaliser name edit and list.
  void SetCustomEqNameText(const CDuiString& text);
  CDuiString GetCustomEqNameText();
  void AddCustomEqName(const CDuiString& name);
  // -1 when none is selected or the list is missing.
  int GetSelectedCustomEq();
  int GetCustomEqCount();
  // Selects the item (-1 none) without focus or event and clears the name edit.
  void SelectCustomEq(int index);
  void RemoveCustomEqAt(int index);
  void RemoveAllCustomEq();
  CDuiString GetCustomEqNameAt(int index);

  // Enables or disables every audio control; the state line shows the language key of why.
  void SetAudioAvailable(bool available, const wchar_t* stateKey);

 private:
  DuiLib::CControlUI* Find(const wchar_t* name);
  DuiLib::CControlUI* Cached(DuiLib::CControlUI*& slot, const wchar_t* name);
  DuiLib::COptionUI* Option(DuiLib::CControlUI*& slot, const wchar_t* name);
  DuiLib::CSliderUI* Slider(DuiLib::CControlUI*& slot, const wchar_t* name);
  DuiLib::CSliderUI* BandSlider(int band);
  DuiLib::CComboUI* NameCombo();

  int m_deviceKind = 0;
  int m_preset = 0;
  DuiLib::CControlUI* m_customLayout = nullptr;
  DuiLib::CControlUI* m_presetOptions[kPresetCount] = {};
  DuiLib::CControlUI* m_micInOption = nullptr;
  DuiLib::CControlUI* m_monitorOption = nullptr;
  DuiLib::CControlUI* m_micInSlider = nullptr;
  DuiLib::CControlUI* m_monitorSlider = nullptr;
  DuiLib::CControlUI* m_nameEdit = nullptr;
  DuiLib::CControlUI* m_nameCombo = nullptr;
};
