// The keyboard's threads: the light passes that render the PC-driven light modes (on the device
// thread), and the readers of its two sync interfaces (cable and receiver) with what the keyboard does with each
// event code. The readers touch no control: what needs the UI thread is asked of the device-list
// entry, whose timers run it there.
#include <algorithm>

#include "keyboard/KeyboardLightTables.h"
#include "keyboard/MorvantaKeyboardDevice.h"

#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

constexpr DWORD kClosedChannelPauseMs = 100;
constexpr DWORD kLightStopWaitMs = 1000;
constexpr DWORD kSyncStopWaitMs = 500;
constexpr UINT kDeviceSyncDelayMs = 50;
constexpr std::uint8_t kCustomColourLightMode = 19;

// Event classes and codes of the sync interface.
constexpr std::uint16_t kSyncResync = 0x0401;
constexpr std::uint16_t kSyncProfileSwitched = 0x0402;
constexpr std::uint16_t kSyncIgnored = 0x0404;
constexpr std::uint8_t kClassKeyDown = 0x05;
constexpr std::uint8_t kClassKeyUp = 0x06;
constexpr std::uint8_t kClassProfile = 0x10;
constexpr std::uint8_t kClassProfileAndStage = 0x11;
constexpr std::uint32_t kStagePresent = 1u << 16;

// A mode whose speed threshold is 0 steps on every pass, not once a tick.
bool StepsOnEveryPass(std::uint8_t mode, std::uint8_t speedIndex) {
  const int row = CMorvantaKeyboardDevice::SpeedRowOfMode(mode);
  if (row < 0) return false;
  const std::size_t column = std::min<std::size_t>(speedIndex, 3);
  return KeyboardSpeedTable[static_cast<std::size_t>(row)][column] == 0;
}

}  // namespace

// ---- Light thread -------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::StartLightThread() {
  StopLightThread();
  // The tick count belongs to the page: passes woken after parking go on counting.
  BeginLightTicks();
  StartLightWorker([this] { return LightThreadStep(); }, LightPassWaitMs());
}

void CMorvantaKeyboardDevice::StopLightThread() {
  // The pass that runs ends on its own; none runs after.
  StopLightWorker(kLightStopWaitMs, nullptr, L"keyboard: light pass late to stop, waiting for it\n");
}

DWORD CMorvantaKeyboardDevice::LightThreadStep() {
  if (m_commandTransport.IsOpen() == 0) return kClosedChannelPauseMs;
  RunLightThreadPass();
  return LightPassWaitMs();
}

DWORD CMorvantaKeyboardDevice::LightPassWaitMs() const {
  // A step timed by the tick counter finds nothing new between two of its steps, so the thread
  // sleeps on its stop event until the counter next moves on; a step due on every pass keeps
  // the 1 ms pace.
  if (m_commandTransport.IsOpen() != 0 && !m_commandTransport.IsLightSynced()) {
    const LightInfoRecord info = LightInfoSnapshot();
    if (StepsOnEveryPass(info.Mode(), info.Speed())) return 1;
  }
  return platform::MsUntilNextTickStep(platform::NowMs());
}

bool CMorvantaKeyboardDevice::LightOutputUsed() const {
  return CMorvantaUSBDevice::LightOutputUsed() || LightInfoSnapshot().Mode() == kCustomColourLightMode;
}

KeyboardLightPass CMorvantaKeyboardDevice::RunLightThreadPass() {
  if (m_commandTransport.IsOpen() == 0 || m_commandTransport.IsLightSynced()) return KeyboardLightPass::kIdle;
  // The light record carries the mode and the speed index the light state holds, copied under
  // its lock so that a change on the UI thread is seen whole.
  const LightInfoRecord info = LightInfoSnapshot();
  return LightPass(info.Mode(), info.Speed());
}

void CMorvantaKeyboardDevice::StopThreads() {
  StopLightThread();
  StopSyncThread(1);
  StopSyncThread(9);
}

// ---- Sync readers -------------------------------------------------------------------------------

CSyncReader& CMorvantaKeyboardDevice::ReaderOf(int kind) {
  return SyncLinkOfKind(kind) == TransportLink::Receiver ? m_receiverReader : m_cableReader;
}

const CSyncReader& CMorvantaKeyboardDevice::ReaderOf(int kind) const {
  return SyncLinkOfKind(kind) == TransportLink::Receiver ? m_receiverReader : m_cableReader;
}

void CMorvantaKeyboardDevice::StartSyncThread(int kind) {
  // Start stops a reader that runs already: one reader per interface.
  ReaderOf(kind).Start(m_syncTransport, SyncLinkOfKind(kind), [this](std::uint16_t code) { HandleSyncEvent(code); });
}

void CMorvantaKeyboardDevice::StopSyncThread(int kind) {
  if (!ReaderOf(kind).Stop(kSyncStopWaitMs)) Trace(L"keyboard: sync reader %d was late to stop\n", kind);
}

bool CMorvantaKeyboardDevice::IsSyncThreadRunning(int kind) const { return ReaderOf(kind).Running(); }

void CMorvantaKeyboardDevice::HandleSyncEvent(std::uint16_t code) {
  const std::uint8_t eventClass = static_cast<std::uint8_t>(code >> 8);
  const int argument = code & 0xFF;
  if (code == kSyncResync) {
    RequestDeviceSync(kDeviceSyncDelayMs);
    return;
  }
  if (code == kSyncProfileSwitched) {
    // Kept by this page only: another keyboard's sync must not take it.
    SetSyncFlag(kSyncProfileSwitched);
    RequestDeviceSync(kDeviceSyncDelayMs);
    return;
  }
  if (code == kSyncIgnored) {
    m_ignoredSyncReports = (m_ignoredSyncReports.load() + 1) % 4;
    return;
  }
  if (eventClass == kClassKeyDown) {
    OnKeyEvent(argument, 1);
    return;
  }
  if (eventClass == kClassKeyUp) {
    OnKeyEvent(argument, 2);
    return;
  }
  OnKeyboardProfileEvent(code);
}

void CMorvantaKeyboardDevice::OnKeyboardProfileEvent(std::uint16_t code) {
  if (m_commandTransport.IsOpen() == 0) return;
  const std::uint8_t eventClass = static_cast<std::uint8_t>(code >> 8);
  if (eventClass != kClassProfile && eventClass != kClassProfileAndStage) return;
  const std::uint32_t profile = code & 0x0F;
  std::uint32_t pending = profile;
  if (eventClass == kClassProfileAndStage) pending |= ((code >> 4) & 0x0Fu) << 8 | kStagePresent;
  m_pendingProfileEvent = pending;
  RequestPanelRefresh();
}

void CMorvantaKeyboardDevice::ApplyProfileEvent() {
  const std::uint32_t pending = m_pendingProfileEvent.exchange(kNoProfileEvent);
  if (pending == kNoProfileEvent) return;
  m_lightState[KeyboardLightState::kProfile] = static_cast<std::uint8_t>(pending & 0x0F);
  if ((pending & kStagePresent) != 0) m_configBlock[KeyboardConfigBlock::kSyncField] = static_cast<std::uint8_t>((pending >> 8) & 0x0F);
}

void CMorvantaKeyboardDevice::OnEntryRefresh() {
  ApplyProfileEvent();
  RefreshPanel();
}
