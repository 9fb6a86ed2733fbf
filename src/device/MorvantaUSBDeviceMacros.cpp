// The macro image upload that the kinds with macros share: pack the chosen macros of the macro
// library for the device's macro memory and write them in one transfer.
#include "device/MacroImage.h"
#include "device/MorvantaUSBDevice.h"
#include "platform/Trace.h"

int CMorvantaUSBDevice::UploadMacroImage(const std::vector<int>& macros, const std::function<bool()>& linkUp) {
  if (IsCommandOpen()) {
    if (!linkUp()) return 0;
    DeviceInfoBlock fresh;
    if (m_commandTransport.ReadInfoBlock(fresh.bytes.data()) == CMD_OK) m_deviceInfo = fresh;
  }
  if (macros.empty()) return 0;
  bool hasLibrary = false;
  const std::vector<Json::Value> events = ReadMacroEvents(m_json, GetDeviceDataDir(), macros, &hasLibrary);
  if (!hasLibrary) return 0;
  const MacroImageBuild build = PackMacroImage(events, m_deviceInfo.MacroMemoryBytes());
  if (build.result > 0) return build.result;
  if (build.image.empty()) return 0;
  if (!IsCommandOpen()) return kMacroUploadChannelClosed;
  if (!linkUp()) return kMacroUploadNoMemory;
  m_commandTransport.BeginTransfer();
  if (!linkUp()) return kMacroUploadNoMemory;
  const int written = m_commandTransport.WriteMacroData(build.image.data(), static_cast<int>(build.image.size()));
  if (!linkUp()) return kMacroUploadNoMemory;
  m_commandTransport.EndTransfer();
  if (written == CMD_OK) return 0;
  Trace(L"UploadMacros: the macro image was not written (%d)\n", written);
  return written == CMD_CLOSED ? kMacroUploadChannelClosed : kMacroUploadWriteFailed;
}
