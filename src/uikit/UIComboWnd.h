// CComboWnd: the drop list of a combo, a popup window under the combo that shows the combo's
// rows in a scrolling list and closes when it loses the focus.
#pragma once

#include "uikit/UIManager.h"
#include "uikit/UIWindow.h"

namespace DuiLib {

class CComboUI;
class CListUI;

class CComboWnd : public CWindowWnd {
 public:
  explicit CComboWnd(CComboUI* pOwner);
  // Opens the list under the owner; false when the window cannot be made.
  bool Open();
  CPaintManagerUI& GetPaintManager() { return m_pm; }
  CListUI* GetList() const { return m_pList; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"ComboWnd"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;

 private:
  void GiveRowsBack();

  CComboUI* m_pOwner;
  CPaintManagerUI m_pm;
  CListUI* m_pList = nullptr;
  bool m_bClosing = false;
};

}  // namespace DuiLib
