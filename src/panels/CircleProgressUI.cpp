#include "panels/CircleProgressUI.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr int kRingWidth = 10;
constexpr DWORD kInnerColour = 0xFFFFFFFF;

void SetColour(cairo_t* cr, DWORD argb) {
  // Skins write opaque colours without alpha (0x444444); those are opaque here too.
  const unsigned alpha = (argb >> 24) != 0 ? (argb >> 24) : 0xFF;
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        alpha / 255.0);
}

// Fills the ellipse inside rc, or only its sector from startDeg sweeping sweepDeg clockwise
// (angles from the positive x axis, growing towards the bottom of the window).
void FillEllipse(cairo_t* cr, const RECT& rc, DWORD argb, double startDeg = 0, double sweepDeg = 360) {
  const double w = rc.right - rc.left;
  const double h = rc.bottom - rc.top;
  if (w <= 0 || h <= 0 || sweepDeg <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, rc.left + w / 2, rc.top + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_new_path(cr);
  if (sweepDeg >= 360) {
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  } else {
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 1, startDeg * M_PI / 180, (startDeg + sweepDeg) * M_PI / 180);
    cairo_close_path(cr);
  }
  cairo_restore(cr);
  cairo_save(cr);
  SetColour(cr, argb);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

DuiLib::CControlUI* CCircleProgressUI::CreateCircleProgressUI() { return new CCircleProgressUI; }

LPCTSTR CCircleProgressUI::GetClass() const { return L"CircleProgress"; }

void* CCircleProgressUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"CircleProgress") == 0) return this;
  return DuiLib::CProgressUI::GetInterface(pstrName);
}

int CCircleProgressUI::GetSweepAngle() const {
  const long long span = static_cast<long long>(m_nMax) - m_nMin;
  if (span <= 0) return 0;
  const long long done = std::clamp<long long>(static_cast<long long>(m_nValue) - m_nMin, 0, span);
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(span) * 360.0);
}

void CCircleProgressUI::PaintBkColor(HDC hDC) {
  if (m_dwBackColor == 0) return;
  FillEllipse(hDC, m_rcItem, m_dwBackColor);
}

void CCircleProgressUI::PaintForeColor(HDC hDC) {
  if (m_dwForeColor != 0) FillEllipse(hDC, m_rcItem, m_dwForeColor, 90, GetSweepAngle());
  const int inset = Scale(kRingWidth);
  const RECT inner{m_rcItem.left + inset, m_rcItem.top + inset, m_rcItem.right - inset, m_rcItem.bottom - inset};
  FillEllipse(hDC, inner, kInnerColour);
}

void CCircleProgressUI::PaintForeImage(HDC) {}
