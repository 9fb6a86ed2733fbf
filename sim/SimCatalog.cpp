/*
 * Builds simulated devices from their names and plugs them into a bus in list order, handing the
 * caller a shared pointer to each one plugged.
 */
#include "sim/SimCatalog.h"

#include <sstream>

#include "sim/SimKinds.h"
#include "sim/SimReceiver.h"

namespace sim {

std::shared_ptr<CSimDevice> MakeSimDevice(const std::string& name) {
  if (name == "keyboard") return std::make_shared<CSimKeyboard>();
  if (name == "mouse") return std::make_shared<CSimMouse>();
  if (name == "mousepad") return std::make_shared<CSimMousePad>();
  if (name == "headset") return std::make_shared<CSimHeadset>();
  if (name == "keyboard-receiver") return CSimReceiver::ForKeyboard(std::make_shared<CSimKeyboard>());
  if (name == "mouse-receiver") return CSimReceiver::ForMouse(std::make_shared<CSimMouse>());
  return nullptr;
}

std::vector<std::shared_ptr<CSimDevice>> PlugNamedDevices(CSimBus& bus, const std::string& list) {
  std::vector<std::shared_ptr<CSimDevice>> out;
  std::stringstream in(list);
  std::string name;
  while (std::getline(in, name, ',')) {
    // Blanks around a name are trimmed, so " mouse " gives first 1, last 5 and a length of 5. An
    // item that is empty or all blanks has no first position and is skipped; a name listed twice
    // plugs two separate devices.
    const auto first = name.find_first_not_of(" \t");
    const auto last = name.find_last_not_of(" \t");
    if (first == std::string::npos) continue;
    auto device = MakeSimDevice(name.substr(first, last - first + 1));
    if (!device) continue;
    bus.Plug(device);
    out.push_back(device);
  }
  return out;
}

}  // namespace sim
