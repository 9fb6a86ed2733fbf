// CCircleProgressUI: a progress value shown as a ring. The background colour fills the whole
// ellipse; the fore colour fills the part of it that the value covers, clockwise from straight
// down; a white ellipse 10 pixels inside covers the middle, so a ring 10 pixels wide remains.
// The value, its range and the colours are the progress bar's; the text is the label's own.
#pragma once

#include "uikit/UIProgress.h"

class CCircleProgressUI : public DuiLib::CProgressUI {
 public:
  static DuiLib::CControlUI* CreateCircleProgressUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // The arc the value covers, whole degrees from 0 to 360: the value's share of the range from
  // the minimum to the maximum. An empty range covers nothing.
  int GetSweepAngle() const;

  void PaintBkColor(HDC hDC) override;
  void PaintForeColor(HDC hDC) override;
  void PaintForeImage(HDC hDC) override;
};
