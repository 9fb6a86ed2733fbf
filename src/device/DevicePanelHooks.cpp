#include "device/DevicePanelHooks.h"

namespace {
DevicePanelHooks& Hooks() {
  static DevicePanelHooks hooks;
  return hooks;
}
}  // namespace

// Installed once on the UI thread before any page exists, and read on the UI thread only.
void SetDevicePanelHooks(DevicePanelHooks hooks) { Hooks() = std::move(hooks); }

const DevicePanelHooks& GetDevicePanelHooks() { return Hooks(); }
