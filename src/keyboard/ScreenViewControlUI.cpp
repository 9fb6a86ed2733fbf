#include "keyboard/ScreenViewControlUI.h"

#include "uikit/UIRender.h"

namespace DuiLib {

namespace {

const wchar_t* const kIgnoredAttributes[] = {L"readonly",      L"numberonly",     L"password",       L"passwordchar",
                                             L"maxchar",       L"normalimage",    L"hotimage",       L"focusedimage",
                                             L"disabledimage", L"nativetextcolor", L"nativebkcolor", L"min",
                                             L"max"};

ScreenRgb FromRgb(DWORD colour) {
  return {static_cast<std::uint8_t>((colour >> 16) & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
          static_cast<std::uint8_t>(colour & 0xFF)};
}

}  // namespace

UINT CScreenViewControlUI::GetControlFlags() const { return IsEnabled() ? (UIFLAG_TABSTOP | UIFLAG_SETCURSOR) : 0; }

void CScreenViewControlUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    if (GetParent() != nullptr) GetParent()->DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      if (IsEnabled()) return;
      break;
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
      Invalidate();
      break;
    case UIEVENT_CONTEXTMENU:
      return;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
      if (IsEnabled()) {
        m_hot = event.Type == UIEVENT_MOUSEENTER;
        Invalidate();
      }
      break;
    default:
      break;
  }
  COptionUI::DoEvent(event);
}

void CScreenViewControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  for (const wchar_t* ignored : kIgnoredAttributes) {
    if (name == ignored) return;
  }
  COptionUI::SetAttribute(pstrName, pstrValue);
}

bool CScreenViewControlUI::DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) {
  (void)rcPaint;
  (void)pStopControl;
  const RECT rc = GetPos();
  const double scale = static_cast<double>(rc.right - rc.left) / 162.0;
  CRenderEngine::DrawColor(hDC, rc, 0xFF000000);
  for (int y = 0; y < ScreenFrame::kHeight; ++y) {
    for (int x = 0; x < ScreenFrame::kWidth; ++x) {
      const ScreenPixel& p = m_frame.pixels[static_cast<std::size_t>(y * ScreenFrame::kWidth + x)];
      if (p.r == 0 && p.g == 0 && p.b == 0) continue;
      const int px = rc.left + static_cast<int>((x + 1) * scale);
      const int py = rc.top + static_cast<int>((y + 1) * scale);
      const DWORD colour = 0xFF000000u | (static_cast<DWORD>(p.r) << 16) | (static_cast<DWORD>(p.g) << 8) | p.b;
      CRenderEngine::DrawColor(hDC, RECT{px, py, px + 1, py + 1}, colour);
    }
  }
  PaintBorder(hDC);
  return true;
}

void CScreenViewControlUI::PaintBorder(HDC hDC) {
  const DWORD colour = (IsSelected() || m_hot) ? 0xFFFFFFFF : 0xFF000000;
  CRenderEngine::DrawRect(hDC, GetPos(), 1, colour);
}

void CScreenViewControlUI::SetForeColor(DWORD colour) { m_frame.pen = FromRgb(colour); }

void CScreenViewControlUI::SetBackColor(DWORD colour) { m_frame.background = FromRgb(colour); }

void CScreenViewControlUI::SetPixelState(bool on, LPARAM position) {
  const int x = static_cast<int>(position & 0xFF);
  const int y = static_cast<int>((static_cast<std::uintptr_t>(position) >> 16) & 0xFFFF);
  if (x >= ScreenFrame::kWidth || y >= ScreenFrame::kHeight) return;
  ScreenPixel& p = m_frame.pixels[static_cast<std::size_t>(y * ScreenFrame::kWidth + x)];
  const ScreenRgb c = on ? m_frame.pen : m_frame.background;
  p = ScreenPixel{c.r, c.g, c.b, on ? 1 : 0};
  Invalidate();
}

}  // namespace DuiLib
