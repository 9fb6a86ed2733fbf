/*
 * Keeps a column of rows, their selection and a vertical scroll bar in step. Changes to the rows
 * go through the container first and then correct m_iCurSel and renumber the rows, so that the
 * index a row hands to SelectItem is its real position. LayoutRows measures the rows, sets the
 * bar's range and places the rows by the scroll position; scrolling comes back to it through
 * OnScrollPosChanged. The rows take their look from m_ListInfo, which ApplyListInfoAttribute
 * fills. Wheel and key events arrive in DoEvent directly or passed on by a row.
 */
#include "uikit/UIList.h"

#include <algorithm>
#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UIWindowDefs.h"

namespace DuiLib {
namespace {

// An unknown word counts as left. DT_LEFT is zero, so the caller has to clear the other alignment
// bits itself for "left" to take effect.
UINT AlignStyle(LPCTSTR value) {
  const CDuiString v(value);
  if (v.CompareNoCase(L"center") == 0) return DT_CENTER;
  if (v.CompareNoCase(L"right") == 0) return DT_RIGHT;
  return DT_LEFT;
}

}  // namespace

// The bar reports scrolling to this list as its owner. It stays hidden until LayoutRows finds more
// content than room.
CListUI::CListUI() : m_pVerticalScrollBar(std::make_unique<CScrollBarUI>()) {
  m_pVerticalScrollBar->SetOwner(this);
  m_pVerticalScrollBar->SetVisible(false);
}

CListUI::~CListUI() {
  if (!m_bOwnsItems) {
    // Rows shown for another owner are that owner's to delete.
    SetAutoDestroy(false);
  }
  // The bar is a member and not one of the container's items, so the manager has to forget it
  // here, before the unique_ptr frees it; otherwise focus, hover or capture could still point at
  // it.
  if (m_pManager != nullptr) m_pManager->ReapObjects(m_pVerticalScrollBar.get());
}

LPCTSTR CListUI::GetClass() const { return L"ListUI"; }

void* CListUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName == nullptr) return nullptr;
  if (wcscmp(pstrName, L"List") == 0) return this;
  // The cast matters: the IListOwnerUI part of the object has its own address, and rows turn the
  // void pointer straight back into an IListOwnerUI pointer.
  if (wcscmp(pstrName, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
  return CContainerUI::GetInterface(pstrName);
}

UINT CListUI::GetControlFlags() const { return UIFLAG_TABSTOP; }

// A row passes its stored index to SelectItem, so every insertion or removal has to renumber.
// After row 1 of four goes, the former row 2 must call itself 1.
void CListUI::Reindex() {
  if (!m_bOwnsItems) return;
  ReindexListItems(*this, this);
}

bool CListUI::Add(CControlUI* pControl) {
  if (!CContainerUI::Add(pControl)) return false;
  Reindex();
  return true;
}

bool CListUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!CContainerUI::AddAt(pControl, iIndex)) return false;
  // The selection stays on the same row, not on the same number: with row 2 selected, inserting at
  // 1 or at 2 makes it 3, while inserting at 3 leaves it. The second test keeps -1 meaning no
  // selection.
  if (m_iCurSel >= iIndex && m_iCurSel >= 0) ++m_iCurSel;
  Reindex();
  return true;
}

bool CListUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
  const int index = GetItemIndex(pControl);
  if (index < 0) return false;
  return RemoveAt(index, bDoNotDestroy);
}

bool CListUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
  if (!CContainerUI::RemoveAt(iIndex, bDoNotDestroy)) return false;
  // Removing the selected row leaves no selection, and no notification goes out. With row 4
  // selected, removing row 2 makes the selection 3.
  if (iIndex == m_iCurSel) {
    m_iCurSel = -1;
  } else if (iIndex < m_iCurSel) {
    --m_iCurSel;
  }
  Reindex();
  return true;
}

void CListUI::RemoveAll() {
  m_iCurSel = -1;
  CContainerUI::RemoveAll();
  m_pVerticalScrollBar->SetScrollRange(0);
  m_pVerticalScrollBar->SetVisible(false);
  NeedUpdate();
}

// Returns true when the row is, or already was, selected; choosing the current row again sends
// nothing. A disabled row, or an item that is no row, is refused before the old selection is
// touched. An index of -1 clears the selection and returns ahead of the notification.
bool CListUI::SelectItem(int iIndex, bool bTakeFocus, bool bNotify) {
  if (iIndex == m_iCurSel) return true;
  if (iIndex >= GetCount() || iIndex < -1) return false;
  IListItemUI* next = iIndex >= 0 ? AsListItem(GetItemAt(iIndex)) : nullptr;
  if (iIndex >= 0 && (next == nullptr || !GetItemAt(iIndex)->IsEnabled())) return false;
  const int old = m_iCurSel;
  if (old >= 0) {
    if (IListItemUI* prev = AsListItem(GetItemAt(old))) prev->Select(false);
  }
  // Set before the row is marked and listeners are told, so a handler that asks GetCurSel gets the
  // new index. The old one travels in lParam and is -1 when nothing was selected.
  m_iCurSel = iIndex;
  if (next == nullptr) return true;
  next->Select(true);
  EnsureVisible(iIndex);
  if (bTakeFocus) GetItemAt(iIndex)->SetFocus();
  if (bNotify && m_pManager != nullptr) {
    m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, static_cast<WPARAM>(iIndex), old);
  }
  return true;
}

int CListUI::RowStep() const { return Scale(m_ListInfo.nItemHeight); }

void CListUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CContainerUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SCROLLWHEEL:
      // The manager packs the direction into the low word of wParam. One event moves the list by
      // one RowStep.
      if (LOWORD(event.wParam) == SB_LINEUP) {
        LineUp();
      } else {
        LineDown();
      }
      return;
    case UIEVENT_KEYDOWN: {
      const int count = GetCount();
      // With no selection (-1) both arrow keys land on row 0: up gives max(0, -2) and down gives
      // min(count - 1, 0). At either end the target equals the current row, and SelectItem then
      // does nothing.
      int target = m_iCurSel;
      switch (event.chKey) {
        case VK_UP:
          target = std::max(0, m_iCurSel - 1);
          break;
        case VK_DOWN:
          target = std::min(count - 1, m_iCurSel + 1);
          break;
        case VK_HOME:
          target = 0;
          break;
        case VK_END:
          target = count - 1;
          break;
        case VK_RETURN:
          if (m_iCurSel >= 0) GetItemAt(m_iCurSel)->Activate();
          return;
        default:
          CContainerUI::DoEvent(event);
          return;
      }
      // In an empty list the Down and End targets would be -1 and the Up and Home targets 0, none
      // of them a row.
      if (count > 0) SelectItem(target, true, true);
      return;
    }
    default:
      CContainerUI::DoEvent(event);
      return;
  }
}

void CListUI::EnsureVisible(int iIndex) {
  CControlUI* item = GetItemAt(iIndex);
  if (item == nullptr) return;
  // A row that was just added has no rectangle yet, and a pending layout makes the stored ones
  // stale, so the rows are placed before their positions are compared.
  if (IsUpdateNeeded() || IsRectEmpty(item->GetPos())) LayoutRows();
  const RECT inner = GetInnerRect();
  const RECT& pos = item->GetPos();
  // Row rectangles already include the current scroll, so only the overhang is added. With a view
  // from 0 to 100, a row at 120 to 144 and position 0, the new position is 44 and the row ends at
  // 100. For a row that sticks out on both sides the top edge wins.
  const int pos0 = m_pVerticalScrollBar->GetScrollPos();
  if (pos.top < inner.top) {
    m_pVerticalScrollBar->SetScrollPos(pos0 - (inner.top - pos.top));
  } else if (pos.bottom > inner.bottom) {
    m_pVerticalScrollBar->SetScrollPos(pos0 + (pos.bottom - inner.bottom));
  }
}

SIZE CListUI::GetScrollPos() const { return SIZE{0, m_pVerticalScrollBar->GetScrollPos()}; }

SIZE CListUI::GetScrollRange() const { return SIZE{0, m_pVerticalScrollBar->GetScrollRange()}; }

void CListUI::SetScrollPos(SIZE szPos) { m_pVerticalScrollBar->SetScrollPos(szPos.cy); }

void CListUI::LineUp() { SetScrollPos(SIZE{0, GetScrollPos().cy - RowStep()}); }

void CListUI::LineDown() { SetScrollPos(SIZE{0, GetScrollPos().cy + RowStep()}); }

void CListUI::PageUp() { m_pVerticalScrollBar->PageUp(); }

void CListUI::PageDown() { m_pVerticalScrollBar->PageDown(); }

void CListUI::OnScrollPosChanged(CScrollBarUI*) {
  // LayoutRows itself changes the bar's range and may thereby move its position; without this test
  // such a callback would start a second layout inside the first.
  if (m_bInLayout) return;
  LayoutRows();
  Invalidate();
}

void CListUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  CContainerUI::SetManager(pManager, pParent, bInit);
  // The container passes the manager on to its items, and the bar is not among them.
  m_pVerticalScrollBar->SetManager(pManager, this, bInit);
}

void CListUI::SetPos(RECT rc, bool bNeedInvalidate) {
  // Calls the plain control's version, not the container's, because LayoutRows places the children
  // here.
  CControlUI::SetPos(rc, bNeedInvalidate);
  LayoutRows();
}

void CListUI::LayoutRows() {
  m_bInLayout = true;
  const RECT inner = GetInnerRect();
  const int viewport = std::max<int>(0, inner.bottom - inner.top);
  const int barWidth = m_pVerticalScrollBar->GetFixedWidth();
  // Adds up the heights of the visible, non-floating rows, their padding and the gaps between
  // them: three rows of 24 with a child padding of 2 give 76.
  auto measure = [&](int width) {
    int total = 0;
    int shown = 0;
    for (int i = 0; i < GetCount(); ++i) {
      CControlUI* item = GetItemAt(i);
      if (!item->IsVisible() || item->IsFloat()) continue;
      const RECT pad = item->GetPadding();
      total += item->EstimateSize(SIZE{width, viewport}).cy + pad.top + pad.bottom;
      ++shown;
    }
    if (shown > 1) total += (shown - 1) * GetChildPadding();
    return total;
  };
  int width = inner.right - inner.left;
  m_nContentHeight = measure(width);
  const bool needBar = m_bScrollBarAllowed && m_nContentHeight > viewport;
  // The bar takes width from the rows, and narrower rows may need another height, so they are
  // measured again before the range is set.
  if (needBar) {
    width -= barWidth;
    m_nContentHeight = measure(width);
  }
  m_pVerticalScrollBar->SetVisible(needBar);
  m_pVerticalScrollBar->SetPageSize(viewport);
  m_pVerticalScrollBar->SetLineSize(RowStep());
  // The range is the hidden part: ten rows of 24 in a view of 100 give 240 - 100 = 140. At
  // position 140 the first row starts 140 above the view and the last one ends at its bottom edge.
  m_pVerticalScrollBar->SetScrollRange(needBar ? m_nContentHeight - viewport : 0);
  if (needBar) {
    m_pVerticalScrollBar->SetPos(RECT{inner.right - barWidth, inner.top, inner.right, inner.bottom}, false);
  }
  int y = inner.top - m_pVerticalScrollBar->GetScrollPos();
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* item = GetItemAt(i);
    if (!item->IsVisible()) continue;
    if (item->IsFloat()) {
      // Floating children are placed on their own; they neither scroll nor take up room in the
      // column.
      SetFloatPos(i);
      continue;
    }
    const RECT pad = item->GetPadding();
    const int h = item->EstimateSize(SIZE{width, viewport}).cy;
    y += pad.top;
    item->SetPos(RECT{inner.left + pad.left, y, inner.left + width - pad.right, y + h}, false);
    y += h + pad.bottom + GetChildPadding();
  }
  m_bInLayout = false;
}

bool CListUI::DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) {
  if (!CContainerUI::DoPaint(hDC, rcPaint, pStopControl)) return false;
  // Painted after the rows, so the bar lies on top. A false result from either part is passed up
  // to end the painting.
  if (m_pVerticalScrollBar->IsVisible()) {
    RECT rcTemp;
    if (IntersectRect(rcTemp, rcPaint, m_pVerticalScrollBar->GetPos())) {
      return m_pVerticalScrollBar->DoPaint(hDC, rcPaint, pStopControl);
    }
  }
  return true;
}

CControlUI* CListUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) {
  if ((uFlags & UIFIND_HITTEST) != 0 && m_pVerticalScrollBar->IsVisible() && IsVisible() && IsEnabled()) {
    // The data pointer is read as a point only under the hit-test flag; other searches pass data
    // of other types.
    const POINT pt = *static_cast<POINT*>(pData);
    if (PtInRect(m_pVerticalScrollBar->GetPos(), pt)) {
      if (CControlUI* found = m_pVerticalScrollBar->FindControl(Proc, pData, uFlags)) return found;
    }
  }
  if ((uFlags & UIFIND_HITTEST) != 0) {
    // Rows scrolled out of the list are not under the pointer even where they overlap it.
    const POINT pt = *static_cast<POINT*>(pData);
    if (!PtInRect(GetInnerRect(), pt) && PtInRect(m_rcItem, pt)) return CControlUI::FindControl(Proc, pData, uFlags);
  }
  return CContainerUI::FindControl(Proc, pData, uFlags);
}

bool ApplyListInfoAttribute(TListInfoUI& info, LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"itemfont") == 0) {
    info.nFont = static_cast<int>(std::wcstol(pstrValue, nullptr, 10));
  } else if (name.CompareNoCase(L"itemtextcolor") == 0) {
    info.dwTextColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"itembkcolor") == 0) {
    info.dwBkColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"itemselectedtextcolor") == 0) {
    info.dwSelectedTextColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"itemselectedbkcolor") == 0) {
    info.dwSelectedBkColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"itemhottextcolor") == 0) {
    info.dwHotTextColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"itemhotbkcolor") == 0) {
    info.dwHotBkColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"itemdisabledtextcolor") == 0) {
    info.dwDisabledTextColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"itemtextpadding") == 0) {
    info.rcTextPadding = ParseRect(pstrValue);
  } else if (name.CompareNoCase(L"itemalign") == 0) {
    // Clearing both bits first lets a later value replace an earlier one: after "center", the
    // value "right" leaves DT_RIGHT alone and "left" leaves neither. The vertical and single-line
    // bits stay.
    info.uTextStyle = (info.uTextStyle & ~(DT_CENTER | DT_RIGHT)) | AlignStyle(pstrValue);
  } else if (name.CompareNoCase(L"itemhotimage") == 0) {
    info.sHotImage = pstrValue;
  } else if (name.CompareNoCase(L"itemheight") == 0) {
    // Zero, a negative number or text without digits becomes 1, so a row's default height and the
    // scroll step start from at least one unit.
    info.nItemHeight = std::max(1, static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else {
    return false;
  }
  return true;
}

void CListUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Row-look names are tried first, then the list's own, and the rest go to the container.
  if (ApplyListInfoAttribute(m_ListInfo, pstrName, pstrValue)) return;
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"vscrollbar") == 0) {
    m_bScrollBarAllowed = ParseBool(pstrValue);
  } else if (name.CompareNoCase(L"vscrollbarstyle") == 0) {
    m_pVerticalScrollBar->ApplyAttributeList(pstrValue);
  } else if (name.CompareNoCase(L"header") == 0 || name.CompareNoCase(L"itemshowhtml") == 0 ||
             name.CompareNoCase(L"hscrollbar") == 0) {
    // This list has no header and no horizontal scrolling.
  } else {
    CContainerUI::SetAttribute(pstrName, pstrValue);
  }
}

}  // namespace DuiLib
