// The mouse's PC-rendered light modes: its light passes and its own steps (the group wave, the
// column trail and the reactive ripple); the light sequence is the base page's. The steps and
// the ripple share the effect state under m_effectLock, since the ripple arrives on the sync
// thread.
#include <cstdlib>

#include "mouse/MorvantaMouseDevice.h"
#include "mouse/MouseLightTables.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint8_t kSequenceModeA = 9;
constexpr std::uint8_t kFirstSequenceMode = 11;

bool IsSequenceMode(std::uint8_t mode) { return mode == kSequenceModeA || mode >= kFirstSequenceMode; }

// The speed table row of a tick-timed mode (7 and 8 borrow the rows of 2 and 4).
int SpeedRowOf(std::uint8_t mode) {
  if (mode == 7) return 2;
  if (mode == 8) return 4;
  return mode;
}

// The sequence and a step with a threshold of 0 run on every pass, not once a tick.
bool RunsOnEveryPass(const MouseLightState& state) {
  return IsSequenceMode(state.mode) || SpeedThreshold(MouseSpeedTable, SpeedRowOf(state.mode), state.speed) == 0;
}

// How long the light thread waits before its next pass. What runs on every pass keeps the 1 ms
// pace; a step timed by the tick counter finds nothing new between two of its steps.
DWORD PassWaitMs(const CMorvantaMouseDevice& page) {
  if (page.IsCommandOpen() && !page.CommandTransport().IsLightSynced() && RunsOnEveryPass(page.ConfigLightState())) return 1;
  return platform::MsUntilNextTickStep(platform::NowMs());
}

// One pass of the light thread's loop: a closed channel waits 100 ms, the synchronised lighting
// leaves the colours to the lighting-sync worker.
DWORD MouseLightStep(CMorvantaMouseDevice& page) {
  if (!page.IsCommandOpen()) return 100;
  if (!page.CommandTransport().IsLightSynced()) page.LightPass();
  return PassWaitMs(page);
}

RgbColour FixedColourOf(const LightInfoRecord& info) { return RgbColour{info.Red(), info.Green(), info.Blue()}; }

std::uint32_t Word(RgbColour c, std::uint8_t brightness) { return MakeLedWord(c.red, c.green, c.blue, brightness); }

}  // namespace

void CMorvantaMouseDevice::StartLightThread() {
  StopLightThread();
  // The tick count belongs to the page: passes woken after parking go on counting.
  BeginLightTicks();
  StartLightWorker([this] { return MouseLightStep(*this); }, PassWaitMs(*this));
}

void CMorvantaMouseDevice::StopLightThread() {
  StopLightWorker(1000, L"线程退出：：对象处于激发状态\n", L"线程退出：：对象处于非激发状态，超时\n");
}

void CMorvantaMouseDevice::BeginLightTicks() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  m_lightTicks.Start(GetTickCount());
}

MouseLightPass CMorvantaMouseDevice::LightPass() {
  const MouseLightState state = ConfigLightState();
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  m_lightTicks.Observe(GetTickCount());
  const std::uint8_t mode = state.mode;
  if (IsSequenceMode(mode)) {
    PlayLightSequence();
    return MouseLightPass::kSequence;
  }
  if (!m_lightTicks.TakeAtLeast(SpeedThreshold(MouseSpeedTable, SpeedRowOf(mode), state.speed))) return MouseLightPass::kIdle;
  switch (mode) {
    case 0: WaveStep(); break;
    case 1: ColourCycleStep(); break;
    case 2: BreathingStep(); break;
    case 3: StaticStep(); break;
    case 4: BlinkStep(); break;
    case 5: ColumnTrailStep(); break;
    case 6: ReactiveStep(); break;
    case 7: BreathingFourColoursStep(); break;
    case 8: BlinkFourColoursStep(); break;
    default: LightsOffStep(); break;
  }
  return MouseLightPass::kStep;
}

void CMorvantaMouseDevice::PaintGroup(int group, std::uint32_t word) {
  for (std::uint8_t led : MouseLedGroups[static_cast<size_t>(group)]) {
    if (led != kNoLed) StoreLedColour(led, word);
  }
}

int CMorvantaMouseDevice::WaveStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  // Group g is 1 + 7 g entries on; both forms move one entry a step.
  return WaveFrame(WaveShape{1, 7, 7, 1, false}, static_cast<int>(MouseLedGroups.size()),
                   [this](int group, std::uint32_t word) { PaintGroup(group, word); });
}

int CMorvantaMouseDevice::ColumnTrailStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const LightInfoRecord info = LightInfoSnapshot();
  // Every step marks the lit keys and turns the ring; a group's colour is its first LED's.
  MarkLitKeys();
  RotateRing(info.Direction() != 0);
  return TrailFrame(
      info, static_cast<int>(MouseLedGroups.size()), 5,
      [](int group) { return static_cast<int>(MouseLedGroups[static_cast<size_t>(group)][0]); },
      [this](int group, std::uint32_t word) { PaintGroup(group, word); });
}

int CMorvantaMouseDevice::ReactiveStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  for (int n = 0; n < LedColourCount() && n < kKeyPositions; ++n) {
    const auto i = static_cast<size_t>(n);
    if (m_ripplePhase[i] == 1) {
      m_keyLevel[i] = static_cast<std::uint8_t>(std::min(255, m_keyLevel[i] + 15));
      if (m_keyLevel[i] == 255) m_ripplePhase[i] = 2;
    } else if (m_ripplePhase[i] == 2) {
      m_keyLevel[i] = static_cast<std::uint8_t>(std::max(0, m_keyLevel[i] - 15));
    }
    const RgbColour colour = info.MultiColour() != 0 ? ColourWheel[m_colourIndex[i]] : FixedColourOf(info);
    StoreLedColour(n, Word(colour, static_cast<std::uint8_t>(level * m_keyLevel[i] >> 8)));
  }
  return LedColourCount();
}

void CMorvantaMouseDevice::RandomRipple() {
  if (LightInfoSnapshot().Mode() != 6) return;
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  for (int n = 0; n < LedColourCount() && n < kKeyPositions; ++n) {
    const auto i = static_cast<size_t>(n);
    m_ripplePhase[i] = 1;
    m_keyLevel[i] = 255;
    m_rippleSeed = m_rippleSeed * 1103515245u + 12345u;
    m_colourIndex[i] = static_cast<std::uint8_t>((m_rippleSeed >> 16) % kColourWheelCycle);
  }
}

std::uint8_t CMorvantaMouseDevice::RipplePhase(int led) const {
  return led >= 0 && led < kKeyPositions ? m_ripplePhase[static_cast<size_t>(led)] : 0;
}
