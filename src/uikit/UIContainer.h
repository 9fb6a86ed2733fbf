// CContainerUI: a control that owns child controls. The plain container gives every child its
// whole inner rectangle (its position less inset and the child's padding); the layouts derived
// from it place children in a row, a column, pages or a grid. Floating children are placed by
// their own position relative to the container and take no part in the flow.
#pragma once

#include <vector>

#include "uikit/UIControl.h"

namespace DuiLib {

class CContainerUI : public CControlUI {
 public:
  CContainerUI();
  ~CContainerUI() override;

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // Children. Add and AddAt take ownership; Remove and RemoveAt delete the child unless told not
  // to (a child that is in the middle of an event is deleted once the event is over).
  virtual CControlUI* GetItemAt(int iIndex) const;
  virtual int GetItemIndex(CControlUI* pControl) const;
  virtual bool SetItemIndex(CControlUI* pControl, int iNewIndex);
  virtual int GetCount() const;
  virtual bool Add(CControlUI* pControl);
  virtual bool AddAt(CControlUI* pControl, int iIndex);
  virtual bool Remove(CControlUI* pControl, bool bDoNotDestroy = false);
  virtual bool RemoveAt(int iIndex, bool bDoNotDestroy = false);
  virtual void RemoveAll();
  bool IsAutoDestroy() const;
  void SetAutoDestroy(bool bAuto);

  // Inner spacing: inset is inside the border, child padding between neighbours of a flow.
  virtual RECT GetInset() const;
  virtual void SetInset(RECT rcInset);
  virtual int GetChildPadding() const;
  virtual void SetChildPadding(int iPadding);
  // Alignment of children across the flow (DT_LEFT/DT_CENTER/DT_RIGHT in a column,
  // DT_TOP/DT_VCENTER/DT_BOTTOM in a row) for children narrower than the container.
  UINT GetChildAlign() const;
  void SetChildAlign(UINT iAlign);
  UINT GetChildVAlign() const;
  void SetChildVAlign(UINT iVAlign);
  virtual bool IsMouseChildEnabled() const;
  virtual void SetMouseChildEnabled(bool bEnable = true);

  void SetVisible(bool bVisible = true) override;
  void SetInternVisible(bool bVisible = true) override;
  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
  CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) override;

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  bool DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) override;

 protected:
  // The rectangle children are laid out in: the position less border and inset.
  RECT GetInnerRect() const;
  // The sizes of the stretching children of a flow, from their minimum and maximum sizes and
  // the room left over their minimums: each gets an equal share, a child held at its maximum
  // leaves the rest to the others, and the last takes what rounding leaves.
  static std::vector<int> ShareSpace(const std::vector<SIZE>& minMax, int spare);
  // Lays the children out in one line inside the inner rectangle, along x (a row) or y (a
  // column): fixed sizes are kept, stretching children share the rest, and across the line a
  // child without a fixed size fills the line while one with it is aligned by the child
  // alignment of that axis. Floating children are placed by their own position.
  void ArrangeInLine(bool alongX, bool bNeedInvalidate);
  // Places a floating child by its fixed position and size relative to this container.
  virtual void SetFloatPos(int iIndex);

  std::vector<CControlUI*> m_items;
  RECT m_rcInset{};
  int m_iChildPadding = 0;
  UINT m_iChildAlign = DT_LEFT;
  UINT m_iChildVAlign = DT_TOP;
  bool m_bAutoDestroy = true;
  bool m_bMouseChildEnabled = true;
};

}  // namespace DuiLib
