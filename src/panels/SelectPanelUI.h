// CSelectPanelUI: the panel of a device picture that holds its key and light buttons. Dragging the
// left button over it marks every key button among its direct children that the dragged rectangle
// meets as selected (and clears the others), then raises "click_select_end".
#pragma once

#include "uikit/UIVerticalLayout.h"

class CSelectPanelUI : public DuiLib::CVerticalLayoutUI {
 public:
  ~CSelectPanelUI() override = default;

  static DuiLib::CControlUI* CreateSelectPanelUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  void DoEvent(DuiLib::TEventUI& event) override;
  // The layout's own painting: the dragged rectangle is not drawn.
  bool DoPaint(HDC hDC, const RECT& rcPaint, DuiLib::CControlUI* pStopControl) override;

  bool IsSelecting() const { return m_selecting; }
  // The rectangle of the current or the last drag, window client coordinates.
  const RECT& GetSelectionRect() const { return m_selection; }

 private:
  void OnDragMove(POINT pt);
  void FinishDrag();

  bool m_selecting = false;
  bool m_buttonDown = false;
  POINT m_start{};
  POINT m_current{};
  RECT m_selection{};
};
