// COptionUI: a button that stays selected. Options with the same "group" in one window select
// one at a time: a click selects the clicked option, deselects the others silently and raises
// "selectchanged" from the newly selected option only (a click on the selected one does nothing
// more than "click"). An option without a group toggles and raises "selectchanged" both ways.
// Selected(..., false) changes the selection without any notification, for code that fills a panel.
// An option bound to a tab layout ("bindtablayoutname", "bindtabindex") brings that page to the
// front when it becomes selected.
#pragma once

#include "uikit/UIButton.h"

namespace DuiLib {

class COptionUI : public CButtonUI {
 public:
  COptionUI();
  ~COptionUI() override;

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
  bool Activate() override;

  LPCTSTR GetGroup() const;
  void SetGroup(LPCTSTR pStrGroupName = nullptr);
  bool IsSelected() const;
  virtual void Selected(bool bSelected, bool bTriggerEvent = true);

  // A bound option selects page index of the tab layout of that name whenever it becomes
  // selected (the layout is looked up by name in the option's window at that moment).
  void BindTabLayoutName(LPCTSTR pstrName);
  void BindTabIndex(int index);
  LPCTSTR GetBindTabLayoutName() const;
  int GetBindTabLayoutIndex() const;

  LPCTSTR GetSelectedImage() const;
  void SetSelectedImage(LPCTSTR pStrImage);
  LPCTSTR GetSelectedHotImage() const;
  void SetSelectedHotImage(LPCTSTR pStrImage);
  LPCTSTR GetSelectedForedImage() const;
  void SetSelectedForedImage(LPCTSTR pStrImage);
  DWORD GetSelectedTextColor() const;
  void SetSelectedTextColor(DWORD dwTextColor);
  DWORD GetSelectedBkColor() const;
  void SetSelectedBkColor(DWORD dwBkColor);

  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintBkColor(HDC hDC) override;
  void PaintStatusImage(HDC hDC) override;
  void PaintForeImage(HDC hDC) override;
  void PaintText(HDC hDC) override;

 protected:
  void SelectBoundTab();

  bool m_bSelected = false;
  CDuiString m_sGroupName;
  CDuiString m_sBindTabLayoutName;
  int m_nBindTabIndex = -1;
  CDuiString m_sSelectedImage;
  CDuiString m_sSelectedHotImage;
  CDuiString m_sSelectedForeImage;
  DWORD m_dwSelectedTextColor = 0;
  DWORD m_dwSelectedBkColor = 0;
};

}  // namespace DuiLib
