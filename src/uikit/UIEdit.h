// CEditUI: a one-line text entry drawn by the kit itself. It has a caret, a selection (mouse,
// Shift with the arrows, Ctrl+A), the clipboard (Ctrl+C, Ctrl+X, Ctrl+V), a maximum length,
// digits-only and read-only modes, a tip shown while it is empty, and, for digits-only edits, an
// optional value range applied when it loses the focus. Text comes as WM_CHAR, which the screen
// makes from the input method's text (Chinese included). It raises "textchanged" for every change
// the user makes and "return" on Return; the paint manager adds "setfocus" and "killfocus".
#pragma once

#include "uikit/UILabel.h"

namespace DuiLib {

class CEditUI : public CLabelUI {
 public:
  CEditUI();
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  void SetText(LPCTSTR pstrText) override;
  void SetMaxChar(UINT uMax);
  UINT GetMaxChar() const { return m_uMaxChar; }
  void SetReadOnly(bool bReadOnly);
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetNumberOnly(bool bNumberOnly);
  bool IsNumberOnly() const { return m_bNumberOnly; }
  void SetPasswordMode(bool bPasswordMode);
  bool IsPasswordMode() const { return m_bPasswordMode; }
  void SetTipValue(LPCTSTR pStrTipValue);
  CDuiString GetTipValue() const { return m_sTipValue; }
  void SetTipValueColor(DWORD dwColor) { m_dwTipValueColor = dwColor; }
  // The range of a digits-only edit (both 0: no range).
  void SetMinValue(int nMin) { m_nMinValue = nMin; }
  void SetMaxValue(int nMax) { m_nMaxValue = nMax; }
  int GetMinValue() const { return m_nMinValue; }
  int GetMaxValue() const { return m_nMaxValue; }

  // Selection by character positions; -1 as end means the end of the text. The caret goes to
  // the end of the selection.
  void SetSel(long nStartChar, long nEndChar);
  void SetSelAll();
  void GetSel(long& nStartChar, long& nEndChar) const;
  // Replaces the selection with the text, as typing would (limits apply, "textchanged" is raised).
  void SetReplaceSel(LPCTSTR lpszReplace);
  int GetCaret() const { return m_iCaret; }

  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintText(HDC hDC) override;

 protected:
  // Inserts text at the selection after the limits; true when the text changed.
  virtual bool InsertText(const std::wstring& text);
  virtual bool OnKeyDown(TEventUI& event);
  bool DeleteSelection();
  void NotifyChanged();
  void MoveCaret(int iPos, bool bExtend);
  int HitTest(int x) const;
  int TextX(int iPos) const;
  RECT TextRect() const;
  CDuiString ShownText() const;
  void UpdateTextInput();
  void ApplyRange();

  UINT m_uMaxChar = 255;
  bool m_bReadOnly = false;
  bool m_bNumberOnly = false;
  bool m_bPasswordMode = false;
  wchar_t m_cPasswordChar = L'*';
  CDuiString m_sTipValue;
  DWORD m_dwTipValueColor = 0xFFBABABA;
  DWORD m_dwSelectionColor = 0xFF3399FF;
  int m_nMinValue = 0;
  int m_nMaxValue = 0;
  int m_iCaret = 0;
  int m_iAnchor = 0;
  int m_nScrollX = 0;
  bool m_bSelecting = false;
};

}  // namespace DuiLib
