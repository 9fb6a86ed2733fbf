// CListLabelElementUI: a list row that shows one text, in the owner's colours.
#pragma once

#include "uikit/UIControl.h"
#include "uikit/UIListItem.h"

namespace DuiLib {

class CListLabelElementUI : public CControlUI, public IListItemUI {
 public:
  CListLabelElementUI();
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  int GetIndex() const override { return m_iIndex; }
  void SetIndex(int iIndex) override { m_iIndex = iIndex; }
  IListOwnerUI* GetOwner() override { return m_pOwner; }
  void SetOwner(CControlUI* pOwner) override;
  bool IsSelected() const override { return m_bSelected; }
  bool Select(bool bSelect = true) override;
  bool Activate() override;

  SIZE EstimateSize(SIZE szAvailable) override;
  void DoEvent(TEventUI& event) override;
  void PaintBkColor(HDC hDC) override;
  void PaintText(HDC hDC) override;

 protected:
  int m_iIndex = -1;
  bool m_bSelected = false;
  bool m_bHot = false;
  IListOwnerUI* m_pOwner = nullptr;
};

// The row behaviour shared by the list's row classes: selection on press, "itemclick" on
// release, activation ("itemactivate") on a double click, hot state, and the wheel and keys
// handed to the owner.
bool HandleListRowEvent(CControlUI* pRow, IListItemUI* pItem, IListOwnerUI* pOwner, bool& bHot, TEventUI& event);
// The background a row paints: the list's selected colour, then its hot colour, then the row's
// own, then the list's background (0 paints nothing).
DWORD ListRowBkColor(IListOwnerUI* pOwner, DWORD own, bool selected, bool hot);

}  // namespace DuiLib
