/*
 * Turns mouse and key events into state bits and clicks, and picks images and colours from those
 * bits when painting. DoEvent sets the hot, pushed and captured bits; SyncStateBits refreshes the
 * focused and disabled bits from the control just before most paint steps read them. Mouse and
 * keyboard presses both end in Activate, the one place here that sends the click. A colour of 0 or
 * an empty image name means that the state has none of its own, and painting falls back to
 * another.
 */
#include "uikit/UIButton.h"

#include <cwchar>

#include "uikit/UIManager.h"

namespace DuiLib {

namespace {
bool Is(LPCTSTR a, LPCTSTR b) { return EqualsNoCase(a, b); }
constexpr wchar_t kVkReturn = 0x0D;
constexpr wchar_t kVkSpace = 0x20;
}  // namespace

CButtonUI::CButtonUI() { m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER; }

LPCTSTR CButtonUI::GetClass() const { return L"ButtonUI"; }

// The name is matched without regard to case, and null goes on to the label. The SDL screen asks
// for "Button" to tell which controls in a caption take clicks instead of dragging the window.
void* CButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && Is(pstrName, L"Button")) return this;
  return CLabelUI::GetInterface(pstrName);
}

UINT CButtonUI::GetControlFlags() const {
  UINT flags = 0;
  if (IsKeyboardEnabled()) flags |= UIFLAG_TABSTOP;
  if (IsEnabled()) flags |= UIFLAG_SETCURSOR;
  return flags;
}

// The label's Activate can refuse, and then no click is sent. Without a manager the call still
// returns true, but nobody is notified.
bool CButtonUI::Activate() {
  if (!CLabelUI::Activate()) return false;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
  return true;
}

void CButtonUI::SetEnabled(bool bEnable) {
  CLabelUI::SetEnabled(bEnable);
  // Dropping every bit also ends a press in progress: the later button-up finds no captured bit
  // and sends no click. The disabled bit comes back at the next paint through SyncStateBits.
  if (!IsEnabled()) m_uButtonState = 0;
}

void CButtonUI::DoEvent(TEventUI& event) {
  // With the mouse disabled, events strictly between the two markers go to the parent, so a click
  // lands on whatever contains the button. Keyboard events still pass to the switch below.
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    if (m_pParent != nullptr) m_pParent->DoEvent(event);
    else CLabelUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_KEYDOWN:
      if (IsKeyboardEnabled() && (event.chKey == kVkSpace || event.chKey == kVkReturn)) {
        Activate();
        return;
      }
      break;
    case UIEVENT_BUTTONDOWN:
    // A double-click counts as another press, so the release that follows it clicks again.
    case UIEVENT_DBLCLICK:
      if (PtInRect(m_rcItem, event.ptMouse) && IsEnabled()) {
        m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSEMOVE:
      // Moves matter only during a press. Leaving the button clears the pushed bit but keeps the
      // captured one, so moving back in shows it pressed again.
      if ((m_uButtonState & UISTATE_CAPTURED) != 0) {
        if (PtInRect(m_rcItem, event.ptMouse)) m_uButtonState |= UISTATE_PUSHED;
        else m_uButtonState &= ~UISTATE_PUSHED;
        Invalidate();
      }
      return;
    case UIEVENT_BUTTONUP:
      if ((m_uButtonState & UISTATE_CAPTURED) != 0) {
        // The bits are cleared before Activate, so the button is already up when the click goes
        // out. A release outside the button clears them too, but sends nothing.
        m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
        Invalidate();
        if (PtInRect(m_rcItem, event.ptMouse)) Activate();
      }
      return;
    case UIEVENT_MOUSEENTER:
      if (IsEnabled()) {
        m_uButtonState |= UISTATE_HOT;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSELEAVE:
      // Tests the bit and not IsEnabled, so a hot mark is removed whatever the control's present
      // state.
      if ((m_uButtonState & UISTATE_HOT) != 0) {
        m_uButtonState &= ~UISTATE_HOT;
        Invalidate();
      }
      return;
    default:
      break;
  }
  CLabelUI::DoEvent(event);
}

UINT CButtonUI::GetButtonState() const { return m_uButtonState; }
// Replaces the whole set of bits, captured included. Focused and disabled bits given here last
// only until the next SyncStateBits.
void CButtonUI::SetButtonState(UINT uState) {
  m_uButtonState = uState;
  Invalidate();
}

LPCTSTR CButtonUI::GetNormalImage() const { return m_sNormalImage; }
void CButtonUI::SetNormalImage(LPCTSTR pStrImage) {
  m_sNormalImage = pStrImage;
  Invalidate();
}
LPCTSTR CButtonUI::GetHotImage() const { return m_sHotImage; }
void CButtonUI::SetHotImage(LPCTSTR pStrImage) {
  m_sHotImage = pStrImage;
  Invalidate();
}
LPCTSTR CButtonUI::GetPushedImage() const { return m_sPushedImage; }
void CButtonUI::SetPushedImage(LPCTSTR pStrImage) {
  m_sPushedImage = pStrImage;
  Invalidate();
}
LPCTSTR CButtonUI::GetFocusedImage() const { return m_sFocusedImage; }
void CButtonUI::SetFocusedImage(LPCTSTR pStrImage) {
  m_sFocusedImage = pStrImage;
  Invalidate();
}
LPCTSTR CButtonUI::GetDisabledImage() const { return m_sDisabledImage; }
void CButtonUI::SetDisabledImage(LPCTSTR pStrImage) {
  m_sDisabledImage = pStrImage;
  Invalidate();
}
LPCTSTR CButtonUI::GetHotForeImage() const { return m_sHotForeImage; }
void CButtonUI::SetHotForeImage(LPCTSTR pStrImage) {
  m_sHotForeImage = pStrImage;
  Invalidate();
}
LPCTSTR CButtonUI::GetPushedForeImage() const { return m_sPushedForeImage; }
void CButtonUI::SetPushedForeImage(LPCTSTR pStrImage) {
  m_sPushedForeImage = pStrImage;
  Invalidate();
}

DWORD CButtonUI::GetHotBkColor() const { return m_dwHotBkColor; }
void CButtonUI::SetHotBkColor(DWORD dwColor) {
  m_dwHotBkColor = dwColor;
  Invalidate();
}
DWORD CButtonUI::GetPushedBkColor() const { return m_dwPushedBkColor; }
void CButtonUI::SetPushedBkColor(DWORD dwColor) {
  m_dwPushedBkColor = dwColor;
  Invalidate();
}
DWORD CButtonUI::GetDisabledBkColor() const { return m_dwDisabledBkColor; }
void CButtonUI::SetDisabledBkColor(DWORD dwColor) {
  m_dwDisabledBkColor = dwColor;
  Invalidate();
}
DWORD CButtonUI::GetHotTextColor() const { return m_dwHotTextColor; }
void CButtonUI::SetHotTextColor(DWORD dwColor) {
  m_dwHotTextColor = dwColor;
  Invalidate();
}
DWORD CButtonUI::GetPushedTextColor() const { return m_dwPushedTextColor; }
void CButtonUI::SetPushedTextColor(DWORD dwColor) {
  m_dwPushedTextColor = dwColor;
  Invalidate();
}
DWORD CButtonUI::GetFocusedTextColor() const { return m_dwFocusedTextColor; }
void CButtonUI::SetFocusedTextColor(DWORD dwColor) {
  m_dwFocusedTextColor = dwColor;
  Invalidate();
}

// Names are compared without regard to case, and each match goes through its setter, which also
// asks for a repaint. Names not listed here are left to the label.
void CButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (Is(pstrName, L"normalimage")) SetNormalImage(pstrValue);
  else if (Is(pstrName, L"hotimage")) SetHotImage(pstrValue);
  else if (Is(pstrName, L"pushedimage")) SetPushedImage(pstrValue);
  else if (Is(pstrName, L"focusedimage")) SetFocusedImage(pstrValue);
  else if (Is(pstrName, L"disabledimage")) SetDisabledImage(pstrValue);
  else if (Is(pstrName, L"hotforeimage")) SetHotForeImage(pstrValue);
  else if (Is(pstrName, L"pushedforeimage")) SetPushedForeImage(pstrValue);
  else if (Is(pstrName, L"hotbkcolor")) SetHotBkColor(ParseColor(pstrValue));
  else if (Is(pstrName, L"pushedbkcolor")) SetPushedBkColor(ParseColor(pstrValue));
  else if (Is(pstrName, L"disabledbkcolor")) SetDisabledBkColor(ParseColor(pstrValue));
  else if (Is(pstrName, L"hottextcolor")) SetHotTextColor(ParseColor(pstrValue));
  else if (Is(pstrName, L"pushedtextcolor")) SetPushedTextColor(ParseColor(pstrValue));
  else if (Is(pstrName, L"focusedtextcolor")) SetFocusedTextColor(ParseColor(pstrValue));
  else CLabelUI::SetAttribute(pstrName, pstrValue);
}

void CButtonUI::SyncStateBits() {
  if (IsFocused()) m_uButtonState |= UISTATE_FOCUSED;
  else m_uButtonState &= ~UISTATE_FOCUSED;
  if (!IsEnabled()) m_uButtonState |= UISTATE_DISABLED;
  else m_uButtonState &= ~UISTATE_DISABLED;
}

// Disabled beats pushed and pushed beats hot, but a state whose colour is 0 is skipped. A button
// that is pushed and hot, with no pushed colour and a hot colour of 0xFF3366CC, is filled with
// 0xFF3366CC; with neither set it keeps m_dwBackColor.
DWORD CButtonUI::StateBkColor() const {
  if ((m_uButtonState & UISTATE_DISABLED) != 0 && m_dwDisabledBkColor != 0) return m_dwDisabledBkColor;
  if ((m_uButtonState & UISTATE_PUSHED) != 0 && m_dwPushedBkColor != 0) return m_dwPushedBkColor;
  if ((m_uButtonState & UISTATE_HOT) != 0 && m_dwHotBkColor != 0) return m_dwHotBkColor;
  return m_dwBackColor;
}

void CButtonUI::PaintBkColor(HDC hDC) {
  SyncStateBits();
  // The label's fill works from m_dwBackColor, so the state's colour is lent to it for this one
  // call. It must be put back, or the hot colour would become the button's normal one.
  const DWORD saved = m_dwBackColor;
  m_dwBackColor = StateBkColor();
  CLabelUI::PaintBkColor(hDC);
  m_dwBackColor = saved;
}

void CButtonUI::PaintStatusImage(HDC hDC) {
  SyncStateBits();
  // The image of the state, or the normal image when the state has none (or it cannot be drawn).
  if ((m_uButtonState & UISTATE_DISABLED) != 0) {
    if (!m_sDisabledImage.IsEmpty() && DrawImage(hDC, m_sDisabledImage)) return;
  } else if ((m_uButtonState & UISTATE_PUSHED) != 0) {
    if (!m_sPushedImage.IsEmpty() && DrawImage(hDC, m_sPushedImage)) return;
  } else if ((m_uButtonState & UISTATE_HOT) != 0) {
    if (!m_sHotImage.IsEmpty() && DrawImage(hDC, m_sHotImage)) return;
  } else if ((m_uButtonState & UISTATE_FOCUSED) != 0) {
    if (!m_sFocusedImage.IsEmpty() && DrawImage(hDC, m_sFocusedImage)) return;
  }
  if (!m_sNormalImage.IsEmpty()) DrawImage(hDC, m_sNormalImage);
}

void CButtonUI::PaintForeImage(HDC hDC) {
  // The image test is part of the condition here, so a pushed button without a pushed image can
  // still use the hot one. If the chosen image cannot be drawn, the label's own is painted.
  if ((m_uButtonState & UISTATE_PUSHED) != 0 && !m_sPushedForeImage.IsEmpty()) {
    if (DrawImage(hDC, m_sPushedForeImage)) return;
  } else if ((m_uButtonState & UISTATE_HOT) != 0 && !m_sHotForeImage.IsEmpty()) {
    if (DrawImage(hDC, m_sHotForeImage)) return;
  }
  CLabelUI::PaintForeImage(hDC);
}

void CButtonUI::PaintText(HDC hDC) {
  SyncStateBits();
  DWORD color = m_dwTextColor;
  if ((m_uButtonState & UISTATE_DISABLED) != 0) {
    // The disabled colour is taken even when it is 0, so a disabled button never shows a pushed,
    // hot or focused text colour; the manager's default below then fills in.
    color = m_dwDisabledTextColor;
  } else if ((m_uButtonState & UISTATE_PUSHED) != 0 && m_dwPushedTextColor != 0) {
    color = m_dwPushedTextColor;
  } else if ((m_uButtonState & UISTATE_HOT) != 0 && m_dwHotTextColor != 0) {
    color = m_dwHotTextColor;
  } else if ((m_uButtonState & UISTATE_FOCUSED) != 0 && m_dwFocusedTextColor != 0) {
    color = m_dwFocusedTextColor;
  }
  if (color == 0 && m_pManager != nullptr) {
    color = IsEnabled() ? m_pManager->GetDefaultFontColor() : m_pManager->GetDefaultDisabledColor();
  }
  DrawLabelText(hDC, GetText(), color);
}

}  // namespace DuiLib
