// CButtonUI: a label that can be pressed. It keeps its state in m_uButtonState (the UISTATE_*
// bits: hot while the pointer is over it, pushed and captured while the left button that went
// down on it is held), shows the image of its state, and raises "click" when the button comes up
// over it, or on Space or Return while it has the focus.
#pragma once

#include "uikit/UILabel.h"

namespace DuiLib {

class CButtonUI : public CLabelUI {
 public:
  CButtonUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  bool Activate() override;
  void SetEnabled(bool bEnable = true) override;
  void DoEvent(TEventUI& event) override;

  UINT GetButtonState() const;
  void SetButtonState(UINT uState);

  LPCTSTR GetNormalImage() const;
  void SetNormalImage(LPCTSTR pStrImage);
  LPCTSTR GetHotImage() const;
  void SetHotImage(LPCTSTR pStrImage);
  LPCTSTR GetPushedImage() const;
  void SetPushedImage(LPCTSTR pStrImage);
  LPCTSTR GetFocusedImage() const;
  void SetFocusedImage(LPCTSTR pStrImage);
  LPCTSTR GetDisabledImage() const;
  void SetDisabledImage(LPCTSTR pStrImage);
  LPCTSTR GetHotForeImage() const;
  void SetHotForeImage(LPCTSTR pStrImage);
  LPCTSTR GetPushedForeImage() const;
  void SetPushedForeImage(LPCTSTR pStrImage);

  DWORD GetHotBkColor() const;
  void SetHotBkColor(DWORD dwColor);
  DWORD GetPushedBkColor() const;
  void SetPushedBkColor(DWORD dwColor);
  DWORD GetDisabledBkColor() const;
  void SetDisabledBkColor(DWORD dwColor);
  DWORD GetHotTextColor() const;
  void SetHotTextColor(DWORD dwColor);
  DWORD GetPushedTextColor() const;
  void SetPushedTextColor(DWORD dwColor);
  DWORD GetFocusedTextColor() const;
  void SetFocusedTextColor(DWORD dwColor);

  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintBkColor(HDC hDC) override;
  void PaintStatusImage(HDC hDC) override;
  void PaintForeImage(HDC hDC) override;
  void PaintText(HDC hDC) override;

 protected:
  // The colour a background fill of this state uses (0 for none).
  DWORD StateBkColor() const;
  // Brings the focused and disabled bits in line with the control.
  void SyncStateBits();

  UINT m_uButtonState = 0;
  CDuiString m_sNormalImage;
  CDuiString m_sHotImage;
  CDuiString m_sPushedImage;
  CDuiString m_sFocusedImage;
  CDuiString m_sDisabledImage;
  CDuiString m_sHotForeImage;
  CDuiString m_sPushedForeImage;
  DWORD m_dwHotBkColor = 0;
  DWORD m_dwPushedBkColor = 0;
  DWORD m_dwDisabledBkColor = 0;
  DWORD m_dwHotTextColor = 0;
  DWORD m_dwPushedTextColor = 0;
  DWORD m_dwFocusedTextColor = 0;
};

}  // namespace DuiLib
