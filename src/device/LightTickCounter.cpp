/*
 * Counts one tick for each observed advance of more than 1 ms; taking ticks zeroes the count, so a
 * surplus is dropped and not carried over.
 */
#include "device/LightTickCounter.h"

void CLightTickCounter::Start(std::uint32_t now) {
  m_last = now;
  m_count = 0;
}

void CLightTickCounter::Observe(std::uint32_t now) {
  if (now - m_last <= 1) return;
  m_last = now;
  ++m_count;
}

bool CLightTickCounter::TakeAtLeast(std::uint32_t ticks) {
  if (m_count < ticks) return false;
  m_count = 0;
  return true;
}

bool CLightTickCounter::TakeMoreThan(std::uint32_t ticks) {
  if (m_count <= ticks) return false;
  m_count = 0;
  return true;
}
