// CAudioRecordUI: a row of sample bars on a white ground. Each of its 500 samples is a black bar
// one pixel wide rising from the bottom, the bars two pixels apart, as many as the width holds;
// a sample of 8192 fills the whole height. It starts with the ramp 0, 1, ... 255 followed by
// silence.
#pragma once

#include <array>

#include "uikit/UILabel.h"

class CAudioRecordUI : public DuiLib::CLabelUI {
 public:
  static constexpr int kSampleCount = 500;
  static constexpr int kFullScale = 8192;

  CAudioRecordUI();
  static DuiLib::CControlUI* CreateAudioRecordUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  int GetSample(int index) const;
  // The bars the current width holds (one per two pixels, at most kSampleCount).
  int GetBarCount() const;

  void PaintBkColor(HDC hDC) override;
  void PaintForeImage(HDC hDC) override;

 private:
  std::array<int, kSampleCount> m_samples{};
};
