#include "app/LightSync.h"

#include <algorithm>

#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKind.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

bool IsSynced(const CMorvantaUSBDevice* device) {
  return device != nullptr && device->CommandTransport().IsLightSynced();
}

// Columns: keyboard, mouse, mouse pad, headset; rows: the effect types.
constexpr std::array<std::array<std::uint8_t, 4>, 5> kSyncModes = {{
    {5, 2, 2, 2},
    {6, 3, 3, 3},
    {23, 4, 4, 4},
    {4, 1, 1, 1},
    {20, 10, 8, 8},
}};

int ColumnOfKind(int deviceKind) {
  switch (deviceKind) {
    case kDeviceKindKeyboard: return 0;
    case kDeviceKindMouse: return 1;
    case kDeviceKindMousePad: return 2;
    case kDeviceKindHeadset: return 3;
    default: return -1;
  }
}

}  // namespace

int SyncTypeOfMode(int deviceKind, std::uint8_t mode) {
  const int column = ColumnOfKind(deviceKind);
  if (column < 0) return -1;
  for (size_t type = 0; type < kSyncModes.size(); ++type) {
    if (kSyncModes[type][static_cast<size_t>(column)] == mode) return static_cast<int>(type);
  }
  return -1;
}

int SyncModeOfType(int deviceKind, int type) {
  const int column = ColumnOfKind(deviceKind);
  if (column < 0 || type < 0 || type >= static_cast<int>(kSyncModes.size())) return -1;
  return kSyncModes[static_cast<size_t>(type)][static_cast<size_t>(column)];
}

void CLightSync::SetState(const LightSyncState& state) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_state = state;
}

LightSyncState CLightSync::State() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_state;
}

void CLightSync::SetDevices(std::vector<CMorvantaUSBDevice*> devices) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_devices = std::move(devices);
}

void CLightSync::Forget(const CMorvantaUSBDevice* device) {
  std::lock_guard<std::mutex> guard(m_lock);
  std::erase(m_devices, device);
}

bool CLightSync::HasSyncedDevice() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return std::any_of(m_devices.begin(), m_devices.end(), [](const CMorvantaUSBDevice* d) {
    return IsSynced(d) && d->CommandTransport().IsOpen() != 0;
  });
}

std::uint8_t CLightSync::Level() const { return BrightnessOfLevel(m_state.brightness); }
std::uint8_t CLightSync::Speed() const { return m_state.speed < 4 ? m_state.speed : 4; }

bool CLightSync::Tick(DWORD now) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_started) {
    m_started = true;
    m_lastTick = now;
    return false;
  }
  if (now - m_lastTick <= 1) return false;
  m_lastTick = now;
  ++m_ticks;
  if (m_ticks < kTicksPerStep[Speed()]) return false;
  m_ticks = 0;
  return RunStep(now);
}

void CLightSync::RestartTicks() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_started = false;
  m_ticks = 0;
}

void CLightSync::Step(DWORD now) {
  std::lock_guard<std::mutex> guard(m_lock);
  RunStep(now);
}

bool CLightSync::RunStep(DWORD now) {
  Rgb colour;
  switch (m_state.effectType) {
    case kSyncBreathing: colour = StepBreath(); break;
    case kSyncStatic: colour = StepSteady(); break;
    case kSyncBlink: colour = StepBlink(now); break;
    case kSyncColourCycle: colour = StepColourCycle(); break;
    case kSyncOff: break;
    default: return false;
  }
  ApplySyncColour(colour);
  return true;
}

CLightSync::Rgb CLightSync::StepBreath() {
  m_breathStep = WrapStep(m_state.direction, kBreathingPeriod, m_breathStep, 1);
  Rgb c{m_state.red, m_state.green, m_state.blue, 0};
  if (m_state.multiColour != 0) {
    if (m_breathStep <= 1) m_breathColour = WrapStep(1, kColourWheelCycle, m_breathColour, 16);
    const RgbColour& w = ColourWheel[m_breathColour];
    c.r = w.red;
    c.g = w.green;
    c.b = w.blue;
  }
  const unsigned curve = BreathingCurve[m_breathStep < kBreathingPeriod ? m_breathStep : kBreathingPeriod - 1];
  c.brightness = static_cast<std::uint8_t>(Level() * curve / 256);
  return c;
}

CLightSync::Rgb CLightSync::StepSteady() const { return Rgb{m_state.red, m_state.green, m_state.blue, Level()}; }

CLightSync::Rgb CLightSync::StepBlink(DWORD now) {
  if (now - m_blinkTick >= kBlinkMsPerTick * kTicksPerStep[Speed()]) {
    m_blinkOn = !m_blinkOn;
    m_blinkTick = now;
    m_blinkColour = static_cast<std::uint8_t>(m_blinkColour + 14);
    if (m_blinkColour >= kColourWheelCycle) m_blinkColour = 0;
  }
  if (!m_blinkOn) return Rgb{};
  if (m_state.multiColour != 0) {
    const RgbColour& w = ColourWheel[m_blinkColour];
    return Rgb{w.red, w.green, w.blue, Level()};
  }
  return Rgb{m_state.red, m_state.green, m_state.blue, Level()};
}

CLightSync::Rgb CLightSync::StepColourCycle() {
  m_cycleIndex = WrapStep(1, kColourWheelCycle, m_cycleIndex, 1);
  const RgbColour& w = ColourWheel[m_cycleIndex];
  return Rgb{w.red, w.green, w.blue, Level()};
}

void CLightSync::ApplySyncColour(const Rgb& c) const {
  const std::uint32_t word = MakeLedWord(c.r, c.g, c.b, c.brightness);
  for (CMorvantaUSBDevice* device : m_devices) {
    if (!IsSynced(device)) continue;
    const int count = device->GetLightCount();
    for (int led = 0; led < count; ++led) device->SetLedColour(static_cast<std::uint32_t>(led), word);
  }
}

unsigned CLightSync::ThreadProc(platform::ThreadParam* param) {
  if (param == nullptr || param->stopEvent == nullptr || param->user == nullptr) return 1;
  auto* sync = static_cast<CLightSync*>(param->user);
  sync->RestartTicks();
  DWORD wait = 1;
  for (;;) {
    if (platform::WaitForSingleObject(*param->stopEvent, wait) != WAIT_TIMEOUT) {
      Trace(L"同步灯光线程设定退出");
      return 0;
    }
    if (!sync->HasSyncedDevice()) {
      wait = kIdleWaitMs;
      continue;
    }
    wait = 1;
    sync->Tick(::GetTickCount());
  }
}
