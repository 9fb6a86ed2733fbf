// CHandImgSelectButtonUI: a button that shows a picture larger than itself and lets the user drag
// the picture to choose the part that shows. The part shown (the source rectangle, in picture
// pixels) starts at the picture's top-left corner with the control's size; dragging with the left
// button moves it across the picture, never left of or above the picture's edge.
#pragma once

#include "uikit/UIButton.h"

class CHandImgSelectButtonUI : public DuiLib::CButtonUI {
 public:
  static DuiLib::CControlUI* CreateHandImgSelectButtonUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // Sets the picture (a file of the skin folder) and fits the part shown to the control.
  void SetHandImage(LPCTSTR pStrName);
  LPCTSTR GetHandImage() const { return m_sImageName; }
  // The image description drawn over the state image.
  LPCTSTR GetDrawString() const { return m_sDrawString; }
  RECT GetSourceRect() const { return RECT{m_nSourceLeft, m_nSourceTop, m_nSourceRight, m_nSourceBottom}; }
  int GetPictureWidth() const { return m_nPictureWidth; }
  int GetPictureHeight() const { return m_nPictureHeight; }
  bool IsDragging() const { return m_bDragging; }
  // The system cursor chosen by "cursor" (its Windows id, 32512 the arrow ...), 0 for none. The
  // window shows it while the pointer is over the enabled button.
  int GetCursor() const { return m_nCursor; }

  void DoEvent(DuiLib::TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintStatusImage(HDC hDC) override;

 private:
  void FitPicture();
  void ShowCursor(bool over);
  void DragStep(POINT pt);
  void UpdateDrawString();

  CDuiString m_sImageName;
  CDuiString m_sDrawString;
  LONG m_nSourceLeft = 0;
  LONG m_nSourceTop = 0;
  LONG m_nSourceRight = 0;
  LONG m_nSourceBottom = 0;
  int m_nPictureHeight = 0;
  int m_nPictureWidth = 0;
  bool m_bDragging = false;
  POINT m_ptLast{};
  int m_nCursor = 0;
};
