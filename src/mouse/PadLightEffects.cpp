// The mouse pad's PC-rendered light modes: its light passes (one pass count per pass, no tick
// measurement) and its own steps (the wave, the trail and the mirrored trail over its LED
// pairs); the light sequence and the per-LED custom effects are the base page's.
#include <algorithm>

#include "mouse/MorvantaMousePadDevice.h"
#include "mouse/MouseLightTables.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint8_t kSequenceMode = 5;
constexpr std::uint8_t kFirstSequenceMode = 9;

// One pass of the light loop: a closed channel waits 100 ms and the synchronised lighting 1 ms;
// otherwise the pass runs and the next comes 2 ms later (each pass counts once, so the pace sets
// the effects' speed).
DWORD PadLightStep(CMorvantaMousePadDevice& page) {
  if (!page.IsCommandOpen()) return 100;
  if (page.CommandTransport().IsLightSynced()) return 1;
  page.LightPass();
  return 2;
}

}  // namespace

void CMorvantaMousePadDevice::SetPadLightState(std::uint8_t mode, std::uint8_t speed) {
  std::lock_guard<std::mutex> lock(m_padLightLock);
  m_padMode = mode;
  m_padSpeed = speed;
}

void CMorvantaMousePadDevice::StartLightThread() {
  StopLightThread();
  StartLightWorker([this] { return PadLightStep(*this); }, 2);
}

void CMorvantaMousePadDevice::StopLightThread() {
  StopLightWorker(1000, L"线程退出：：对象处于激发状态\n", L"线程退出：：对象处于非激发状态，超时\n");
}

MouseLightPass CMorvantaMousePadDevice::LightPass() {
  std::uint8_t mode = 0;
  std::uint8_t speed = 0;
  {
    std::lock_guard<std::mutex> lock(m_padLightLock);
    mode = m_padMode;
    speed = m_padSpeed;
  }
  MouseLightPass pass = MouseLightPass::kIdle;
  {
    std::lock_guard<std::recursive_mutex> lock(m_effectLock);
    ++m_passCount;
    if (mode == kSequenceMode || mode >= kFirstSequenceMode) {
      PlayLightSequence();
      pass = MouseLightPass::kSequence;
    } else if (m_passCount >= SpeedThreshold(PadSpeedTable, mode, speed)) {
      m_passCount = 0;
      pass = MouseLightPass::kStep;
      switch (mode) {
        case 0: WaveStep(); break;
        case 1: ColourCycleStep(); break;
        case 2: BreathingStep(); break;
        case 3: StaticStep(); break;
        case 4: BlinkStep(); break;
        case 6: TrailStep(); break;
        case 7: MirrorTrailStep(); break;
        default: LightsOffStep(); break;
      }
    }
  }
  RenderPerLedEffects();
  return pass;
}

int CMorvantaMousePadDevice::WaveStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  // LED n is 1 + 7 n entries on; both forms move one entry a step.
  return WaveFrame(WaveShape{1, 7, 7, 1, false}, LedColourCount(),
                   [this](int unit, std::uint32_t word) { StoreLedColour(unit, word); });
}

int CMorvantaMousePadDevice::MirrorTrailStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  return MirrorTrailFrame(m_trailCalls, PadLedPairs.data(), static_cast<int>(PadLedPairs.size()));
}

int CMorvantaMousePadDevice::TrailStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  return LedTrailFrame(m_trailCalls);
}
