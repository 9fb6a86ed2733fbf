#include "uikit/UILabel.h"

#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace DuiLib {

namespace {
bool Is(LPCTSTR a, LPCTSTR b) { return EqualsNoCase(a, b); }
}  // namespace

CLabelUI::CLabelUI() = default;

LPCTSTR CLabelUI::GetClass() const { return L"LabelUI"; }

void* CLabelUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && Is(pstrName, L"Label")) return this;
  return CControlUI::GetInterface(pstrName);
}

void CLabelUI::SetText(LPCTSTR pstrText) {
  const CDuiString before = m_sText;
  CControlUI::SetText(pstrText);
  if (m_bAutoCalcWidth && !(before == m_sText)) NeedParentUpdate();
}

UINT CLabelUI::GetTextStyle() const { return m_uTextStyle; }

void CLabelUI::SetTextStyle(UINT uStyle) {
  m_uTextStyle = uStyle;
  Invalidate();
}

DWORD CLabelUI::GetTextColor() const { return m_dwTextColor; }

void CLabelUI::SetTextColor(DWORD dwTextColor) {
  m_dwTextColor = dwTextColor;
  Invalidate();
}

DWORD CLabelUI::GetDisabledTextColor() const { return m_dwDisabledTextColor; }

void CLabelUI::SetDisabledTextColor(DWORD dwTextColor) {
  m_dwDisabledTextColor = dwTextColor;
  Invalidate();
}

int CLabelUI::GetFont() const { return m_iFont; }

void CLabelUI::SetFont(int index) {
  m_iFont = index;
  if (m_bAutoCalcWidth) NeedParentUpdate();
  Invalidate();
}

RECT CLabelUI::GetTextPadding() const { return Scale(m_rcTextPadding); }

void CLabelUI::SetTextPadding(RECT rc) {
  m_rcTextPadding = rc;
  Invalidate();
}

bool CLabelUI::IsShowHtml() const { return m_bShowHtml; }
void CLabelUI::SetShowHtml(bool bShowHtml) { m_bShowHtml = bShowHtml; }
bool CLabelUI::GetAutoCalcWidth() const { return m_bAutoCalcWidth; }

void CLabelUI::SetAutoCalcWidth(bool bAutoCalcWidth) {
  m_bAutoCalcWidth = bAutoCalcWidth;
  NeedParentUpdate();
}

SIZE CLabelUI::EstimateSize(SIZE szAvailable) {
  SIZE sz = CControlUI::EstimateSize(szAvailable);
  if (!m_bAutoCalcWidth || m_pManager == nullptr) return sz;
  const RECT pad = GetTextPadding();
  const SIZE text = CRenderEngine::GetTextSize(m_pManager, GetText(), m_iFont, m_uTextStyle);
  sz.cx = text.cx + pad.left + pad.right;
  return sz;
}

void CLabelUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (Is(pstrName, L"align")) {
    if (wcsstr(pstrValue, L"left") != nullptr) m_uTextStyle &= ~(DT_CENTER | DT_RIGHT);
    if (wcsstr(pstrValue, L"center") != nullptr) {
      m_uTextStyle &= ~DT_RIGHT;
      m_uTextStyle |= DT_CENTER;
    }
    if (wcsstr(pstrValue, L"right") != nullptr) {
      m_uTextStyle &= ~DT_CENTER;
      m_uTextStyle |= DT_RIGHT;
    }
    if (wcsstr(pstrValue, L"top") != nullptr) m_uTextStyle &= ~(DT_VCENTER | DT_BOTTOM);
    if (wcsstr(pstrValue, L"vcenter") != nullptr) {
      m_uTextStyle &= ~DT_BOTTOM;
      m_uTextStyle |= DT_VCENTER;
    }
    if (wcsstr(pstrValue, L"bottom") != nullptr) {
      m_uTextStyle &= ~DT_VCENTER;
      m_uTextStyle |= DT_BOTTOM;
    }
    if (wcsstr(pstrValue, L"wrap") != nullptr) {
      m_uTextStyle &= ~DT_SINGLELINE;
      m_uTextStyle |= DT_WORDBREAK;
    }
    Invalidate();
  } else if (Is(pstrName, L"valign")) {
    m_uTextStyle &= ~(DT_VCENTER | DT_BOTTOM);
    if (Is(pstrValue, L"vcenter") || Is(pstrValue, L"center")) m_uTextStyle |= DT_VCENTER;
    else if (Is(pstrValue, L"bottom")) m_uTextStyle |= DT_BOTTOM;
    Invalidate();
  } else if (Is(pstrName, L"endellipsis")) {
    if (ParseBool(pstrValue)) m_uTextStyle |= DT_END_ELLIPSIS;
    else m_uTextStyle &= ~DT_END_ELLIPSIS;
    Invalidate();
  } else if (Is(pstrName, L"multiline") || Is(pstrName, L"wordbreak")) {
    if (ParseBool(pstrValue)) {
      m_uTextStyle &= ~DT_SINGLELINE;
      m_uTextStyle |= DT_WORDBREAK;
    } else {
      m_uTextStyle &= ~DT_WORDBREAK;
      m_uTextStyle |= DT_SINGLELINE;
    }
    Invalidate();
  } else if (Is(pstrName, L"font")) {
    SetFont(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"textcolor")) {
    SetTextColor(ParseColor(pstrValue));
  } else if (Is(pstrName, L"disabledtextcolor")) {
    SetDisabledTextColor(ParseColor(pstrValue));
  } else if (Is(pstrName, L"textpadding")) {
    SetTextPadding(ParseRect(pstrValue));
  } else if (Is(pstrName, L"showhtml")) {
    SetShowHtml(ParseBool(pstrValue));
  } else if (Is(pstrName, L"autocalcwidth")) {
    SetAutoCalcWidth(ParseBool(pstrValue));
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

void CLabelUI::DrawLabelText(HDC hDC, const CDuiString& text, DWORD dwColor) {
  if (text.IsEmpty()) return;
  RECT rc = m_rcItem;
  const RECT pad = GetTextPadding();
  rc.left += pad.left;
  rc.top += pad.top;
  rc.right -= pad.right;
  rc.bottom -= pad.bottom;
  CRenderEngine::DrawText(hDC, m_pManager, rc, text, dwColor, m_iFont, m_uTextStyle);
}

void CLabelUI::PaintText(HDC hDC) {
  DWORD color = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
  if (color == 0 && m_pManager != nullptr) {
    color = IsEnabled() ? m_pManager->GetDefaultFontColor() : m_pManager->GetDefaultDisabledColor();
  }
  DrawLabelText(hDC, GetText(), color);
}

}  // namespace DuiLib
