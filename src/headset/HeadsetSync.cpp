// The headset's sync interface: one reader thread on the page's sync channel. A re-read request
// arms the entry's sync timer (500 ms), which runs OnDeviceSync on the UI thread; every other
// event code is ignored. The reader touches no control.
#include "headset/MorvantaHS6533Device.h"
#include "platform/Trace.h"

void CMorvantaHS6533Device::StartSyncThread(int kind) {
  m_syncReader.Start(m_syncTransport, SyncLinkOfKind(kind), [this](std::uint16_t code) { HandleSyncEvent(code); });
}

void CMorvantaHS6533Device::StopSyncThread(int) {
  if (!m_syncReader.Stop(kSyncStopWaitMs)) Trace(L"headset: the sync reader was late to stop\n");
}

void CMorvantaHS6533Device::HandleSyncEvent(std::uint16_t code) {
  if (code == kSyncResync) RequestDeviceSync(kDeviceSyncDelayMs);
}
