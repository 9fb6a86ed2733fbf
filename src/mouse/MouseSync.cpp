// The mouse's sync readers: the cable's and the receiver's interface, each with its own thread.
// The readers only hand work to the UI thread (the entry's sync and refresh timers); the cable's
// ripple event lights the LEDs under the effect lock.
#include "mouse/MorvantaMouseDevice.h"
#include "platform/Trace.h"

namespace {
constexpr std::uint16_t kSyncResync = 0x0401;
constexpr std::uint16_t kSyncResyncAll = 0x0402;
constexpr std::uint16_t kSyncRipple = 0x0403;
constexpr std::uint8_t kClassProfile = 0x10;
constexpr std::uint8_t kClassProfileAndStage = 0x11;
constexpr std::uint32_t kStagePresent = 0x10000u;
}  // namespace

CSyncReader& CMorvantaMouseDevice::ReaderOf(int kind) {
  return SyncLinkOfKind(kind) == TransportLink::Receiver ? m_receiverReader : m_cableReader;
}

const CSyncReader& CMorvantaMouseDevice::ReaderOf(int kind) const {
  return SyncLinkOfKind(kind) == TransportLink::Receiver ? m_receiverReader : m_cableReader;
}

void CMorvantaMouseDevice::StartSyncThread(int kind) {
  ReaderOf(kind).Start(m_syncTransport, SyncLinkOfKind(kind),
                       [this, kind](std::uint16_t code) { HandleSyncEvent(kind, code); });
}

void CMorvantaMouseDevice::StopSyncThread(int kind) {
  if (!ReaderOf(kind).Stop(kSyncStopWaitMs)) Trace(L"mouse: sync reader %d was late to stop\n", kind);
}

bool CMorvantaMouseDevice::IsSyncThreadRunning(int kind) const { return ReaderOf(kind).Running(); }

std::uint32_t CMorvantaMouseDevice::SyncEventCount(int kind) const { return ReaderOf(kind).EventCount(); }

void CMorvantaMouseDevice::HandleSyncEvent(int kind, std::uint16_t code) {
  if (code == kSyncResync || code == kSyncResyncAll) {
    RequestDeviceSync(kDeviceSyncDelayMs);
    return;
  }
  const bool receiver = SyncLinkOfKind(kind) == TransportLink::Receiver;
  if (!receiver && code == kSyncRipple) {
    RandomRipple();
    return;
  }
  if (code > kSyncResyncAll) OnProfileEvent(code);
}

void CMorvantaMouseDevice::OnProfileEvent(std::uint16_t code) {
  if (m_commandTransport.IsOpen() == 0) return;
  const auto eventClass = static_cast<std::uint8_t>(code >> 8);
  if (eventClass != kClassProfile && eventClass != kClassProfileAndStage) return;
  std::uint32_t pending = code & 0x0Fu;
  if (eventClass == kClassProfileAndStage) pending |= ((code >> 4) & 0x0Fu) << 8 | kStagePresent;
  m_pendingProfileEvent = pending;
  RequestPanelRefresh();
}

void CMorvantaMouseDevice::OnEntryRefresh() {
  const std::uint32_t pending = m_pendingProfileEvent.exchange(kNoProfileEvent);
  if (pending != kNoProfileEvent) {
    std::lock_guard<std::mutex> lock(m_configLock);
    m_currentProfile = static_cast<int>(pending & 0x0F);
    m_configBlock.bytes[0] = static_cast<std::uint8_t>(pending & 0x0F);
    if ((pending & kStagePresent) != 0) m_configBlock.bytes[12] = static_cast<std::uint8_t>((pending >> 8) & 0x0F);
  }
  RefreshPanel();
}
