// CMouseDpiRule: how a mouse's DPI register value turns into the DPI number the user sees and
// back. The sensor 0x3325 counts in the device's step up to register 48 and in 200 DPI above
// it; every other sensor counts in the step all the way. Both directions use the same knee, so
// a DPI number the user confirms is stored and shown again unchanged wherever the register can
// hold it (a number between two registers goes to the lower one).
#pragma once

#include <cstdint>
#include <string>

#include "device/DeviceInfoBlock.h"

class CMouseDpiRule {
 public:
  static constexpr std::uint16_t kKneeSensor = 0x3325;
  static constexpr int kKneeRegister = 48;
  static constexpr int kUpperStep = 200;

  CMouseDpiRule() = default;
  CMouseDpiRule(std::uint16_t sensor, int step, int minimum, int maxRegister);
  static CMouseDpiRule FromInfoBlock(const DeviceInfoBlock& info);

  // The DPI number of a register value.
  int RegisterToDpi(int reg) const;
  // The register of a DPI number: below the minimum gives 0; the result lies within
  // 0..maximum register and 16 bits. A step of 0 gives 0 below the knee.
  int DpiToRegister(long long dpi) const;
  // The register of an edit's text: empty text is "0"; the decimal digits at its start are the
  // number (none gives 0).
  int TextToRegister(const std::wstring& text) const;

  int Step() const { return m_step; }
  int Minimum() const { return m_minimum; }
  int MaxRegister() const { return m_maxRegister; }
  // The largest number the DPI edit takes: maximum register × step.
  int MaxEditValue() const { return m_maxRegister * m_step; }

 private:
  bool HasKnee() const { return m_sensor == kKneeSensor; }
  int ClampRegister(long long reg) const;

  std::uint16_t m_sensor = 0;
  int m_step = 0;
  int m_minimum = 0;
  int m_maxRegister = 0xFFFF;
};
