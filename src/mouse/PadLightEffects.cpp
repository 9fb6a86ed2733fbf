// The mouse pad's PC-rendered light modes: its light thread (one pass count per pass, no tick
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

unsigned PadLightThread(platform::ThreadParam* param) {
  auto* page = static_cast<CMorvantaMousePadDevice*>(param->user);
  for (;;) {
    const DWORD woken = page->WaitLightPass(*param->stopEvent, 1);
    if (woken == CMorvantaUSBDevice::kLightThreadParks) return 0;
    if (woken != WAIT_TIMEOUT) {
      Trace(L"MS灯光线程设定退出");
      return 0;
    }
    if (!page->IsCommandOpen()) {
      Sleep(100);
      continue;
    }
    if (page->CommandTransport().IsLightSynced()) continue;
    Sleep(1);
    page->LightPass();
  }
}

}  // namespace

void CMorvantaMousePadDevice::SetPadLightState(std::uint8_t mode, std::uint8_t speed) {
  std::lock_guard<std::mutex> lock(m_padLightLock);
  m_padMode = mode;
  m_padSpeed = speed;
}

void CMorvantaMousePadDevice::StartLightThread() {
  StopLightThread();
  StartLightWorker(m_lightThread, "lomar-pad-light", &PadLightThread);
}

void CMorvantaMousePadDevice::StopLightThread() {
  StopLightWorker(m_lightThread, 1000, L"线程退出：：对象处于激发状态\n", L"线程退出：：对象处于非激发状态，超时\n");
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
