/*
 * Computes a hue and darkness field by formula and lets the mouse pick from it. Painting and
 * picking share ColorAtFraction, so the colour chosen matches the field at that point to within
 * one painted cell. A press sets m_dragging, moves update the selection while it is set, and the
 * release ends the drag and sends the one notification.
 */
#include "uikit/UIColorPalette.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace DuiLib {

namespace {

// Side of a painted square in pixels: a 200 by 100 field takes 50 * 25 = 1250 fills instead of
// 20000.
constexpr int kCell = 4;

DWORD FromRgb(double r, double g, double b) {
  // Clamps before scaling, then rounds to nearest: 0.5 gives 127.5, stored as 0x80.
  auto byte = [](double v) { return static_cast<DWORD>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return 0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

LPCTSTR CColorPaletteUI::GetClass() const { return L"ColorPaletteUI"; }

void* CColorPaletteUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"ColorPalette") == 0) return this;
  return CControlUI::GetInterface(pstrName);
}

UINT CColorPaletteUI::GetControlFlags() const { return IsEnabled() ? static_cast<UINT>(UIFLAG_SETCURSOR) : 0u; }

void CColorPaletteUI::SetSelectColor(DWORD argb) {
  m_selected = argb | 0xFF000000u;
  Invalidate();
}

DWORD CColorPaletteUI::ColorAtFraction(double x, double y) {
  x = std::clamp(x, 0.0, 1.0);
  y = std::clamp(y, 0.0, 1.0);
  const double hue = x * 6.0;
  // At x = 1 the hue is 6, which has no sector of its own; capped at 5, f becomes 1 and the result
  // is red again, as at x = 0. For x = 0.25, y = 0.5: hue 1.5, sector 1, f 0.5, v 0.5, giving
  // 0xFF408000.
  const int sector = std::min(5, static_cast<int>(hue));
  const double f = hue - sector;
  const double v = 1.0 - y;
  double r = 0;
  double g = 0;
  double b = 0;
  switch (sector) {
    case 0: r = 1; g = f; b = 0; break;
    case 1: r = 1 - f; g = 1; b = 0; break;
    case 2: r = 0; g = 1; b = f; break;
    case 3: r = 0; g = 1 - f; b = 1; break;
    case 4: r = f; g = 0; b = 1; break;
    default: r = 1; g = 0; b = 1 - f; break;
  }
  return FromRgb(r * v, g * v, b * v);
}

DWORD CColorPaletteUI::ColorAt(POINT pt) const {
  // One less than the width, so the last pixel reaches fraction 1; the floor of 1 avoids dividing
  // by zero.
  const double w = std::max<LONG>(1, m_rcItem.right - m_rcItem.left - 1);
  const double h = std::max<LONG>(1, m_rcItem.bottom - m_rcItem.top - 1);
  return ColorAtFraction((pt.x - m_rcItem.left) / w, (pt.y - m_rcItem.top) / h);
}

void CColorPaletteUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CControlUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      if (!IsEnabled()) return;
      m_dragging = true;
      SetSelectColor(ColorAt(event.ptMouse));
      return;
    case UIEVENT_MOUSEMOVE:
      if (m_dragging) SetSelectColor(ColorAt(event.ptMouse));
      return;
    case UIEVENT_BUTTONUP:
      if (!m_dragging) return;
      m_dragging = false;
      SetSelectColor(ColorAt(event.ptMouse));
      if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_COLORCHANGED);
      return;
    case UIEVENT_KILLFOCUS:
      // Losing focus ends the drag without a notification; the colour picked so far stays
      // selected.
      m_dragging = false;
      CControlUI::DoEvent(event);
      return;
    default:
      CControlUI::DoEvent(event);
      return;
  }
}

void CColorPaletteUI::PaintStatusImage(HDC hDC) {
  const LONG w = m_rcItem.right - m_rcItem.left;
  const LONG h = m_rcItem.bottom - m_rcItem.top;
  if (w <= 0 || h <= 0) return;
  for (LONG y = 0; y < h; y += kCell) {
    for (LONG x = 0; x < w; x += kCell) {
      // Cells at the right and bottom edges are cut to the control's rectangle.
      const RECT cell{m_rcItem.left + x, m_rcItem.top + y, std::min(m_rcItem.right, m_rcItem.left + x + kCell),
                      std::min(m_rcItem.bottom, m_rcItem.top + y + kCell)};
      const DWORD colour = ColorAtFraction(static_cast<double>(x) / std::max<LONG>(1, w - 1),
                                           static_cast<double>(y) / std::max<LONG>(1, h - 1));
      CRenderEngine::DrawColor(hDC, cell, IsEnabled() ? colour : (colour & 0x00FFFFFF) | 0x60000000);
    }
  }
  // A swatch of the selected colour in the top-right corner, framed in white.
  const int s = std::min<LONG>(16, std::min(w, h) / 4);
  // A quarter of the shorter side, at most 16: a shorter side of 40 gives 10, while one under 12
  // gives 2 or less and no swatch.
  if (s <= 2) return;
  const RECT mark{m_rcItem.right - s - 4, m_rcItem.top + 4, m_rcItem.right - 4, m_rcItem.top + 4 + s};
  CRenderEngine::DrawColor(hDC, mark, m_selected);
  CRenderEngine::DrawRect(hDC, mark, 1, 0xFFFFFFFF);
}

}  // namespace DuiLib
