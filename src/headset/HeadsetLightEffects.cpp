// The headset's PC-rendered light modes: its light thread (one pass count per pass, as the mouse
// pad's), its wave, the trail and the mirrored trail over its 13 LEDs, its light sequence and its
// per-LED custom effects. The thread only writes the LED colour list; the entry's poll timer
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

unsigned HeadsetLightThread(platform::ThreadParam* param) {
  auto* page = static_cast<CMorvantaHS6533Device*>(param->user);
  for (;;) {
    if (platform::WaitForSingleObject(*param->stopEvent, 1) != WAIT_TIMEOUT) {
      Trace(L"headset: the light thread ends\n");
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

RgbColour FixedColourOf(const LightInfoRecord& info) { return RgbColour{info.Red(), info.Green(), info.Blue()}; }

std::uint32_t Word(RgbColour c, std::uint8_t brightness) { return MakeLedWord(c.red, c.green, c.blue, brightness); }

std::uint8_t StepThreshold(std::uint8_t speed) { return SyncSpeedTable[std::min<std::uint8_t>(speed, 4)]; }

}  // namespace

void CMorvantaHS6533Device::StartLightThread() {
  StopLightThread();
  m_lightThread.Start(&HeadsetLightThread, GetOwnerWindow(), this);
}

void CMorvantaHS6533Device::StopLightThread() {
  if (!m_lightThread.Running()) return;
  if (!m_lightThread.Stop(kLightStopWaitMs)) Trace(L"headset: the light thread was late to stop\n");
  m_lightThread.Join();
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

RgbColour CMorvantaHS6533Device::LedRgb(int led) const {
  const std::uint32_t w = LoadLedColour(led);
  return RgbColour{static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8 & 0xFF),
                   static_cast<std::uint8_t>(w >> 16 & 0xFF)};
}

int CMorvantaHS6533Device::WaveStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  if (info.MultiColour() != 0) {
    m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
    for (int n = 0; n < LedColourCount(); ++n) {
      const int at = (m_effectStep + kWheelSpacing * n) % kColourWheelCycle;
      StoreLedColour(n, Word(ColourWheel[static_cast<size_t>(at)], level));
    }
    return LedColourCount();
  }
  // A position left over from the colourful wave starts the curve again.
  if (m_effectStep >= kWavePeriod) m_effectStep = 0;
  m_effectStep = WrapStep(info.Direction(), kWavePeriod, m_effectStep, kCurveStep);
  for (int n = 0; n < LedColourCount(); ++n) {
    const int at = (m_effectStep + kCurveSpacing * n) % kWavePeriod;
    StoreLedColour(n, Word(FixedColourOf(info), static_cast<std::uint8_t>(level * WaveCurve[static_cast<size_t>(at)] >> 8)));
  }
  return LedColourCount();
}

int CMorvantaHS6533Device::MirrorTrailStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const bool forward = info.Direction() != 0;
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  m_trailCalls = m_trailCalls > 1 ? 0 : static_cast<std::uint8_t>(m_trailCalls + 1);
  if (m_trailCalls % 2 == 0) {
    MarkLitKeys();
    // The first eight ring entries turn against the light direction.
    if (forward) {
      std::rotate(m_ring.begin(), m_ring.begin() + 1, m_ring.begin() + 8);
    } else {
      std::rotate(m_ring.begin(), m_ring.begin() + 7, m_ring.begin() + 8);
    }
  }
  const bool leadingLit = m_keyLevel[forward ? 0 : kMirrorPositions - 1] != 0;
  for (int i = 0; i < kMirrorPositions; ++i) {
    FadeKeyStep(static_cast<std::uint8_t>(i), 7);
    const auto& pair = kMirrorPairs[static_cast<size_t>(i)];
    RgbColour colour = FixedColourOf(info);
    if (info.MultiColour() != 0) {
      m_effectStep = static_cast<std::uint8_t>(m_effectStep + 12);
      colour = leadingLit ? LedRgb(pair[0]) : ColourWheel[m_effectStep];
    }
    const std::uint32_t word = Word(colour, static_cast<std::uint8_t>(level * m_keyLevel[static_cast<size_t>(i)] >> 8));
    StoreLedColour(pair[0], word);
    StoreLedColour(pair[1], word);
  }
  return LedColourCount();
}

int CMorvantaHS6533Device::TrailStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const bool forward = info.Direction() != 0;
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  m_trailCalls = m_trailCalls > 1 ? 0 : static_cast<std::uint8_t>(m_trailCalls + 1);
  if (m_trailCalls % 2 == 0) {
    MarkLitKeys();
    RotateRing(forward);
  }
  const int count = std::min(LedColourCount(), static_cast<int>(kKeyPositions));
  if (count == 0) return 0;
  const bool leadingLit = m_keyLevel[static_cast<size_t>(forward ? 0 : count - 1)] != 0;
  for (int i = 0; i < count; ++i) {
    FadeKeyStep(static_cast<std::uint8_t>(i), 6);
    RgbColour colour = FixedColourOf(info);
    if (info.MultiColour() != 0) {
      m_effectStep = static_cast<std::uint8_t>(m_effectStep + 12);
      colour = leadingLit ? LedRgb(i) : ColourWheel[m_effectStep];
    }
    StoreLedColour(i, Word(colour, static_cast<std::uint8_t>(level * m_keyLevel[static_cast<size_t>(i)] >> 8)));
  }
  return LedColourCount();
}

void CMorvantaHS6533Device::MarkLitKeys() {
  const int count = std::min({LedColourCount(), static_cast<int>(kRingSize), static_cast<int>(kKeyPositions)});
  for (int i = 0; i < count; ++i) {
    if (m_ring[static_cast<size_t>(i)] != 0) m_keyLevel[static_cast<size_t>(i)] = 255;
  }
}

void CMorvantaHS6533Device::RenderPerLedEffects() {
  platform::CSingleLock lock(m_ledRecordLock);
  m_perLed.Render(*this, m_ledRecords);
}

void CMorvantaHS6533Device::PlayLightSequence() {
  m_sequencePlayer.Play(*this, LightSequence{&m_effectListLock, &m_lightEffects, &m_effectCount, &m_effectCursor});
}

void CMorvantaHS6533Device::SetLightSequence(const std::vector<LedEffectRecord>& entries) {
  platform::CSingleLock lock(m_effectListLock);
  m_lightEffects = entries;
  m_effectCount = static_cast<std::uint32_t>(entries.size());
  m_effectCursor = 0;
}

std::uint32_t CMorvantaHS6533Device::SequenceIndex() {
  platform::CSingleLock lock(m_effectListLock);
  return m_effectCursor;
}

void CMorvantaHS6533Device::SetLedRecords(const std::vector<LightInfoRecord>& records) {
  platform::CSingleLock lock(m_ledRecordLock);
  m_ledRecords = records;
  m_perLed.Breathing(*this, m_ledRecords, true);
  m_perLed.Blink(*this, m_ledRecords, true);
  m_perLed.ColourCycle(*this, m_ledRecords, true);
}
