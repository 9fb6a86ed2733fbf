#include "uikit/UIScrollBar.h"

#include <algorithm>
#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace DuiLib {
namespace {
constexpr int kMinThumb = 12;
int ToInt(LPCTSTR v) { return v != nullptr ? static_cast<int>(std::wcstol(v, nullptr, 10)) : 0; }
}  // namespace

CScrollBarUI::CScrollBarUI() { m_cxyFixed = SIZE{8, 8}; }

LPCTSTR CScrollBarUI::GetClass() const { return L"ScrollBarUI"; }

void* CScrollBarUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"ScrollBar") == 0) return this;
  return CControlUI::GetInterface(pstrName);
}

void CScrollBarUI::SetHorizontal(bool bHorizontal) {
  m_bHorizontal = bHorizontal;
  Invalidate();
}

void CScrollBarUI::SetScrollRange(int nRange) {
  m_nRange = std::max(0, nRange);
  if (m_nScrollPos > m_nRange) SetScrollPos(m_nRange);
  Invalidate();
}

void CScrollBarUI::SetScrollPos(int nPos) {
  nPos = std::clamp(nPos, 0, m_nRange);
  if (nPos == m_nScrollPos) return;
  m_nScrollPos = nPos;
  Invalidate();
  if (m_pOwner != nullptr) m_pOwner->OnScrollPosChanged(this);
}

int CScrollBarUI::TrackLength() const {
  return m_bHorizontal ? m_rcItem.right - m_rcItem.left : m_rcItem.bottom - m_rcItem.top;
}

int CScrollBarUI::ThumbLength() const {
  const int track = TrackLength();
  if (m_nRange <= 0) return track;
  const long long total = static_cast<long long>(m_nPageSize) + m_nRange;
  const int len = static_cast<int>(static_cast<long long>(track) * m_nPageSize / std::max<long long>(total, 1));
  return std::clamp(len, std::min(kMinThumb, track), track);
}

RECT CScrollBarUI::GetThumbRect() const {
  const int track = TrackLength();
  const int thumb = ThumbLength();
  const int free = track - thumb;
  const int offset = m_nRange > 0 ? static_cast<int>(static_cast<long long>(free) * m_nScrollPos / m_nRange) : 0;
  RECT rc = m_rcItem;
  if (m_bHorizontal) {
    rc.left += offset;
    rc.right = rc.left + thumb;
  } else {
    rc.top += offset;
    rc.bottom = rc.top + thumb;
  }
  return rc;
}

void CScrollBarUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    if (m_pParent != nullptr) m_pParent->DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK: {
      if (!IsEnabled()) return;
      const RECT thumb = GetThumbRect();
      if (PtInRect(thumb, event.ptMouse)) {
        m_bDragging = true;
        m_ptDragStart = event.ptMouse;
        m_nDragStartPos = m_nScrollPos;
        return;
      }
      // A press on the track pages towards it.
      const bool before = m_bHorizontal ? event.ptMouse.x < thumb.left : event.ptMouse.y < thumb.top;
      if (before) {
        PageUp();
      } else {
        PageDown();
      }
      return;
    }
    case UIEVENT_MOUSEMOVE: {
      if (!m_bDragging) return;
      const int free = TrackLength() - ThumbLength();
      if (free <= 0) return;
      const int moved = m_bHorizontal ? event.ptMouse.x - m_ptDragStart.x : event.ptMouse.y - m_ptDragStart.y;
      SetScrollPos(m_nDragStartPos + static_cast<int>(static_cast<long long>(moved) * m_nRange / free));
      return;
    }
    case UIEVENT_BUTTONUP:
      m_bDragging = false;
      return;
    case UIEVENT_SCROLLWHEEL:
      if (LOWORD(event.wParam) == SB_LINEUP) {
        LineUp();
      } else {
        LineDown();
      }
      return;
    default:
      CControlUI::DoEvent(event);
      return;
  }
}

void CScrollBarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"hor") == 0) {
    SetHorizontal(ParseBool(pstrValue));
  } else if (name.CompareNoCase(L"linesize") == 0) {
    SetLineSize(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"range") == 0) {
    SetScrollRange(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"value") == 0) {
    SetScrollPos(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"thumbcolor") == 0) {
    m_dwThumbColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"thumbnormalimage") == 0) {
    m_sThumbImage = pstrValue;
  } else if (name.CompareNoCase(L"showbutton1") == 0 || name.CompareNoCase(L"showbutton2") == 0 ||
             name.CompareNoCase(L"thumbhotimage") == 0 || name.CompareNoCase(L"thumbpushedimage") == 0 ||
             name.CompareNoCase(L"railnormalimage") == 0 || name.CompareNoCase(L"bknormalimage") == 0) {
    // The arrow buttons and the states of the thumb are not drawn by this bar.
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

void CScrollBarUI::PaintBkColor(HDC hDC) {
  if (m_dwBackColor != 0) CRenderEngine::DrawColor(hDC, m_rcItem, m_dwBackColor);
}

void CScrollBarUI::PaintStatusImage(HDC hDC) {
  if (m_nRange <= 0) return;
  const RECT thumb = GetThumbRect();
  if (!m_sThumbImage.IsEmpty() && m_pManager != nullptr) {
    CRenderEngine::DrawImageString(hDC, m_pManager, thumb, m_rcPaint, m_sThumbImage.GetData());
    return;
  }
  CRenderEngine::DrawColor(hDC, thumb, m_dwThumbColor);
}

}  // namespace DuiLib
