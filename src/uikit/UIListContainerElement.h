// CListContainerElementUI: a list row that holds controls of its own, laid out in a row.
#pragma once

#include "uikit/UIHorizontalLayout.h"
#include "uikit/UIListItem.h"

namespace DuiLib {

// A horizontal layout and a list row in one object: the layout base arranges the children, the
// interface base is what the list talks to.
class CListContainerElementUI : public CHorizontalLayoutUI, public IListItemUI {
 public:
  CListContainerElementUI();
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

 protected:
  // Stays -1 until ReindexListItems numbers the row.
  int m_iIndex = -1;
  bool m_bSelected = false;
  // HandleListRowEvent changes this through a reference.
  bool m_bHot = false;
  // Not owned here; null while the row has no list.
  IListOwnerUI* m_pOwner = nullptr;
};

}  // namespace DuiLib
