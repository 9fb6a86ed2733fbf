// The mouse pad's PC-rendered light modes: its light thread (one pass count per pass, no tick
// measurement), its own steps (the wave, the trail and the mirrored trail), its light sequence
// and its per-LED custom effects.
#include <algorithm>

#include "mouse/MorvantaMousePadDevice.h"
#include "mouse/MouseLightTables.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint8_t kSequenceMode = 5;
constexpr std::uint8_t kFirstSequenceMode = 9;
constexpr int kTrailPositions = 7;

unsigned PadLightThread(platform::ThreadParam* param) {
  auto* page = static_cast<CMorvantaMousePadDevice*>(param->user);
  for (;;) {
    if (page->WaitLightPass(*param->stopEvent, 1) != WAIT_TIMEOUT) {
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

RgbColour FixedColourOf(const LightInfoRecord& info) { return RgbColour{info.Red(), info.Green(), info.Blue()}; }

std::uint32_t Word(RgbColour c, std::uint8_t brightness) { return MakeLedWord(c.red, c.green, c.blue, brightness); }

}  // namespace

void CMorvantaMousePadDevice::SetPadLightState(std::uint8_t mode, std::uint8_t speed) {
  std::lock_guard<std::mutex> lock(m_padLightLock);
  m_padMode = mode;
  m_padSpeed = speed;
}

void CMorvantaMousePadDevice::StartLightThread() {
  StopLightThread();
  m_lightThread.Start(&PadLightThread, GetOwnerWindow(), this);
}

void CMorvantaMousePadDevice::StopLightThread() {
  if (!m_lightThread.Running()) return;
  if (m_lightThread.Stop(1000)) {
    Trace(L"线程退出：：对象处于激发状态\n");
  } else {
    Trace(L"线程退出：：对象处于非激发状态，超时\n");
  }
  m_lightThread.Join();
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

RgbColour CMorvantaMousePadDevice::LedRgb(int led) const {
  const std::uint32_t w = LoadLedColour(led);
  return RgbColour{static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8 & 0xFF),
                   static_cast<std::uint8_t>(w >> 16 & 0xFF)};
}

int CMorvantaMousePadDevice::WaveStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const bool colourful = info.MultiColour() != 0;
  const int period = colourful ? kColourWheelCycle : kWavePeriod;
  m_effectStep = WrapStep(info.Direction(), static_cast<std::uint8_t>(period), m_effectStep, 1);
  for (int n = 0; n < LedColourCount(); ++n) {
    const int at = (m_effectStep + 1 + 7 * n) % period;
    if (colourful) {
      StoreLedColour(n, Word(ColourWheel[static_cast<size_t>(at)], level));
    } else {
      StoreLedColour(n, Word(FixedColourOf(info), static_cast<std::uint8_t>(level * WaveCurve[static_cast<size_t>(at)] >> 8)));
    }
  }
  return LedColourCount();
}

void CMorvantaMousePadDevice::RotateFirstEight(bool forward) {
  if (forward) {
    std::rotate(m_ring.begin(), m_ring.begin() + 7, m_ring.begin() + 8);
  } else {
    std::rotate(m_ring.begin(), m_ring.begin() + 1, m_ring.begin() + 8);
  }
}

int CMorvantaMousePadDevice::MirrorTrailStep() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const bool forward = info.Direction() != 0;
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  m_trailCalls = m_trailCalls > 1 ? 0 : static_cast<std::uint8_t>(m_trailCalls + 1);
  if (m_trailCalls % 2 == 0) {
    MarkLitKeys();
    RotateFirstEight(!forward);
  }
  const bool leadingLit = m_keyLevel[forward ? 0 : kTrailPositions - 1] != 0;
  for (int i = 0; i < kTrailPositions; ++i) {
    FadeKeyStep(static_cast<std::uint8_t>(i), 7);
    const auto& pair = PadLedPairs[static_cast<size_t>(i)];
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

int CMorvantaMousePadDevice::TrailStep() {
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

void CMorvantaMousePadDevice::RenderPerLedEffects() {
  platform::CSingleLock lock(m_ledRecordLock);
  m_perLed.Render(*this, m_ledRecords);
}

void CMorvantaMousePadDevice::PlayLightSequence() {
  m_sequencePlayer.Play(*this, LightSequence{&m_effectListLock, &m_lightEffects, &m_effectCount, &m_effectCursor});
}

void CMorvantaMousePadDevice::SetLightSequence(const std::vector<LedEffectRecord>& entries) {
  platform::CSingleLock lock(m_effectListLock);
  m_lightEffects = entries;
  m_effectCount = static_cast<std::uint32_t>(entries.size());
  m_effectCursor = 0;
}

std::uint32_t CMorvantaMousePadDevice::SequenceIndex() {
  platform::CSingleLock lock(m_effectListLock);
  return m_effectCursor;
}

void CMorvantaMousePadDevice::SetLedRecords(const std::vector<LightInfoRecord>& records) {
  platform::CSingleLock lock(m_ledRecordLock);
  m_ledRecords = records;
  m_perLed.Breathing(*this, m_ledRecords, true);
  m_perLed.Blink(*this, m_ledRecords, true);
  m_perLed.ColourCycle(*this, m_ledRecords, true);
}
