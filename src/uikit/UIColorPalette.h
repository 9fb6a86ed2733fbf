// CColorPaletteUI: a field of colours to pick from: the hue runs from left to right, the colour
// darkens from top to bottom. A press or a drag picks the colour under the pointer and raises
// "colorchanged" once on release; setting the colour from code raises nothing. Colours are ARGB
// with alpha 0xFF.
#pragma once

#include "uikit/UIControl.h"

namespace DuiLib {

inline constexpr const wchar_t* DUI_MSGTYPE_COLORCHANGED = L"colorchanged";

class CColorPaletteUI : public CControlUI {
 public:
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  DWORD GetSelectColor() const { return m_selected; }
  void SetSelectColor(DWORD argb);
  // The colour shown at a point of the field (clamped into it).
  DWORD ColorAt(POINT pt) const;
  // The colour of the field at fractions of its width (hue) and height (darkness), 0 to 1.
  static DWORD ColorAtFraction(double x, double y);

  void DoEvent(TEventUI& event) override;
  void PaintStatusImage(HDC hDC) override;

 private:
  DWORD m_selected = 0xFFFF0000;
  bool m_dragging = false;
};

}  // namespace DuiLib
