/*
 * Shows the selected row in a box and, on a click or Enter, opens a CComboWnd that borrows the
 * rows to list them. The rows stay children of the combo, yet SetPos, DoPaint and FindControl
 * bypass the container versions, so the box itself neither places, draws nor finds them. Two
 * fields tie the code together: m_iCurSel, which has to follow insertions and removals, and
 * m_pWindow, which is non-null while the list is open. Removing rows and destroying the combo
 * close the list first, because the popup would otherwise still hold pointers to them.
 */
#include "uikit/UICombo.h"

#include <cwchar>

#include "uikit/UIComboWnd.h"
#include "uikit/UIList.h"
#include "uikit/UIManager.h"
#include "uikit/UIRender.h"
#include "uikit/UIWindowDefs.h"

namespace DuiLib {

CComboUI::CComboUI() { m_ListInfo.rcTextPadding = RECT{4, 0, 4, 0}; }

// The popup must go while the combo is intact: its WM_DESTROY handler walks the rows through its
// owner pointer. The base destructor deletes the rows only afterwards.
CComboUI::~CComboUI() { CloseDropList(); }

LPCTSTR CComboUI::GetClass() const { return L"ComboUI"; }

void* CComboUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName == nullptr) return nullptr;
  if (wcscmp(pstrName, L"Combo") == 0) return this;
  if (wcscmp(pstrName, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
  return CContainerUI::GetInterface(pstrName);
}

UINT CComboUI::GetControlFlags() const { return IsEnabled() ? UINT{UIFLAG_TABSTOP} : UINT{0}; }

void CComboUI::Reindex() {
  ReindexListItems(*this, this);
}

bool CComboUI::Add(CControlUI* pControl) {
  if (!CContainerUI::Add(pControl)) return false;
  Reindex();
  return true;
}

bool CComboUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!CContainerUI::AddAt(pControl, iIndex)) return false;
  // With row 2 selected, inserting at 0, 1 or 2 moves the selection to 3, while inserting at 3
  // leaves it alone. Without a selection the index stays -1.
  if (m_iCurSel >= iIndex && m_iCurSel >= 0) ++m_iCurSel;
  Reindex();
  return true;
}

bool CComboUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
  const int index = GetItemIndex(pControl);
  return index >= 0 && RemoveAt(index, bDoNotDestroy);
}

bool CComboUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
  // An open list holds the same row pointers, so it hands them back before one is erased. It
  // closes even if iIndex then proves invalid.
  CloseDropList();
  if (!CContainerUI::RemoveAt(iIndex, bDoNotDestroy)) return false;
  // Removing the selected row clears the selection without a notification. Removing an earlier one
  // shifts it: selection 3 becomes 2 when row 1 goes.
  if (iIndex == m_iCurSel) {
    m_iCurSel = -1;
  } else if (iIndex < m_iCurSel) {
    --m_iCurSel;
  }
  Reindex();
  Invalidate();
  return true;
}

void CComboUI::RemoveAll() {
  CloseDropList();
  // Cleared before the base call, which removes the rows one by one through the virtual RemoveAt;
  // with -1 neither index adjustment there applies.
  m_iCurSel = -1;
  CContainerUI::RemoveAll();
  Invalidate();
}

CDuiString CComboUI::GetText() const {
  if (m_iCurSel < 0 || m_iCurSel >= GetCount()) return CDuiString();
  return GetItemAt(m_iCurSel)->GetText();
}

bool CComboUI::SelectItem(int iIndex, bool bTakeFocus, bool bNotify) { return SelectItem1(iIndex, bTakeFocus, bNotify); }

bool CComboUI::SelectItem1(int iIndex, bool bTakeFocus, bool bNotify) {
  // Selecting the current row again succeeds but sends no notification, so a handler that sets the
  // same index does not loop.
  if (iIndex == m_iCurSel) return true;
  // -1 is accepted and clears the selection. Both checks come before the old row is deselected, so
  // a refused call changes nothing.
  if (iIndex < -1 || iIndex >= GetCount()) return false;
  IListItemUI* next = iIndex >= 0 ? AsListItem(GetItemAt(iIndex)) : nullptr;
  if (iIndex >= 0 && next == nullptr) return false;
  const int old = m_iCurSel;
  if (old >= 0) {
    if (IListItemUI* prev = AsListItem(GetItemAt(old))) prev->Select(false);
  }
  m_iCurSel = iIndex;
  if (next != nullptr) next->Select(true);
  if (m_pWindow != nullptr && m_pWindow->GetList() != nullptr && iIndex >= 0) m_pWindow->GetList()->EnsureVisible(iIndex);
  if (bTakeFocus && m_pWindow == nullptr) SetFocus();
  Invalidate();
  if (bNotify && m_pManager != nullptr) {
    m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, static_cast<WPARAM>(iIndex), old);
  }
  return true;
}

void CComboUI::OnItemClick(int) {
  // A row picked in the drop list closes it.
  if (m_pWindow != nullptr) m_pWindow->Close(0);
}

bool CComboUI::Activate() {
  if (!CControlUI::Activate()) return false;
  // Opening an open list is a success, so a second click or Enter does not create another popup.
  if (m_pWindow != nullptr) return true;
  if (GetCount() == 0) return false;
  m_pWindow = new CComboWnd(this);
  if (!m_pWindow->Open()) {
    delete m_pWindow;
    m_pWindow = nullptr;
    return false;
  }
  // m_pWindow is tested again because the popup's OnFinalMessage resets it if the window has
  // already gone by now.
  if (m_iCurSel >= 0 && m_pWindow != nullptr && m_pWindow->GetList() != nullptr) {
    m_pWindow->GetList()->EnsureVisible(m_iCurSel);
  }
  if (m_pManager != nullptr) m_pManager->SendNotify(this, L"dropdown");
  Invalidate();
  return true;
}

void CComboUI::CloseDropList() {
  if (m_pWindow == nullptr) return;
  CComboWnd* window = m_pWindow;
  // Cleared before the destruction so that a nested call returns at once and OnFinalMessage leaves
  // the field alone. The window object deletes itself there, so it is not deleted here.
  m_pWindow = nullptr;
  window->DestroyWindow();
}

void CComboUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CContainerUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
      if (IsEnabled()) Activate();
      return;
    case UIEVENT_BUTTONUP:
      return;
    case UIEVENT_KEYDOWN:
      if (!IsEnabled()) return;
      if (event.chKey == VK_UP && m_iCurSel > 0) {
        SelectItem1(m_iCurSel - 1, false, true);
        return;
      }
      // From no selection, -1 + 1 gives 0, so Down picks the first row. At either end of the list
      // the key falls through to the base handler.
      if (event.chKey == VK_DOWN && m_iCurSel + 1 < GetCount()) {
        SelectItem1(m_iCurSel + 1, false, true);
        return;
      }
      if (event.chKey == VK_RETURN) {
        Activate();
        return;
      }
      break;
    case UIEVENT_SCROLLWHEEL:
      // The wheel over a closed combo scrolls what holds it, as users expect of panels.
      break;
    case UIEVENT_MOUSEENTER:
      m_bHot = true;
      Invalidate();
      return;
    case UIEVENT_MOUSELEAVE:
      m_bHot = false;
      Invalidate();
      return;
    default:
      break;
  }
  CContainerUI::DoEvent(event);
}

void CComboUI::SetPos(RECT rc, bool bNeedInvalidate) {
  // The rows are not laid out in the box: they show in the drop list only.
  CControlUI::SetPos(rc, bNeedInvalidate);
}

bool CComboUI::DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) {
  return CControlUI::DoPaint(hDC, rcPaint, pStopControl);
}

// Searches reach the combo but not its rows, so a hit test inside the box cannot return a row.
CControlUI* CComboUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) {
  return CControlUI::FindControl(Proc, pData, uFlags);
}

void CComboUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Row attributes are offered to the list info first; a name it accepts never reaches the
  // comparisons below.
  if (ApplyListInfoAttribute(m_ListInfo, pstrName, pstrValue)) return;
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"dropboxsize") == 0) {
    m_szDropBox = ParseSize(pstrValue);
  } else if (name.CompareNoCase(L"dropbox") == 0) {
    m_sDropBoxAttributes = pstrValue;
  } else if (name.CompareNoCase(L"textpadding") == 0) {
    m_rcTextPadding = ParseRect(pstrValue);
  } else if (name.CompareNoCase(L"normalimage") == 0) {
    m_sNormalImage = pstrValue;
  } else if (name.CompareNoCase(L"hotimage") == 0) {
    m_sHotImage = pstrValue;
  } else if (name.CompareNoCase(L"pushedimage") == 0) {
    m_sPushedImage = pstrValue;
  } else if (name.CompareNoCase(L"disabledimage") == 0) {
    m_sDisabledImage = pstrValue;
  } else {
    CContainerUI::SetAttribute(pstrName, pstrValue);
  }
}

void CComboUI::PaintStatusImage(HDC hDC) {
  if (m_pManager == nullptr) return;
  const CDuiString* image = &m_sNormalImage;
  // Order of preference is disabled, open, hot, normal. A state whose image is empty is passed
  // over, so a disabled combo without a disabled image can still show the hot one.
  if (!IsEnabled() && !m_sDisabledImage.IsEmpty()) {
    image = &m_sDisabledImage;
  } else if (m_pWindow != nullptr && !m_sPushedImage.IsEmpty()) {
    image = &m_sPushedImage;
  } else if (m_bHot && !m_sHotImage.IsEmpty()) {
    image = &m_sHotImage;
  }
  if (!image->IsEmpty()) CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, m_rcPaint, image->GetData());
}

void CComboUI::PaintText(HDC hDC) {
  if (m_pManager == nullptr || m_iCurSel < 0) return;
  const CDuiString text = GetText();
  if (text.IsEmpty()) return;
  const RECT pad = Scale(m_rcTextPadding);
  // At a scale of 1, a box from x 10 to 110 with padding 4 gives text from 14 to 106.
  RECT rc{m_rcItem.left + pad.left, m_rcItem.top + pad.top, m_rcItem.right - pad.right, m_rcItem.bottom - pad.bottom};
  const DWORD colour = IsEnabled() ? m_ListInfo.dwTextColor : m_ListInfo.dwDisabledTextColor;
  CRenderEngine::DrawText(hDC, m_pManager, rc, text.GetData(), colour, m_ListInfo.nFont,
                          DT_SINGLELINE | DT_VCENTER | (m_ListInfo.uTextStyle & (DT_CENTER | DT_RIGHT)));
}

}  // namespace DuiLib
