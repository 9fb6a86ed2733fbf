#include "uikit/UIRichEdit.h"

#include <algorithm>
#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"
#include "uikit/UIWindowDefs.h"

namespace DuiLib {

CRichEditUI::CRichEditUI() { m_uMaxChar = 30000; }

LPCTSTR CRichEditUI::GetClass() const { return L"RichEditUI"; }

void* CRichEditUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"RichEdit") == 0) return this;
  return CEditUI::GetInterface(pstrName);
}

void CRichEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"multiline") == 0) {
    SetMultiLine(ParseBool(pstrValue));
  } else if (name.CompareNoCase(L"wantreturn") == 0) {
    SetWantReturn(ParseBool(pstrValue));
  } else if (name.CompareNoCase(L"rich") == 0 || name.CompareNoCase(L"autovscroll") == 0 ||
             name.CompareNoCase(L"vscrollbar") == 0) {
    // Formatting and scrolling of rich text are not offered: the text is plain.
  } else {
    CEditUI::SetAttribute(pstrName, pstrValue);
  }
}

bool CRichEditUI::InsertText(const std::wstring& text) {
  if (!m_bMultiLine) return CEditUI::InsertText(text);
  // Lines are kept: each line piece goes through the one-line rules, joined by a line end.
  bool changed = false;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(L'\n', start);
    const std::wstring piece = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!piece.empty()) changed = CEditUI::InsertText(piece) || changed;
    if (end == std::wstring::npos) break;
    if (m_bReadOnly || m_sText.GetLength() - std::abs(m_iCaret - m_iAnchor) >= static_cast<int>(m_uMaxChar)) break;
    DeleteSelection();
    std::wstring value = m_sText.str();
    value.insert(static_cast<size_t>(m_iCaret), 1, L'\n');
    m_sText = value;
    m_iCaret = m_iAnchor = m_iCaret + 1;
    changed = true;
    start = end + 1;
  }
  return changed;
}

bool CRichEditUI::OnKeyDown(TEventUI& event) {
  if (event.chKey == VK_RETURN && m_bMultiLine && m_bWantReturn) {
    if (InsertText(L"\n")) NotifyChanged();
    return true;
  }
  return CEditUI::OnKeyDown(event);
}

void CRichEditUI::PaintText(HDC hDC) {
  if (!m_bMultiLine || m_pManager == nullptr) {
    CEditUI::PaintText(hDC);
    return;
  }
  RECT rc = TextRect();
  const bool showTip = m_sText.IsEmpty() && !m_bFocused && !m_sTipValue.IsEmpty();
  const DWORD colour = showTip ? m_dwTipValueColor : (m_dwTextColor != 0 ? m_dwTextColor : m_pManager->GetDefaultFontColor());
  CRenderEngine::DrawText(hDC, m_pManager, rc, showTip ? m_sTipValue.GetData() : m_sText.GetData(), colour, m_iFont,
                          DT_WORDBREAK | DT_LEFT | DT_TOP | DT_NOPREFIX);
}

}  // namespace DuiLib
