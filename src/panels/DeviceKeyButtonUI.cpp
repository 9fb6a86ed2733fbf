/*
 * Paints a key's light and marks over the button's state image and keeps repaints few.
 * SetKeyColour just stores the new light and notes whether the visible result differs;
 * RepaintIfLightChanged later turns that note into an Invalidate, and painting clears it. A caller
 * can thus update many keys and then repaint those that changed. The marks and the editing flag
 * invalidate at once, but not when the value stays the same.
 */
#include "panels/DeviceKeyButtonUI.h"

#include <cwchar>
#include <cwctype>

#include "uikit/UIManager.h"

DuiLib::CControlUI* CDeviceKeyButtonUI::CreateDeviceKeyButton() { return new CDeviceKeyButtonUI; }

LPCTSTR CDeviceKeyButtonUI::GetClass() const { return L"DeviceKeyButton"; }

void* CDeviceKeyButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"DeviceKeyButton") == 0) return this;
  return CButtonUI::GetInterface(pstrName);
}

void CDeviceKeyButtonUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type != DuiLib::UIEVENT_DBLCLICK) {
    CButtonUI::DoEvent(event);
    return;
  }
  if (!IsEnabled() || !PtInRect(GetPos(), event.ptMouse)) return;
  // The button handler is bypassed for a double click, so the pushed and captured bits are set
  // here.
  m_uButtonState |= DuiLib::UISTATE_PUSHED | DuiLib::UISTATE_CAPTURED;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, L"dbclick");
  Invalidate();
}

void CDeviceKeyButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (pstrName == nullptr) return;
  const wchar_t* value = pstrValue != nullptr ? pstrValue : L"";
  if (EqualsNoCase(pstrName, L"lightimage")) {
    m_lightImage = value;
    Invalidate();
  } else if (EqualsNoCase(pstrName, L"keysetimage")) {
    m_changedMarkImage = value;
    Invalidate();
  } else if (EqualsNoCase(pstrName, L"keyunsetimage")) {
    m_unsetMarkImage = value;
    Invalidate();
  } else if (EqualsNoCase(pstrName, L"gmnametextcolor")) {
    // Older skins carry it; nothing paints with it.
  } else {
    CButtonUI::SetAttribute(pstrName, pstrValue);
  }
}

void CDeviceKeyButtonUI::PaintBkColor(HDC hDC) { CButtonUI::PaintBkColor(hDC); }

// Swaps the two upper bytes' roles, since the key word holds blue below green. 0x332211 has red
// 0x11, blue 0x22 and green 0x33, and becomes 0x113322.
DWORD CDeviceKeyButtonUI::KeyColourToRgb(std::uint32_t colour) {
  const DWORD red = colour & 0xFF;
  const DWORD blue = (colour >> 8) & 0xFF;
  const DWORD green = (colour >> 16) & 0xFF;
  return red << 16 | green << 8 | blue;
}

void CDeviceKeyButtonUI::PaintStatusImage(HDC hDC) {
  // Cleared before drawing because this paint uses the current colour and level. The order below
  // is also the stacking order: a later image covers an earlier one.
  m_lightStale = false;
  CButtonUI::PaintStatusImage(hDC);
  // The light image's shape is filled with the LED's colour, as opaque as its level.
  if (m_keyPainted && !m_lightImage.IsEmpty()) DrawTintedImage(hDC, m_lightImage, KeyColourToRgb(m_keyColour), m_keyLevel);
  if (!m_unsetMarkHidden && !m_unsetMarkImage.IsEmpty()) DrawImage(hDC, m_unsetMarkImage);
  if (!m_changedMarkHidden && !m_changedMarkImage.IsEmpty()) DrawImage(hDC, m_changedMarkImage);
}

void CDeviceKeyButtonUI::SetKeyColour(std::uint32_t colour, int level, bool painted) {
  if (colour == m_keyColour && level == m_keyLevel && painted == m_keyPainted) return;
  // What the light shows is what changed; an unlit key's colour is not drawn.
  const bool shownChanged = painted != m_keyPainted || (painted && (colour != m_keyColour || level != m_keyLevel));
  m_keyColour = colour;
  m_keyLevel = level;
  m_keyPainted = painted;
  // Without a light image there is nothing to repaint. The flag is just set here, so a colour that
  // changes and changes back before the next paint still counts as stale. An unlit key going from
  // 255 to 0xFF00 stores the colour and stays unflagged.
  if (shownChanged && !m_lightImage.IsEmpty()) m_lightStale = true;
}

void CDeviceKeyButtonUI::RepaintIfLightChanged() {
  if (m_lightStale) Invalidate();
}

void CDeviceKeyButtonUI::SetChangedMarkHidden(bool hidden) {
  if (hidden == m_changedMarkHidden) return;
  m_changedMarkHidden = hidden;
  Invalidate();
}

void CDeviceKeyButtonUI::SetUnsetMarkHidden(bool hidden) {
  if (hidden == m_unsetMarkHidden) return;
  m_unsetMarkHidden = hidden;
  Invalidate();
}

void CDeviceKeyButtonUI::SetEditingFlag(bool editing) {
  if (editing == m_editing) return;
  m_editing = editing;
  Invalidate();
}
