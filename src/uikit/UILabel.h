// CLabelUI: a control that shows text: alignment, font of the window's font table, colours,
// padding, ellipsis, one or more lines. "align" takes any of left, center, right, top, vcenter,
// bottom and wrap (several lines broken at words). With "autocalcwidth" its width follows its
// text.
#pragma once

#include "uikit/UIControl.h"

namespace DuiLib {

class CLabelUI : public CControlUI {
 public:
  CLabelUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  void SetText(LPCTSTR pstrText) override;

  UINT GetTextStyle() const;
  void SetTextStyle(UINT uStyle);
  DWORD GetTextColor() const;
  void SetTextColor(DWORD dwTextColor);
  DWORD GetDisabledTextColor() const;
  void SetDisabledTextColor(DWORD dwTextColor);
  int GetFont() const;
  void SetFont(int index);
  RECT GetTextPadding() const;  // scaled
  void SetTextPadding(RECT rc);
  bool IsShowHtml() const;
  void SetShowHtml(bool bShowHtml = true);
  bool GetAutoCalcWidth() const;
  void SetAutoCalcWidth(bool bAutoCalcWidth);

  SIZE EstimateSize(SIZE szAvailable) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintText(HDC hDC) override;

 protected:
  // Draws text in the label's rectangle less its text padding.
  void DrawLabelText(HDC hDC, const CDuiString& text, DWORD dwColor);

  DWORD m_dwTextColor = 0;
  DWORD m_dwDisabledTextColor = 0;
  int m_iFont = -1;
  UINT m_uTextStyle = DT_VCENTER | DT_SINGLELINE;
  RECT m_rcTextPadding{};
  bool m_bShowHtml = false;
  bool m_bAutoCalcWidth = false;
};

}  // namespace DuiLib
