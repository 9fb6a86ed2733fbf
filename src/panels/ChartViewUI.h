// CChartViewUI: a chart of named values with a pie view and a histogram view. It paints as a
// plain control; the histogram view lays its shadow image along the bottom, above the strip
// kept for the item texts. It keeps its class name from the plain control.
#pragma once

#include <vector>

#include "uikit/UIControl.h"

class CChartViewUI : public DuiLib::CControlUI {
 public:
  enum View { kViewPie = 0, kViewHistogram = 1 };
  // Height of the strip under the bars kept for the item texts, at 96 DPI.
  static constexpr int kTextStripHeight = 25;

  struct Item {
    CDuiString text;
    double value = 0;
  };

  static DuiLib::CControlUI* CreateChartViewUI();

  int GetView() const { return m_view; }
  const std::vector<Item>& GetItems() const { return m_items; }
  LPCTSTR GetShadowImage() const { return m_sShadowImage; }
  int GetShadowImageHeight() const { return m_nShadowImageHeight; }
  LPCTSTR GetPillarImage() const { return m_sPillarImage; }
  int GetPillarImageWidth() const { return m_nPillarImageWidth; }
  bool IsShowHtml() const { return m_bShowHtml; }
  bool IsShowText() const { return m_bShowText; }
  int GetFont() const { return m_iFont; }

  // Attribute names and the values "pie", "histpgram" and "true" are compared with case.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  bool DoPaint(HDC hDC, const RECT& rcPaint, DuiLib::CControlUI* pStopControl) override;

 protected:
  virtual void DoPaintPie(HDC hDC, const RECT& rcPaint);
  virtual void DoPaintHistogram(HDC hDC, const RECT& rcPaint);

 private:
  int m_view = kViewPie;
  std::vector<Item> m_items;
  CDuiString m_sShadowImage;
  int m_nShadowImageHeight = 0;
  CDuiString m_sPillarImage;
  int m_nPillarImageWidth = 0;
  bool m_bShowHtml = false;
  bool m_bShowText = true;
  int m_iFont = -1;
};
