// The custom lighting every PC-rendering kind draws over its light modes: the light sequence of
// the profile's light-effect file and the per-LED effects of the profile's per-LED list. Entry n
// of the list drives entry n of the per-LED colour list; LEDs past the list's end are left to
// the mode.
#include "device/MorvantaUSBDevice.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

void CMorvantaUSBDevice::PlayLightSequence() {
  m_sequencePlayer.Play(*this, LightSequence{&m_effectListLock, &m_lightEffects, &m_effectCount, &m_effectCursor});
}

void CMorvantaUSBDevice::SetLightSequence(const std::vector<LedEffectRecord>& entries) {
  platform::CSingleLock lock(m_effectListLock);
  m_lightEffects = entries;
  m_effectCount = static_cast<std::uint32_t>(entries.size());
  m_effectCursor = 0;
}

std::uint32_t CMorvantaUSBDevice::SequenceIndex() {
  platform::CSingleLock lock(m_effectListLock);
  return m_effectCursor;
}

void CMorvantaUSBDevice::RenderPerLedEffects() {
  platform::CSingleLock lock(m_ledRecordLock);
  m_perLed.Render(*this, m_ledRecords);
}

void CMorvantaUSBDevice::SetLedRecords(const std::vector<LightInfoRecord>& records) {
  platform::CSingleLock lock(m_ledRecordLock);
  m_ledRecords = records;
  m_perLed.Breathing(*this, m_ledRecords, true);
  m_perLed.Blink(*this, m_ledRecords, true);
  m_perLed.ColourCycle(*this, m_ledRecords, true);
}

void CMorvantaUSBDevice::SetLedRecords(const std::vector<LightListEntry>& list) {
  std::vector<LightInfoRecord> records(list.size());
  for (std::size_t n = 0; n < list.size(); ++n) records[n].bytes = list[n].bytes;
  SetLedRecords(records);
}

void CMorvantaUSBDevice::StartLightWorker(LightPassStep step, DWORD firstDelayMs) {
  const auto lingering = [this] { return platform::NowMs() < m_lightAwakeUntil.load(); };
  // A pass runs while its colours are used or a wake lingers; otherwise the pacer parks, before
  // a pass that is due and right after one.
  auto pacer = std::make_shared<CSyncHub::Pacer>([this, lingering, step = std::move(step)]() -> int {
    if (!LightOutputUsed() && !lingering()) return CSyncHub::Pacer::kPark;
    const DWORD waitMs = step();
    if (!LightOutputUsed() && !lingering()) return CSyncHub::Pacer::kPark;
    return static_cast<int>(waitMs);
  });
  {
    std::lock_guard<std::mutex> lock(m_lightPacerLock);
    m_lightPacer = pacer;
  }
  CSyncHub::Shared().AddPacer(pacer, firstDelayMs);
}

void CMorvantaUSBDevice::StopLightWorker(DWORD waitMs, const wchar_t* inTime, const wchar_t* late) {
  std::shared_ptr<CSyncHub::Pacer> pacer;
  {
    // From here on no wake reaches the passes.
    std::lock_guard<std::mutex> lock(m_lightPacerLock);
    pacer.swap(m_lightPacer);
  }
  if (!pacer) return;
  const bool wasRunning = pacer->Active() && !pacer->Parked();
  const bool inTimeStop = CSyncHub::Shared().RemovePacer(pacer, waitMs);
  if (!wasRunning) return;
  if (inTimeStop) {
    if (inTime != nullptr) Trace(L"%ls", inTime);
  } else {
    Trace(L"%ls", late);
  }
}
