// CListUI: a scrolling column of rows (CListLabelElementUI, CListContainerElementUI) with one
// selected row. A press selects a row ("itemselect", wParam the new index, lParam the old one),
// its release raises "itemclick" from the row and a double click "itemactivate". The rows scroll
// under a vertical scroll bar that shows when they do not fit; the wheel and the arrow keys work.
#pragma once

#include <memory>

#include "uikit/UIContainer.h"
#include "uikit/UIListItem.h"
#include "uikit/UIScrollBar.h"

namespace DuiLib {

// The row-look attributes shared by lists and combos ("itemfont", "itemtextcolor", ...); false
// when the name is not one of them.
bool ApplyListInfoAttribute(TListInfoUI& info, LPCTSTR pstrName, LPCTSTR pstrValue);

class CListUI : public CContainerUI, public IListOwnerUI, public IScrollBarOwnerUI {
 public:
  CListUI();
  ~CListUI() override;
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) override;
  bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
  void RemoveAll() override;

  // IListOwnerUI
  TListInfoUI* GetListInfo() override { return &m_ListInfo; }
  int GetCurSel() const override { return m_iCurSel; }
  bool SelectItem(int iIndex, bool bTakeFocus = false, bool bNotify = true) override;
  void OnItemClick(int) override {}
  void DoEvent(TEventUI& event) override;

  // Scrolls so that row iIndex is wholly visible.
  void EnsureVisible(int iIndex);
  SIZE GetScrollPos() const;
  SIZE GetScrollRange() const;
  void SetScrollPos(SIZE szPos);
  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();
  CScrollBarUI* GetVerticalScrollBar() const { return m_pVerticalScrollBar.get(); }
  // A list that only shows rows owned by someone else (a combo's drop list) leaves their
  // owner and index alone.
  void SetOwnsItems(bool bOwns) { m_bOwnsItems = bOwns; }

  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  bool DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) override;
  CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void OnScrollPosChanged(CScrollBarUI* pScrollBar) override;

 private:
  void Reindex();
  void LayoutRows();
  int RowStep() const;

  TListInfoUI m_ListInfo;
  int m_iCurSel = -1;
  bool m_bOwnsItems = true;
  bool m_bScrollBarAllowed = true;
  bool m_bInLayout = false;
  int m_nContentHeight = 0;
  std::unique_ptr<CScrollBarUI> m_pVerticalScrollBar;
};

}  // namespace DuiLib
