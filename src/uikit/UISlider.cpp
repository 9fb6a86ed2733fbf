#include "uikit/UISlider.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace DuiLib {
namespace {
int ToInt(LPCTSTR v) { return v != nullptr ? static_cast<int>(std::wcstol(v, nullptr, 10)) : 0; }
}  // namespace

CSliderUI::CSliderUI() { m_uTextStyle = DT_SINGLELINE | DT_CENTER; }

LPCTSTR CSliderUI::GetClass() const { return L"SliderUI"; }

void* CSliderUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"Slider") == 0) return this;
  return CProgressUI::GetInterface(pstrName);
}

UINT CSliderUI::GetControlFlags() const { return IsEnabled() ? UINT{UIFLAG_SETCURSOR} : UINT{0}; }

void CSliderUI::SetThumbImage(LPCTSTR pStrImage) {
  m_sThumbImage = pStrImage;
  Invalidate();
}

void CSliderUI::SetThumbHotImage(LPCTSTR pStrImage) {
  m_sThumbHotImage = pStrImage;
  Invalidate();
}

void CSliderUI::SetThumbPushedImage(LPCTSTR pStrImage) {
  m_sThumbPushedImage = pStrImage;
  Invalidate();
}

RECT CSliderUI::GetThumbRect() const {
  const int tw = Scale(m_szThumb.cx);
  const int th = Scale(m_szThumb.cy);
  const int span = m_nMax - m_nMin;
  const double part = span > 0 ? static_cast<double>(m_nValue - m_nMin) / span : 0.0;
  if (m_bHorizontal) {
    const int left = m_rcItem.left + static_cast<int>((m_rcItem.right - m_rcItem.left - tw) * part);
    const int top = (m_rcItem.top + m_rcItem.bottom - th) / 2;
    return RECT{left, top, left + tw, top + th};
  }
  const int top = m_rcItem.bottom - th - static_cast<int>((m_rcItem.bottom - m_rcItem.top - th) * part);
  const int left = (m_rcItem.left + m_rcItem.right - tw) / 2;
  return RECT{left, top, left + tw, top + th};
}

int CSliderUI::ValueAt(POINT pt) const {
  const int span = m_nMax - m_nMin;
  double part = 0;
  if (m_bHorizontal) {
    const int tw = Scale(m_szThumb.cx);
    const int track = m_rcItem.right - m_rcItem.left - tw;
    part = track > 0 ? static_cast<double>(pt.x - m_rcItem.left - tw / 2) / track : 0.0;
  } else {
    const int th = Scale(m_szThumb.cy);
    const int track = m_rcItem.bottom - m_rcItem.top - th;
    part = track > 0 ? static_cast<double>(m_rcItem.bottom - pt.y - th / 2) / track : 0.0;
  }
  part = std::clamp(part, 0.0, 1.0);
  return m_nMin + static_cast<int>(part * span + 0.5);
}

void CSliderUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CProgressUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK: {
      if (!IsEnabled()) return;
      m_bDragging = true;
      const int v = ValueAt(event.ptMouse);
      if (v != m_nValue) {
        SetValue(v);
        if (m_bSendMove && m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_MOVEVALUECHANGED);
      }
      return;
    }
    case UIEVENT_MOUSEMOVE: {
      if (!m_bDragging) {
        const bool hot = PtInRect(GetThumbRect(), event.ptMouse);
        if (hot != m_bThumbHot) {
          m_bThumbHot = hot;
          Invalidate();
        }
        return;
      }
      const int v = ValueAt(event.ptMouse);
      if (v == m_nValue) return;
      SetValue(v);
      if (m_bSendMove && m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_MOVEVALUECHANGED);
      return;
    }
    case UIEVENT_BUTTONUP:
      if (!m_bDragging) return;
      m_bDragging = false;
      SetValue(ValueAt(event.ptMouse));
      Invalidate();
      if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED);
      return;
    case UIEVENT_KILLFOCUS:
      // A drag that loses the window ends where it is.
      if (m_bDragging) {
        m_bDragging = false;
        if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED);
      }
      CProgressUI::DoEvent(event);
      return;
    case UIEVENT_SCROLLWHEEL: {
      if (!IsEnabled()) return;
      const int before = m_nValue;
      SetValue(LOWORD(event.wParam) == SB_LINEUP ? m_nValue + m_nStep : m_nValue - m_nStep);
      if (m_nValue != before && m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED);
      return;
    }
    case UIEVENT_MOUSELEAVE:
      if (m_bThumbHot) {
        m_bThumbHot = false;
        Invalidate();
      }
      return;
    default:
      CProgressUI::DoEvent(event);
      return;
  }
}

void CSliderUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"thumbimage") == 0) {
    SetThumbImage(pstrValue);
  } else if (name.CompareNoCase(L"thumbhotimage") == 0) {
    SetThumbHotImage(pstrValue);
  } else if (name.CompareNoCase(L"thumbpushedimage") == 0) {
    SetThumbPushedImage(pstrValue);
  } else if (name.CompareNoCase(L"thumbsize") == 0) {
    SetThumbSize(ParseSize(pstrValue));
  } else if (name.CompareNoCase(L"step") == 0) {
    SetChangeStep(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"sendmove") == 0) {
    SetCanSendMove(ParseBool(pstrValue));
  } else {
    CProgressUI::SetAttribute(pstrName, pstrValue);
  }
}

void CSliderUI::PaintForeImage(HDC hDC) {
  CProgressUI::PaintForeImage(hDC);
  if (m_pManager == nullptr) return;
  const RECT thumb = GetThumbRect();
  const CDuiString* image = &m_sThumbImage;
  if (m_bDragging && !m_sThumbPushedImage.IsEmpty()) {
    image = &m_sThumbPushedImage;
  } else if (m_bThumbHot && !m_sThumbHotImage.IsEmpty()) {
    image = &m_sThumbHotImage;
  }
  if (image->IsEmpty()) return;
  // The thumb's rectangle is in window pixels, already scaled: it is the image's own box. A
  // dest modifier would be read in skin pixels and scaled again, moving the thumb right of its
  // value at any DPI above 96.
  CRenderEngine::DrawImageString(hDC, m_pManager, thumb, m_rcPaint, image->GetData());
}

}  // namespace DuiLib
