// What the base device page asks of the program's own controls and panels: the key button's
// colour setter, the power widget's layout switch and the lighting panel's audio-light fields.
// Those classes live in the panels library; the page reaches them through these hooks, which the
// program installs at start-up (and tests replace), so that the page builds without them.
// A hook that is not installed does nothing and reads as zeros.
#pragma once

#include <cstdint>
#include <functional>

#include "device/DeviceRecords.h"

namespace DuiLib {
class CControlUI;
}
class CMpDevicePowerUI;
class CLightControlUI;

struct DevicePanelHooks {
  // On a key button (a control of class "DeviceKeyButton"): colour word red | blue << 8 |
  // green << 16, level 0-255, painted flag.
  std::function<void(DuiLib::CControlUI*, std::uint32_t, int, bool)> setKeyColour;
  std::function<void(CMpDevicePowerUI*, bool)> showPowerLayout;
  std::function<void(CLightControlUI*, const AudioLightRecord&)> showAudioLight;
  std::function<AudioLightRecord(CLightControlUI*)> readAudioLight;
};

void SetDevicePanelHooks(DevicePanelHooks hooks);
const DevicePanelHooks& GetDevicePanelHooks();
