#include "mouse/MouseDpiRule.h"

#include <algorithm>
#include <cwctype>

CMouseDpiRule::CMouseDpiRule(std::uint16_t sensor, int step, int minimum, int maxRegister)
    : m_sensor(sensor), m_step(std::max(step, 0)), m_minimum(std::max(minimum, 0)),
      m_maxRegister(std::clamp(maxRegister, 0, 0xFFFF)) {}

CMouseDpiRule CMouseDpiRule::FromInfoBlock(const DeviceInfoBlock& info) {
  return CMouseDpiRule(info.SensorId(), info.DpiStep(), info.LowestDpi(), info.MaxDpiRegister());
}

int CMouseDpiRule::RegisterToDpi(int reg) const {
  if (HasKnee() && reg > kKneeRegister) return m_minimum + kKneeRegister * m_step + (reg - kKneeRegister) * kUpperStep;
  return m_minimum + reg * m_step;
}

int CMouseDpiRule::ClampRegister(long long reg) const {
  return static_cast<int>(std::clamp<long long>(reg, 0, m_maxRegister));
}

int CMouseDpiRule::DpiToRegister(long long dpi) const {
  if (dpi <= m_minimum) return 0;
  const long long above = dpi - m_minimum;
  const long long kneeDpi = static_cast<long long>(kKneeRegister) * m_step;
  if (HasKnee() && above > kneeDpi) return ClampRegister((above - kneeDpi) / kUpperStep + kKneeRegister);
  if (m_step == 0) return 0;
  return ClampRegister(above / m_step);
}

int CMouseDpiRule::TextToRegister(const std::wstring& text) const {
  long long value = 0;
  for (wchar_t c : text) {
    if (!std::iswdigit(c) || c > L'9') break;
    value = std::min<long long>(value * 10 + (c - L'0'), 1LL << 40);
  }
  return DpiToRegister(value);
}
