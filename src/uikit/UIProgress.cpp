/*
 * Keeps a value within a range and paints its share of the control's rectangle as filled. The
 * setters store a field and ask for a repaint, and moving either bound sends the current value
 * through SetValue again to clamp it anew. Both paint methods take their area from FilledRect, so
 * colour and image cover the same part. Skin attributes arrive as text and end in the same
 * setters.
 */
#include "uikit/UIProgress.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace DuiLib {
namespace {
int ToInt(LPCTSTR v) { return v != nullptr ? static_cast<int>(std::wcstol(v, nullptr, 10)) : 0; }
}  // namespace

CProgressUI::CProgressUI() { m_uTextStyle = DT_SINGLELINE | DT_CENTER | DT_VCENTER; }

LPCTSTR CProgressUI::GetClass() const { return L"ProgressUI"; }

void* CProgressUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"Progress") == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

void CProgressUI::SetHorizontal(bool bHorizontal) {
  m_bHorizontal = bHorizontal;
  Invalidate();
}

void CProgressUI::SetMinValue(int nMin) {
  m_nMin = nMin;
  // Pulls the other bound along so that min never exceeds max, which std::clamp in SetValue
  // requires. From 0..100, a new min of 150 gives 150..150 and the value becomes 150.
  if (m_nMax < m_nMin) m_nMax = m_nMin;
  SetValue(m_nValue);
  // SetValue returns early when the value did not change, but the filled share moves with the
  // range, so the repaint is asked for here too.
  Invalidate();
}

void CProgressUI::SetMaxValue(int nMax) {
  m_nMax = nMax;
  if (m_nMin > m_nMax) m_nMin = m_nMax;
  SetValue(m_nValue);
  Invalidate();
}

void CProgressUI::SetValue(int nValue) {
  const int v = std::clamp(nValue, m_nMin, m_nMax);
  if (v == m_nValue) return;
  m_nValue = v;
  Invalidate();
}

void CProgressUI::SetStretchForeImage(bool bStretch) {
  m_bStretchForeImage = bStretch;
  Invalidate();
}

RECT CProgressUI::FilledRect() const {
  RECT rc = m_rcItem;
  const int span = m_nMax - m_nMin;
  // An empty range counts as nothing filled and avoids a division by zero. A value of 30 in 20..60
  // gives 0.25.
  const double part = span > 0 ? static_cast<double>(m_nValue - m_nMin) / span : 0.0;
  if (m_bHorizontal) {
    // The cast drops the fraction: 0.25 of 50 pixels fills 12.
    rc.right = rc.left + static_cast<LONG>((m_rcItem.right - m_rcItem.left) * part);
  } else {
    rc.top = rc.bottom - static_cast<LONG>((m_rcItem.bottom - m_rcItem.top) * part);
  }
  return rc;
}

void CProgressUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"hor") == 0) {
    SetHorizontal(ParseBool(pstrValue));
  } else if (name.CompareNoCase(L"min") == 0) {
    SetMinValue(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"max") == 0) {
    SetMaxValue(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"value") == 0) {
    SetValue(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"isstretchfore") == 0) {
    SetStretchForeImage(ParseBool(pstrValue));
  } else {
    CLabelUI::SetAttribute(pstrName, pstrValue);
  }
}

void CProgressUI::PaintForeColor(HDC hDC) {
  // 0 stands for no fore colour; DrawColor would paint it as opaque black.
  if (m_dwForeColor == 0) return;
  CRenderEngine::DrawColor(hDC, FilledRect(), m_dwForeColor);
}

void CProgressUI::PaintForeImage(HDC hDC) {
  if (m_sForeImage.IsEmpty() || m_pManager == nullptr) return;
  const RECT filled = FilledRect();
  if (IsRectEmpty(filled)) return;
  // The image covers the filled part: stretched into it, or cut from the whole bar's image.
  if (!m_bStretchForeImage) {
    RECT clip;
    if (!IntersectRect(clip, m_rcPaint, filled)) return;
    cairo_save(hDC);
    cairo_rectangle(hDC, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(hDC);
    // The image is laid over the whole bar and the clip reveals the filled part, so the picture
    // keeps its scale while the value grows.
    CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, clip, m_sForeImage.GetData());
    cairo_restore(hDC);
    return;
  }
  // The filled part is in window pixels, already scaled: it is the image's own box (a dest
  // modifier would be scaled once more at any DPI above 96).
  CRenderEngine::DrawImageString(hDC, m_pManager, filled, m_rcPaint, m_sForeImage.GetData());
}

}  // namespace DuiLib
