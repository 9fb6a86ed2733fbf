// CMouseProfiledata: the mouse's profile data. Adds the DPI stages, the pointer settings with
// the report-rate selection, and the read-only list of named sensor corrections.
#pragma once

#include <vector>

#include "device/BasicProfiledata.h"

class CMouseProfiledata : public CBasicProfiledata {
 public:
  // A stage list from a file is cut to this length.
  static constexpr unsigned kMaxDpiStages = 32;

  // The stages of the loaded profile. They replace the list held before, so a profile with
  // fewer stages never shows another profile's extra ones. With no "DPIStages" in the entry the
  // list and the active stage stay as they were.
  std::vector<DpiStageRecord> GetDpiStages();
  void SetDpiStages(const std::vector<DpiStageRecord>& stages);
  int GetActiveDpiStage() const { return m_activeStage; }
  void SetActiveDpiStage(int stage);
  void SetSystemStages(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  MouseSystemSettings GetSystemStages();
  std::vector<CorrectInfoRecord> GetCorrectInfo();

 private:
  std::vector<DpiStageRecord> m_dpiStages;
  int m_activeStage = 0;
  MouseSystemSettings m_systemSettings;
  std::vector<CorrectInfoRecord> m_correctInfo;
};
