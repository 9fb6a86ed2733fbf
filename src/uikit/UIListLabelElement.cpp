/*
 * Holds the text row and the two functions that both row classes share. A row decides nothing
 * about selection itself: a press goes to the owner's SelectItem, which calls back Select on the
 * rows concerned, and painting then picks colours from the owner's TListInfoUI. Keys and the wheel
 * go to the owner as well.
 */
#include "uikit/UIListLabelElement.h"

#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace DuiLib {

DWORD ListRowBkColor(IListOwnerUI* pOwner, DWORD own, bool selected, bool hot) {
  const TListInfoUI* info = pOwner != nullptr ? pOwner->GetListInfo() : nullptr;
  if (info == nullptr) return own;
  // A colour of 0 means not set and falls through. A row both selected and hot takes the selected
  // colour, or the hot one if the selected colour is 0.
  if (selected && info->dwSelectedBkColor != 0) return info->dwSelectedBkColor;
  if (hot && info->dwHotBkColor != 0) return info->dwHotBkColor;
  return own != 0 ? own : info->dwBkColor;
}

// Returns true when the event is used up and the row's base class must not see it. The hot flag
// belongs to the row and is changed through the reference.
bool HandleListRowEvent(CControlUI* pRow, IListItemUI* pItem, IListOwnerUI* pOwner, bool& bHot, TEventUI& event) {
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
      // A disabled row still swallows the press, so nothing is selected and the base class does
      // not act on it either.
      if (!pRow->IsEnabled()) return true;
      if (pOwner != nullptr) pOwner->SelectItem(pItem->GetIndex(), true, true);
      pRow->Invalidate();
      return true;
    case UIEVENT_BUTTONUP:
      if (!pRow->IsEnabled()) return true;
      if (pRow->GetManager() != nullptr) pRow->GetManager()->SendNotify(pRow, DUI_MSGTYPE_ITEMCLICK);
      if (pOwner != nullptr) pOwner->OnItemClick(pItem->GetIndex());
      return true;
    case UIEVENT_DBLCLICK:
      if (pRow->IsEnabled()) pRow->Activate();
      return true;
    case UIEVENT_MOUSEENTER:
      if (pRow->IsEnabled()) {
        bHot = true;
        pRow->Invalidate();
      }
      return true;
    case UIEVENT_MOUSELEAVE:
      // Cleared even on a disabled row, since the row may have been disabled while the pointer was
      // over it.
      bHot = false;
      pRow->Invalidate();
      return true;
    case UIEVENT_KEYDOWN:
    case UIEVENT_SCROLLWHEEL:
      if (pOwner != nullptr) {
        pOwner->DoEvent(event);
        return true;
      }
      // Without an owner the row's base class gets the key or the wheel.
      return false;
    default:
      return false;
  }
}

CListLabelElementUI::CListLabelElementUI() = default;

LPCTSTR CListLabelElementUI::GetClass() const { return L"ListLabelElementUI"; }

void* CListLabelElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName == nullptr) return nullptr;
  if (wcscmp(pstrName, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
  if (wcscmp(pstrName, L"ListLabelElement") == 0 || wcscmp(pstrName, L"ListElement") == 0) return this;
  return CControlUI::GetInterface(pstrName);
}

UINT CListLabelElementUI::GetControlFlags() const { return UIFLAG_WANTRETURN; }

void CListLabelElementUI::SetOwner(CControlUI* pOwner) {
  m_pOwner = pOwner != nullptr ? static_cast<IListOwnerUI*>(pOwner->GetInterface(L"IListOwner")) : nullptr;
}

bool CListLabelElementUI::Select(bool bSelect) {
  if (m_bSelected == bSelect) return true;
  m_bSelected = bSelect;
  Invalidate();
  return true;
}

bool CListLabelElementUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMACTIVATE);
  // Listeners hear of the activation first, then the owner is told, just as after a click.
  if (m_pOwner != nullptr) m_pOwner->OnItemClick(m_iIndex);
  return true;
}

SIZE CListLabelElementUI::EstimateSize(SIZE szAvailable) {
  SIZE sz = CControlUI::EstimateSize(szAvailable);
  // Used when the row has no height of its own. The owner's value is unscaled, so it is scaled
  // here, as is the 24 for a row without an owner.
  if (sz.cy == 0) sz.cy = Scale(m_pOwner != nullptr ? m_pOwner->GetListInfo()->nItemHeight : 24);
  return sz;
}

void CListLabelElementUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    if (m_pOwner != nullptr) {
      m_pOwner->DoEvent(event);
    } else {
      CControlUI::DoEvent(event);
    }
    return;
  }
  if (HandleListRowEvent(this, this, m_pOwner, m_bHot, event)) return;
  CControlUI::DoEvent(event);
}

void CListLabelElementUI::PaintBkColor(HDC hDC) {
  const DWORD colour = ListRowBkColor(m_pOwner, m_dwBackColor, m_bSelected, m_bHot);
  if (colour != 0) CRenderEngine::DrawColor(hDC, m_rcItem, colour);
}

void CListLabelElementUI::PaintText(HDC hDC) {
  if (m_pManager == nullptr) return;
  const CDuiString text = GetText();
  if (text.IsEmpty()) return;
  // A row without an owner draws with the default look of TListInfoUI.
  TListInfoUI fallback;
  const TListInfoUI* info = m_pOwner != nullptr ? m_pOwner->GetListInfo() : &fallback;
  DWORD colour = info->dwTextColor;
  // Disabled outranks selected, and selected outranks hot, so a disabled row keeps its grey even
  // while selected.
  if (!IsEnabled()) {
    colour = info->dwDisabledTextColor;
  } else if (m_bSelected) {
    colour = info->dwSelectedTextColor;
  } else if (m_bHot) {
    colour = info->dwHotTextColor;
  }
  const RECT pad = Scale(info->rcTextPadding);
  RECT rc{m_rcItem.left + pad.left, m_rcItem.top + pad.top, m_rcItem.right - pad.right, m_rcItem.bottom - pad.bottom};
  CRenderEngine::DrawText(hDC, m_pManager, rc, text.GetData(), colour, info->nFont, info->uTextStyle);
}

}  // namespace DuiLib
