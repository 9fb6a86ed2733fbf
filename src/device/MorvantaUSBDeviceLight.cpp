// The custom lighting every PC-rendering kind draws over its light modes: the light sequence of
// the profile's light-effect file and the per-LED effects of the profile's per-LED list. Entry n
// of the list drives entry n of the per-LED colour list; LEDs past the list's end are left to
// the mode.
#include "device/MorvantaUSBDevice.h"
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

void CMorvantaUSBDevice::StartLightWorker(platform::WorkerSlot& worker, std::string name,
                                          std::function<unsigned(platform::ThreadParam*)> proc) {
  std::lock_guard<std::mutex> lock(m_lightParkLock);
  m_lightWorker = &worker;
  m_lightThreadName = std::move(name);
  m_lightThreadProc = std::move(proc);
  m_lightParked = false;
  m_lightStarted = true;
  worker.Start(m_lightThreadName, m_lightThreadProc, GetOwnerWindow(), this);
}

void CMorvantaUSBDevice::StopLightWorker(platform::WorkerSlot& worker, DWORD waitMs, const wchar_t* inTime,
                                         const wchar_t* late) {
  {
    // From here on no wake starts the thread again; one that started it already has finished
    // its start, since it held this lock throughout.
    std::lock_guard<std::mutex> lock(m_lightParkLock);
    m_lightStarted = false;
    m_lightParked = false;
  }
  if (!worker.Running()) {
    worker.Join();
    return;
  }
  if (worker.Stop(waitMs)) {
    if (inTime != nullptr) Trace(L"%ls", inTime);
  } else {
    Trace(L"%ls", late);
  }
  worker.Join();
}
