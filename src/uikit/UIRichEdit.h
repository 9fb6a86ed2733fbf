// CRichEditUI: a text entry that may hold several lines. With "multiline" and "wantreturn" set,
// Return starts a new line instead of raising "return"; otherwise it behaves as CEditUI. Its text
// is drawn wrapped in the box; the caret stands after the last character typed.
#pragma once

#include "uikit/UIEdit.h"

namespace DuiLib {

class CRichEditUI : public CEditUI {
 public:
  CRichEditUI();
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  void SetMultiLine(bool bMultiLine) { m_bMultiLine = bMultiLine; }
  bool IsMultiLine() const { return m_bMultiLine; }
  void SetWantReturn(bool bWantReturn) { m_bWantReturn = bWantReturn; }
  bool IsWantReturn() const { return m_bWantReturn; }
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintText(HDC hDC) override;

 protected:
  bool InsertText(const std::wstring& text) override;
  bool OnKeyDown(TEventUI& event) override;

 private:
  bool m_bMultiLine = false;
  bool m_bWantReturn = false;
};

}  // namespace DuiLib
