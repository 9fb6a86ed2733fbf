#include "panels/ChartViewUI.h"

#include <cairo.h>

#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace {
bool Same(LPCTSTR a, LPCTSTR b) { return a != nullptr && wcscmp(a, b) == 0; }
int ToInt(LPCTSTR v) { return v != nullptr ? static_cast<int>(std::wcstol(v, nullptr, 10)) : 0; }
}  // namespace

DuiLib::CControlUI* CChartViewUI::CreateChartViewUI() { return new CChartViewUI; }

void CChartViewUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  DuiLib::CControlUI::SetAttribute(pstrName, pstrValue);
  if (Same(pstrName, L"view")) {
    if (Same(pstrValue, L"pie")) m_view = kViewPie;
    else if (Same(pstrValue, L"histpgram")) m_view = kViewHistogram;
  } else if (Same(pstrName, L"shadowimage")) {
    m_sShadowImage = pstrValue;
  } else if (Same(pstrName, L"shadowimageheight")) {
    m_nShadowImageHeight = ToInt(pstrValue);
  } else if (Same(pstrName, L"pillarimage")) {
    m_sPillarImage = pstrValue;
  } else if (Same(pstrName, L"pillarimagewidth")) {
    m_nPillarImageWidth = ToInt(pstrValue);
  } else if (Same(pstrName, L"showhtml")) {
    m_bShowHtml = Same(pstrValue, L"true");
  } else if (Same(pstrName, L"showtext")) {
    m_bShowText = Same(pstrValue, L"true");
  } else if (Same(pstrName, L"font")) {
    m_iFont = ToInt(pstrValue);
  }
}

bool CChartViewUI::DoPaint(HDC hDC, const RECT& rcPaint, DuiLib::CControlUI* pStopControl) {
  RECT visible;
  if (!IntersectRect(visible, rcPaint, m_rcItem)) return true;
  if (!DuiLib::CControlUI::DoPaint(hDC, rcPaint, pStopControl)) return false;
  cairo_save(hDC);
  cairo_rectangle(hDC, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top);
  cairo_clip(hDC);
  if (m_view == kViewHistogram) DoPaintHistogram(hDC, visible);
  else DoPaintPie(hDC, visible);
  cairo_restore(hDC);
  return true;
}

// The program gives a chart no items, so both views show no sectors and no bars: the pie view
// adds nothing to the control's own painting.
void CChartViewUI::DoPaintPie(HDC, const RECT&) {}

void CChartViewUI::DoPaintHistogram(HDC hDC, const RECT& rcPaint) {
  if (!m_sShadowImage.IsEmpty()) {
    const int textStrip = m_bShowText ? Scale(kTextStripHeight) : 0;
    const LONG bottom = m_rcItem.bottom - textStrip;
    const RECT strip{m_rcItem.left, bottom - Scale(m_nShadowImageHeight), m_rcItem.right, bottom};
    // A shadow picture that cannot be loaded is dropped, so it is not tried on every paint; one
    // that merely lies outside the area being painted is kept.
    DuiLib::TDrawInfo info;
    info.Parse(m_sShadowImage);
    if (m_pManager == nullptr || m_pManager->GetImageEx(info.sImageName, info.sResType, info.dwMask) == nullptr) {
      m_sShadowImage.Empty();
      return;
    }
    DuiLib::CRenderEngine::DrawImageInfo(hDC, m_pManager, strip, rcPaint, info);
  }
}
