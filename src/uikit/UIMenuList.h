// CMenuUI: the column of items of one popup menu (the Menu tag of a menu file).
#pragma once

#include "uikit/UIList.h"

namespace DuiLib {

class CMenuWnd;

class CMenuUI : public CListUI {
 public:
  CMenuUI();
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  void SetMenuWnd(CMenuWnd* pWnd) { m_pMenuWnd = pWnd; }
  // A click on an item goes to the menu window, which acts on it.
  void OnItemClick(int iIndex) override;

 private:
  CMenuWnd* m_pMenuWnd = nullptr;
};

}  // namespace DuiLib
