// CMenuElementUI: one item of a popup menu. It shows its text (and a check mark when it is a
// checked check item); MenuElement tags inside it are its sub-items, shown in a sub-menu that
// opens beside it when it is clicked.
#pragma once

#include <vector>

#include "uikit/UIListContainerElement.h"

namespace DuiLib {

class CMenuElementUI : public CListContainerElementUI {
 public:
  CMenuElementUI();
  ~CMenuElementUI() override;
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // MenuElement children become sub-items; other controls are laid out in the row.
  bool Add(CControlUI* pControl) override;
  int GetSubItemCount() const { return static_cast<int>(m_subItems.size()); }
  CMenuElementUI* GetSubItemAt(int i) const;

  bool IsCheckItem() const { return m_bCheckItem; }
  void SetCheckItem(bool bCheckItem) { m_bCheckItem = bCheckItem; }
  bool GetChecked() const { return m_bChecked; }
  void SetChecked(bool bChecked);

  SIZE EstimateSize(SIZE szAvailable) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintText(HDC hDC) override;

 private:
  std::vector<CMenuElementUI*> m_subItems;
  bool m_bCheckItem = false;
  bool m_bChecked = false;
};

}  // namespace DuiLib
