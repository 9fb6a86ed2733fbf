// The keyboard's custom lighting over its modes: the light sequence of the profile's light-effect
// file, which the modes without a step of their own (0, 28 and above 30) play on every pass, and
// the per-LED effects of the profile's "LightList", which the light thread draws after every
// pass it renders, so that each LED the list marks keeps its own effect whatever the mode drew.
// Entry n of the list drives entry n of the per-LED colour list; LEDs past the list's end are
// left to the mode.
#include "keyboard/MorvantaKeyboardDevice.h"

void CMorvantaKeyboardDevice::PlayLightSequence() {
  m_sequencePlayer.Play(*this, LightSequence{&m_effectListLock, &m_lightEffects, &m_effectCount, &m_effectCursor});
}

void CMorvantaKeyboardDevice::RenderPerLedEffects() {
  platform::CSingleLock lock(m_ledRecordLock);
  m_perLed.Render(*this, m_ledRecords);
}

void CMorvantaKeyboardDevice::SetLedRecords(const std::vector<LightListEntry>& list) {
  std::vector<LightInfoRecord> records(list.size());
  for (std::size_t n = 0; n < list.size(); ++n) records[n].bytes = list[n].bytes;
  platform::CSingleLock lock(m_ledRecordLock);
  m_ledRecords = std::move(records);
  m_perLed.Breathing(*this, m_ledRecords, true);
  m_perLed.Blink(*this, m_ledRecords, true);
  m_perLed.ColourCycle(*this, m_ledRecords, true);
}
