/*
 * Implements a list row that arranges child controls horizontally. Its list behaviour comes from
 * HandleListRowEvent and ListRowBkColor, shared with the text row; events those do not consume go
 * on to the horizontal layout. The owner supplies colours and default height, and the row works
 * without one.
 */
#include "uikit/UIListContainerElement.h"

#include <cwchar>

#include "uikit/UIListLabelElement.h"
#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace DuiLib {

CListContainerElementUI::CListContainerElementUI() = default;

LPCTSTR CListContainerElementUI::GetClass() const { return L"ListContainerElementUI"; }

void* CListContainerElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName == nullptr) return nullptr;
  // SetOwner and AsListItem cast such void pointers back to the interface type, so the exact base
  // part must be returned.
  if (wcscmp(pstrName, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
  if (wcscmp(pstrName, L"ListContainerElement") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

UINT CListContainerElementUI::GetControlFlags() const { return UIFLAG_WANTRETURN; }

void CListContainerElementUI::SetOwner(CControlUI* pOwner) {
  m_pOwner = pOwner != nullptr ? static_cast<IListOwnerUI*>(pOwner->GetInterface(L"IListOwner")) : nullptr;
}

bool CListContainerElementUI::Select(bool bSelect) {
  if (m_bSelected == bSelect) return true;
  m_bSelected = bSelect;
  Invalidate();
  return true;
}

bool CListContainerElementUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMACTIVATE);
  return true;
}

SIZE CListContainerElementUI::EstimateSize(SIZE szAvailable) {
  SIZE sz = CHorizontalLayoutUI::EstimateSize(szAvailable);
  // Children or a fixed height decide first; a result of zero takes the owner's item height, or 24
  // without an owner, scaled to the window's DPI.
  if (sz.cy == 0) sz.cy = Scale(m_pOwner != nullptr ? m_pOwner->GetListInfo()->nItemHeight : 24);
  return sz;
}

void CListContainerElementUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    // A row closed to the mouse hands mouse events to its list, so the wheel still scrolls over
    // it.
    if (m_pOwner != nullptr) {
      m_pOwner->DoEvent(event);
    } else {
      CHorizontalLayoutUI::DoEvent(event);
    }
    return;
  }
  if (HandleListRowEvent(this, this, m_pOwner, m_bHot, event)) return;
  CHorizontalLayoutUI::DoEvent(event);
}

void CListContainerElementUI::PaintBkColor(HDC hDC) {
  const DWORD colour = ListRowBkColor(m_pOwner, m_dwBackColor, m_bSelected, m_bHot);
  if (colour != 0) CRenderEngine::DrawColor(hDC, m_rcItem, colour);
}

}  // namespace DuiLib
