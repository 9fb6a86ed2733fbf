// CScreenViewControlUI: one frame of the keyboard screen as a thumbnail in the frame strip. It
// holds the frame and draws it in miniature; selecting it (an option) makes it the frame shown
// in the editor.
#pragma once

#include "keyboard/ScreenFrame.h"
#include "uikit/UIOption.h"

namespace DuiLib {

class CScreenViewControlUI : public COptionUI {
 public:
  CScreenViewControlUI() = default;

  LPCTSTR GetClass() const override { return L"ScreenViewControl"; }
  UINT GetControlFlags() const override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  bool DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) override;
  void PaintBorder(HDC hDC) override;

  ScreenFrame& Frame() { return m_frame; }
  const ScreenFrame& Frame() const { return m_frame; }
  // 0xRRGGBB.
  void SetForeColor(DWORD colour);
  void SetBackColor(DWORD colour);
  // x = position & 0xFF, y = position >> 16: lit in the pen colour (on) or unlit in the background
  // colour; a position outside the frame changes nothing.
  void SetPixelState(bool on, LPARAM position);

 private:
  ScreenFrame m_frame;
  bool m_hot = false;
};

}  // namespace DuiLib
