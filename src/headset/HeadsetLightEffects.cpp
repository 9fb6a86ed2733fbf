// The headset's PC-rendered light modes: its light passes (one pass count per pass, as the mouse
// pad's), its wave, the trail and the mirrored trail over its 13 LEDs; the light sequence and the
// per-LED custom effects are the base page's. The thread only writes the LED colour list; the entry's poll timer
// sends the list to the headset (SendLiveColours) on the UI thread.
#include <algorithm>

#include "headset/MorvantaHS6533Device.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint8_t kSequenceMode = 5;
constexpr std::uint8_t kFirstSequenceMode = 9;
constexpr int kBlockMode = 1;
constexpr int kBlockSpeed = 3;
// The wave: LED i is 16 wheel entries (colourful) or 10 curve entries (one colour) further on;
// the one-colour wave moves 3 curve entries a step.
constexpr int kWheelSpacing = 16;
constexpr int kCurveSpacing = 10;
constexpr std::uint8_t kCurveStep = 3;
// The headset's LEDs in seven pairs taken from both ends inwards; the middle LED pairs with
// itself.
constexpr int kMirrorPositions = 7;
constexpr std::array<std::array<std::uint8_t, 2>, kMirrorPositions> kMirrorPairs = {{
    {0, 12}, {1, 11}, {2, 10}, {3, 9}, {4, 8}, {5, 7}, {6, 6},
}};

// One pass of the light loop: a closed channel waits 100 ms and the synchronised lighting 1 ms;
// otherwise the pass runs and the next comes 2 ms later (each pass counts once, so the pace sets
// the effects' speed).
DWORD HeadsetLightStep(CMorvantaHS6533Device& page) {
  if (!page.IsCommandOpen()) return 100;
  if (page.CommandTransport().IsLightSynced()) return 1;
  page.LightPass();
  return 2;
}

std::uint8_t StepThreshold(std::uint8_t speed) { return SyncSpeedTable[std::min<std::uint8_t>(speed, 4)]; }

}  // namespace

void CMorvantaHS6533Device::StartLightThread() {
  StopLightThread();
  StartLightWorker([this] { return HeadsetLightStep(*this); }, 2);
}

void CMorvantaHS6533Device::StopLightThread() {
  StopLightWorker(kLightStopWaitMs, nullptr, L"headset: the light thread was late to stop\n");
}

void CMorvantaHS6533Device::SetLightState(std::uint8_t mode, std::uint8_t speed) {
  std::lock_guard<std::mutex> lock(m_lightStateLock);
  m_lightMode = mode;
  m_lightSpeed = speed;
}

void CMorvantaHS6533Device::PublishLightState() { SetLightState(m_block[kBlockMode], m_block[kBlockSpeed]); }

HeadsetLightPass CMorvantaHS6533Device::LightPass() {
  std::uint8_t mode = 0;
  std::uint8_t speed = 0;
  {
    std::lock_guard<std::mutex> lock(m_lightStateLock);
    mode = m_lightMode;
    speed = m_lightSpeed;
  }
  HeadsetLightPass pass = HeadsetLightPass::kIdle;
  {
    std::lock_guard<std::recursive_mutex> lock(m_effectLock);
    ++m_passCount;
    if (mode == kSequenceMode || mode >= kFirstSequenceMode) {
      PlayLightSequence();
      pass = HeadsetLightPass::kSequence;
    } else if (m_passCount >= StepThreshold(speed)) {
      m_passCount = 0;
      pass = HeadsetLightPass::kStep;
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

int CMorvantaHS6533Device::WaveStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  return WaveFrame(WaveShape{0, kWheelSpacing, kCurveSpacing, kCurveStep, true}, LedColourCount(),
                   [this](int unit, std::uint32_t word) { StoreLedColour(unit, word); });
}

int CMorvantaHS6533Device::MirrorTrailStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  return MirrorTrailFrame(m_trailCalls, kMirrorPairs.data(), kMirrorPositions);
}

int CMorvantaHS6533Device::TrailStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  return LedTrailFrame(m_trailCalls);
}

void CMorvantaHS6533Device::MarkLitKeys() { MarkEveryLitLed(); }
