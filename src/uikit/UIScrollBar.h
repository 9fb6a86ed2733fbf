// CScrollBarUI: the scroll bar of a scrolling container (the lists). It shows where the visible
// part lies in the whole (range and position, in pixels) and lets the user drag its thumb, click
// the track for a page or turn the wheel; every change of position is handed to its owner.
#pragma once

#include "uikit/UIControl.h"

namespace DuiLib {

class CScrollBarUI;

class IScrollBarOwnerUI {
 public:
  virtual ~IScrollBarOwnerUI() = default;
  virtual void OnScrollPosChanged(CScrollBarUI* pScrollBar) = 0;
};

class CScrollBarUI : public CControlUI {
 public:
  CScrollBarUI();
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  void SetOwner(IScrollBarOwnerUI* pOwner) { m_pOwner = pOwner; }
  bool IsHorizontal() const { return m_bHorizontal; }
  void SetHorizontal(bool bHorizontal);
  // Range: how far the content reaches past the visible part (0: nothing to scroll).
  int GetScrollRange() const { return m_nRange; }
  void SetScrollRange(int nRange);
  int GetScrollPos() const { return m_nScrollPos; }
  // Clamped to 0..range; the owner hears of a change.
  void SetScrollPos(int nPos);
  int GetLineSize() const { return m_nLineSize; }
  void SetLineSize(int nSize) { m_nLineSize = nSize > 0 ? nSize : 1; }
  // The visible part's length, for the thumb's size and a page step.
  void SetPageSize(int nSize) { m_nPageSize = nSize > 0 ? nSize : 1; }
  void LineUp() { SetScrollPos(m_nScrollPos - m_nLineSize); }
  void LineDown() { SetScrollPos(m_nScrollPos + m_nLineSize); }
  void PageUp() { SetScrollPos(m_nScrollPos - m_nPageSize); }
  void PageDown() { SetScrollPos(m_nScrollPos + m_nPageSize); }
  RECT GetThumbRect() const;

  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintBkColor(HDC hDC) override;
  void PaintStatusImage(HDC hDC) override;

 private:
  int TrackLength() const;
  int ThumbLength() const;

  IScrollBarOwnerUI* m_pOwner = nullptr;
  bool m_bHorizontal = false;
  int m_nRange = 0;
  int m_nScrollPos = 0;
  int m_nLineSize = 8;
  int m_nPageSize = 1;
  bool m_bDragging = false;
  POINT m_ptDragStart{};
  int m_nDragStartPos = 0;
  DWORD m_dwThumbColor = 0xFF8F8F8F;
  CDuiString m_sThumbImage;
};

}  // namespace DuiLib
