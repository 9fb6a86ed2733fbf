#include "uikit/UIEdit.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"
#include "uikit/UIWindowDefs.h"
#include "uikit/UIWindow.h"
#include "uikit/UIWindowScreen.h"

namespace DuiLib {
namespace {

IUIScreen& ScreenOfManager(CPaintManagerUI* pm) {
  return CWindowWnd::ScreenOf(pm != nullptr ? pm->GetPaintWindow() : nullptr);
}

int ToInt(LPCTSTR v) { return v != nullptr ? static_cast<int>(std::wcstol(v, nullptr, 10)) : 0; }

bool IsDigitText(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

}  // namespace

CEditUI::CEditUI() {
  m_uTextStyle = DT_VCENTER | DT_SINGLELINE | DT_LEFT;
  m_rcTextPadding = RECT{4, 3, 4, 3};
}

LPCTSTR CEditUI::GetClass() const { return L"EditUI"; }

void* CEditUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"Edit") == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

UINT CEditUI::GetControlFlags() const { return IsEnabled() ? (UIFLAG_SETCURSOR | UIFLAG_TABSTOP) : 0; }

void CEditUI::SetText(LPCTSTR pstrText) {
  CLabelUI::SetText(pstrText);
  m_iCaret = m_iAnchor = m_sText.GetLength();
  Invalidate();
}

void CEditUI::SetMaxChar(UINT uMax) {
  m_uMaxChar = uMax;
  if (m_sText.GetLength() > static_cast<int>(m_uMaxChar)) SetText(m_sText.Left(static_cast<int>(m_uMaxChar)));
}

void CEditUI::SetReadOnly(bool bReadOnly) {
  m_bReadOnly = bReadOnly;
  Invalidate();
}

void CEditUI::SetNumberOnly(bool bNumberOnly) { m_bNumberOnly = bNumberOnly; }

void CEditUI::SetPasswordMode(bool bPasswordMode) {
  m_bPasswordMode = bPasswordMode;
  Invalidate();
}

void CEditUI::SetTipValue(LPCTSTR pStrTipValue) {
  m_sTipValue = pStrTipValue != nullptr ? pStrTipValue : L"";
  Invalidate();
}

void CEditUI::SetSel(long nStartChar, long nEndChar) {
  const int len = m_sText.GetLength();
  const auto clamp = [len](long v) { return v < 0 ? len : static_cast<int>(std::min<long>(v, len)); };
  m_iAnchor = clamp(nStartChar);
  m_iCaret = clamp(nEndChar);
  UpdateTextInput();
  Invalidate();
}

void CEditUI::SetSelAll() { SetSel(0, -1); }

void CEditUI::GetSel(long& nStartChar, long& nEndChar) const {
  nStartChar = std::min(m_iAnchor, m_iCaret);
  nEndChar = std::max(m_iAnchor, m_iCaret);
}

void CEditUI::SetReplaceSel(LPCTSTR lpszReplace) {
  if (InsertText(lpszReplace != nullptr ? lpszReplace : L"")) NotifyChanged();
}

bool CEditUI::DeleteSelection() {
  const int from = std::min(m_iAnchor, m_iCaret);
  const int to = std::max(m_iAnchor, m_iCaret);
  if (from == to) return false;
  std::wstring text = m_sText.str();
  text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  m_sText = text;
  m_iCaret = m_iAnchor = from;
  return true;
}

bool CEditUI::InsertText(const std::wstring& input) {
  if (m_bReadOnly) return false;
  std::wstring text;
  for (const wchar_t c : input) {
    if (c == L'\r' || c == L'\n' || c == L'\t') continue;
    text.push_back(c);
  }
  if (m_bNumberOnly && !IsDigitText(text)) return false;
  const int selected = std::abs(m_iCaret - m_iAnchor);
  const int room = static_cast<int>(m_uMaxChar) - (m_sText.GetLength() - selected);
  if (room <= 0 && selected == 0) return false;
  if (static_cast<int>(text.size()) > std::max(0, room)) text.resize(static_cast<size_t>(std::max(0, room)));
  if (text.empty() && selected == 0) return false;
  DeleteSelection();
  std::wstring value = m_sText.str();
  value.insert(static_cast<size_t>(m_iCaret), text);
  m_sText = value;
  m_iCaret = m_iAnchor = m_iCaret + static_cast<int>(text.size());
  return true;
}

void CEditUI::NotifyChanged() {
  UpdateTextInput();
  Invalidate();
  if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
}

void CEditUI::MoveCaret(int iPos, bool bExtend) {
  m_iCaret = std::clamp(iPos, 0, m_sText.GetLength());
  if (!bExtend) m_iAnchor = m_iCaret;
  UpdateTextInput();
  Invalidate();
}

CDuiString CEditUI::ShownText() const {
  if (!m_bPasswordMode) return m_sText;
  return CDuiString(std::wstring(static_cast<size_t>(m_sText.GetLength()), m_cPasswordChar));
}

RECT CEditUI::TextRect() const {
  const RECT pad = GetTextPadding();
  return RECT{m_rcItem.left + pad.left, m_rcItem.top + pad.top, m_rcItem.right - pad.right, m_rcItem.bottom - pad.bottom};
}

int CEditUI::TextX(int iPos) const {
  if (m_pManager == nullptr || iPos <= 0) return 0;
  const CDuiString prefix = ShownText().Left(iPos);
  return CRenderEngine::GetTextSize(m_pManager, prefix.GetData(), m_iFont, DT_SINGLELINE).cx;
}

int CEditUI::HitTest(int x) const {
  const int local = x - TextRect().left + m_nScrollX;
  int best = 0;
  int bestDistance = std::abs(local);
  for (int i = 1; i <= m_sText.GetLength(); ++i) {
    const int d = std::abs(TextX(i) - local);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void CEditUI::UpdateTextInput() {
  // Keep the caret inside the box, and tell the input method where it is.
  const RECT rc = TextRect();
  const int width = std::max<int>(1, rc.right - rc.left);
  const int caretX = TextX(m_iCaret);
  if (caretX - m_nScrollX > width) m_nScrollX = caretX - width;
  if (caretX < m_nScrollX) m_nScrollX = caretX;
  if (m_pManager == nullptr || !m_bFocused || m_pManager->GetPaintWindow() == nullptr) return;
  const int x = rc.left + caretX - m_nScrollX;
  ScreenOfManager(m_pManager).StartTextInput(m_pManager->GetPaintWindow(), RECT{x, rc.top, x + 1, rc.bottom});
}

void CEditUI::ApplyRange() {
  if (!m_bNumberOnly || m_nMinValue >= m_nMaxValue || m_sText.IsEmpty()) return;
  const long value = std::wcstol(m_sText.GetData(), nullptr, 10);
  const long clamped = std::clamp<long>(value, m_nMinValue, m_nMaxValue);
  if (clamped == value) return;
  SetText(std::to_wstring(clamped).c_str());
  if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
}

bool CEditUI::OnKeyDown(TEventUI& event) {
  const bool shift = ScreenOfManager(m_pManager).IsKeyDown(VK_SHIFT);
  const bool ctrl = ScreenOfManager(m_pManager).IsKeyDown(VK_CONTROL);
  const UINT key = static_cast<UINT>(event.chKey);
  if (ctrl) {
    long from = 0;
    long to = 0;
    GetSel(from, to);
    switch (key) {
      case 'A':
        SetSelAll();
        return true;
      case 'C':
        if (to > from && !m_bPasswordMode) ScreenOfManager(m_pManager).SetClipboardText(m_sText.Mid(from, to - from).str());
        return true;
      case 'X':
        if (to <= from || m_bPasswordMode) return true;
        ScreenOfManager(m_pManager).SetClipboardText(m_sText.Mid(from, to - from).str());
        if (!m_bReadOnly && DeleteSelection()) NotifyChanged();
        return true;
      case 'V':
        SetReplaceSel(ScreenOfManager(m_pManager).GetClipboardText().c_str());
        return true;
      default:
        break;
    }
  }
  switch (key) {
    case VK_RETURN:
      if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_RETURN);
      return true;
    case VK_LEFT:
      MoveCaret(!shift && m_iAnchor != m_iCaret ? std::min(m_iAnchor, m_iCaret) : m_iCaret - 1, shift);
      return true;
    case VK_RIGHT:
      MoveCaret(!shift && m_iAnchor != m_iCaret ? std::max(m_iAnchor, m_iCaret) : m_iCaret + 1, shift);
      return true;
    case VK_HOME:
      MoveCaret(0, shift);
      return true;
    case VK_END:
      MoveCaret(m_sText.GetLength(), shift);
      return true;
    case VK_BACK:
      if (m_bReadOnly) return true;
      if (m_iAnchor == m_iCaret && m_iCaret > 0) m_iAnchor = m_iCaret - 1;
      if (DeleteSelection()) NotifyChanged();
      return true;
    case VK_DELETE:
      if (m_bReadOnly) return true;
      if (m_iAnchor == m_iCaret && m_iCaret < m_sText.GetLength()) m_iAnchor = m_iCaret + 1;
      if (DeleteSelection()) NotifyChanged();
      return true;
    default:
      return false;
  }
}

void CEditUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CLabelUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      return;
    case UIEVENT_SETFOCUS:
      if (!IsEnabled()) return;
      m_bFocused = true;
      UpdateTextInput();
      Invalidate();
      return;
    case UIEVENT_KILLFOCUS:
      if (!m_bFocused) return;
      m_bFocused = false;
      m_bSelecting = false;
      if (m_pManager != nullptr && m_pManager->GetPaintWindow() != nullptr) {
        ScreenOfManager(m_pManager).StopTextInput(m_pManager->GetPaintWindow());
      }
      // The range applies before the paint manager announces "killfocus".
      ApplyRange();
      Invalidate();
      return;
    case UIEVENT_BUTTONDOWN:
      if (!IsEnabled()) return;
      if (!m_bFocused) SetFocus();
      MoveCaret(HitTest(event.ptMouse.x), ScreenOfManager(m_pManager).IsKeyDown(VK_SHIFT));
      m_bSelecting = true;
      return;
    case UIEVENT_DBLCLICK:
      if (IsEnabled()) SetSelAll();
      return;
    case UIEVENT_MOUSEMOVE:
      if (m_bSelecting) MoveCaret(HitTest(event.ptMouse.x), true);
      return;
    case UIEVENT_BUTTONUP:
      m_bSelecting = false;
      return;
    case UIEVENT_CHAR:
      if (!IsEnabled() || m_bReadOnly) return;
      if (event.chKey < 0x20 || event.chKey == 0x7F) return;
      if (InsertText(std::wstring(1, event.chKey))) NotifyChanged();
      return;
    case UIEVENT_KEYDOWN:
      if (IsEnabled() && OnKeyDown(event)) return;
      CLabelUI::DoEvent(event);
      return;
    default:
      CLabelUI::DoEvent(event);
      return;
  }
}

void CEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"readonly") == 0) {
    SetReadOnly(ParseBool(pstrValue));
  } else if (name.CompareNoCase(L"numberonly") == 0) {
    SetNumberOnly(ParseBool(pstrValue));
  } else if (name.CompareNoCase(L"password") == 0) {
    SetPasswordMode(ParseBool(pstrValue));
  } else if (name.CompareNoCase(L"passwordchar") == 0) {
    if (pstrValue != nullptr && pstrValue[0] != 0) m_cPasswordChar = pstrValue[0];
  } else if (name.CompareNoCase(L"maxchar") == 0) {
    SetMaxChar(static_cast<UINT>(std::max(0, ToInt(pstrValue))));
  } else if (name.CompareNoCase(L"tipvalue") == 0) {
    SetTipValue(pstrValue);
  } else if (name.CompareNoCase(L"tipvaluecolor") == 0) {
    SetTipValueColor(ParseColor(pstrValue));
  } else if (name.CompareNoCase(L"minvalue") == 0 || name.CompareNoCase(L"min") == 0) {
    SetMinValue(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"maxvalue") == 0 || name.CompareNoCase(L"max") == 0) {
    SetMaxValue(ToInt(pstrValue));
  } else if (name.CompareNoCase(L"selectioncolor") == 0) {
    m_dwSelectionColor = ParseColor(pstrValue);
  } else if (name.CompareNoCase(L"nativebkcolor") == 0) {
    SetBkColor(ParseColor(pstrValue));
  } else if (name.CompareNoCase(L"nativetextcolor") == 0) {
    SetTextColor(ParseColor(pstrValue));
  } else if (name.CompareNoCase(L"normalimage") == 0 || name.CompareNoCase(L"hotimage") == 0 ||
             name.CompareNoCase(L"focusedimage") == 0 || name.CompareNoCase(L"disabledimage") == 0) {
    if (name.CompareNoCase(L"normalimage") == 0) SetBkImage(pstrValue);
  } else {
    CLabelUI::SetAttribute(pstrName, pstrValue);
  }
}

void CEditUI::PaintText(HDC hDC) {
  if (m_pManager == nullptr) return;
  const RECT rc = TextRect();
  cairo_save(hDC);
  cairo_rectangle(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_clip(hDC);
  if (m_sText.IsEmpty() && !m_bFocused && !m_sTipValue.IsEmpty()) {
    RECT tip = rc;
    CRenderEngine::DrawText(hDC, m_pManager, tip, m_sTipValue.GetData(), m_dwTipValueColor, m_iFont,
                            DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    cairo_restore(hDC);
    return;
  }
  if (m_bFocused && m_iAnchor != m_iCaret) {
    const int a = TextX(std::min(m_iAnchor, m_iCaret)) - m_nScrollX;
    const int b = TextX(std::max(m_iAnchor, m_iCaret)) - m_nScrollX;
    CRenderEngine::DrawColor(hDC, RECT{rc.left + a, rc.top, rc.left + b, rc.bottom}, m_dwSelectionColor);
  }
  DWORD colour = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
  if (colour == 0) colour = IsEnabled() ? m_pManager->GetDefaultFontColor() : m_pManager->GetDefaultDisabledColor();
  RECT text{rc.left - m_nScrollX, rc.top, rc.right + 4096, rc.bottom};
  CRenderEngine::DrawText(hDC, m_pManager, text, ShownText().GetData(), colour, m_iFont,
                          DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  if (m_bFocused && !m_bReadOnly) {
    const int x = rc.left + TextX(m_iCaret) - m_nScrollX;
    CRenderEngine::DrawColor(hDC, RECT{x, rc.top + 1, x + 1, rc.bottom - 1}, colour);
  }
  cairo_restore(hDC);
}

}  // namespace DuiLib
