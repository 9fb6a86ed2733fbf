// CMainWndLightCommands: the lighting commands of the main window. Each carries one edit on the
// selected device's lighting panel into the device: it reads the control's new value, changes
// that field of the device's light record, and has the device save it to its profile, apply it
// and write its configuration block. A device that is not selected, a page without a lighting
// panel, or a value the panel does not offer leaves everything as it is.
#pragma once

#include <functional>

#include "app/MainWndOperations.h"
#include "device/DeviceRecords.h"

class CMorvantaUSBDevice;
class CLightControlUI;

class CMainWndLightCommands : public CMainWndOperations {
 public:
  using SelectedDevice = std::function<CMorvantaUSBDevice*()>;
  // selected: the device the commands work on, null for none.
  explicit CMainWndLightCommands(SelectedDevice selected) : m_selected(std::move(selected)) {}

  void OnLightModeSelected() override;
  void OnCustomGroupSelected() override;
  void OnBrightnessChanged() override;
  void OnSpeedChanged() override;
  void OnZZCCModeSelected() override;
  void OnPaletteColourChanged() override;
  void OnRedEdited() override;
  void OnGreenEdited() override;
  void OnBlueEdited() override;
  void OnMultiColourChanged() override;
  void OnPresetColourClick(int swatch) override;
  void OnDirectionChanged(bool left) override;
  void FillCustomKeys(bool lit) override;
  void CollectKeyLightSelection(DuiLib::CControlUI* sender) override;
  void CollectMouseLightSelection(DuiLib::CControlUI* sender) override;
  void ApplyGameLightMode(WPARAM event, LPARAM mode) override;
  void RestoreGameLight() override;

  // A colour edit's text as the record takes it: its leading decimal digits (none: 0), a sign
  // allowed, clamped to 0-255.
  static int ParseColourText(const CDuiString& text);

 private:
  struct Target {
    CMorvantaUSBDevice* device = nullptr;
    CLightControlUI* panel = nullptr;
  };
  // The selected device and its lighting panel; false when either is missing, or when keyboard
  // is set and the device is not a keyboard.
  bool Take(Target& target, bool keyboardOnly = false) const;
  // The record goes to the device and its profile; applied unless apply is false.
  static void Store(CMorvantaUSBDevice& device, const LightInfoRecord& rec, bool apply);
  static void WriteBlock(CMorvantaUSBDevice& device);
  // Whether mode is an entry of the panel's mode list.
  static bool IsListedMode(CLightControlUI& panel, int mode);
  // A single-colour change: the three colour bytes, multicolour off.
  static void StoreColour(Target& t, std::uint8_t red, std::uint8_t green, std::uint8_t blue, bool leaveSync);
  static void ShowColourEdits(CLightControlUI& panel, const LightInfoRecord& rec);
  void OnColourEdited(int channel);

  SelectedDevice m_selected;
};
