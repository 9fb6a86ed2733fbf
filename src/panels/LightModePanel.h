// ILightModePanel: what a device page asks of its lighting panel besides the audio-light fields
// (IAudioLightPanel). A panel that offers it answers GetInterface(kLightModePanelInterface) with
// this part; a page whose panel does not answer skips the lighting panel steps.
#pragma once

#include <cstdint>
#include <vector>

#include "uikit/UIString.h"

inline constexpr const wchar_t* kLightModePanelInterface = L"LightModePanel";

class ILightModePanel {
 public:
  // The device kind selects the modes and controls the panel offers.
  virtual void SetDeviceType(int kind) = 0;
  // Fills the mode list with the names whose visible flag is set.
  virtual void InitLightModes(const std::vector<CDuiString>& names, const std::vector<int>& visible, int maxBrightness,
                              int maxSpeed) = 0;
  // The light record as its packed words.
  virtual void ShowLightInfo(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3) = 0;
  virtual void SelectCustomMode(int group) = 0;
  // The selected custom colour group, -1 when none is.
  virtual int GetCustomMode() = 0;

 protected:
  ~ILightModePanel() = default;
};
