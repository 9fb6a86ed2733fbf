// Simulated devices by name, for LOMAR_SIMULATED_DEVICES: "keyboard", "mouse", "mousepad",
// "headset", "keyboard-receiver" (a keyboard behind its receiver), "mouse-receiver".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/SimBus.h"

namespace sim {

std::shared_ptr<CSimDevice> MakeSimDevice(const std::string& name);
// Plugs the devices of a comma-separated list; unknown names are skipped. Returns them.
std::vector<std::shared_ptr<CSimDevice>> PlugNamedDevices(CSimBus& bus, const std::string& list);

}  // namespace sim
