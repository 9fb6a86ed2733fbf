// CComboUI: a box that shows its selected row and opens a drop list of its rows under itself.
// The rows are its children (list rows); the drop list is a popup window that shows them and
// closes when a row is clicked, on Escape or when it loses the focus. A pick by the user raises
// "itemselect" (wParam the new index, lParam the old one); SelectItem1 with bNotify false selects
// silently, which is how code fills a panel without re-entering its handlers.
#pragma once

#include "uikit/UIContainer.h"
#include "uikit/UIListItem.h"

namespace DuiLib {

class CComboWnd;

class CComboUI : public CContainerUI, public IListOwnerUI {
 public:
  CComboUI();
  ~CComboUI() override;
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) override;
  bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
  void RemoveAll() override;

  CDuiString GetText() const override;
  TListInfoUI* GetListInfo() override { return &m_ListInfo; }
  int GetCurSel() const override { return m_iCurSel; }
  bool SelectItem(int iIndex, bool bTakeFocus = false, bool bNotify = true) override;
  bool SelectItem1(int iIndex, bool bTakeFocus, bool bNotify);
  void OnItemClick(int iIndex) override;
  void DoEvent(TEventUI& event) override;

  // Opens the drop list (what a click on the box does); false when it cannot.
  bool Activate() override;
  bool IsDropped() const { return m_pWindow != nullptr; }
  void CloseDropList();
  SIZE GetDropBoxSize() const { return m_szDropBox; }
  void SetDropBoxSize(SIZE szDropBox) { m_szDropBox = szDropBox; }
  CDuiString GetDropBoxAttributeList() const { return m_sDropBoxAttributes; }

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  bool DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) override;
  CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintStatusImage(HDC hDC) override;
  void PaintText(HDC hDC) override;

 private:
  friend class CComboWnd;
  void Reindex();

  TListInfoUI m_ListInfo;
  int m_iCurSel = -1;
  CComboWnd* m_pWindow = nullptr;
  SIZE m_szDropBox{0, 150};
  CDuiString m_sDropBoxAttributes;
  RECT m_rcTextPadding{4, 0, 4, 0};
  CDuiString m_sNormalImage;
  CDuiString m_sHotImage;
  CDuiString m_sPushedImage;
  CDuiString m_sDisabledImage;
  bool m_bHot = false;
};

}  // namespace DuiLib
