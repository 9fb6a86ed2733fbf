// CTabLayoutUI: pages on top of each other, one shown at a time. Every child gets the whole inner
// rectangle; only the current page is visible. "selectedid" picks the first page shown.
#pragma once

#include "uikit/UIContainer.h"

namespace DuiLib {

class CTabLayoutUI : public CContainerUI {
 public:
  CTabLayoutUI() = default;

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
  void RemoveAll() override;

  int GetCurSel() const;
  // Shows page iIndex and hides the others; false for an index that names no page.
  virtual bool SelectItem(int iIndex);
  virtual bool SelectItem(CControlUI* pControl);

  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

 private:
  void ShowOnlyCurrent();

  int m_iCurSel = -1;
};

}  // namespace DuiLib
