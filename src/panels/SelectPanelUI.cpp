/*
 * Follows a drag through three mouse events and turns its rectangle into a selection of key
 * buttons. DoEvent lets the layout handle the event first, then keeps two flags: m_buttonDown from
 * press to release, and m_selecting from the first move until FinishDrag. OnDragMove updates the
 * rectangle, which stays readable after the drag.
 */
#include "panels/SelectPanelUI.h"

#include <algorithm>
#include <cwchar>

#include "panels/DeviceKeyButtonUI.h"
#include "uikit/UIManager.h"

DuiLib::CControlUI* CSelectPanelUI::CreateSelectPanelUI() { return new CSelectPanelUI; }

LPCTSTR CSelectPanelUI::GetClass() const { return L"SelectPanel"; }

void* CSelectPanelUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"SelectPanel") == 0) return this;
  return DuiLib::CVerticalLayoutUI::GetInterface(pstrName);
}

bool CSelectPanelUI::DoPaint(HDC hDC, const RECT& rcPaint, DuiLib::CControlUI* pStopControl) {
  return DuiLib::CVerticalLayoutUI::DoPaint(hDC, rcPaint, pStopControl);
}

void CSelectPanelUI::DoEvent(DuiLib::TEventUI& event) {
  DuiLib::CVerticalLayoutUI::DoEvent(event);
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
      if (!IsEnabled()) return;
      m_buttonDown = true;
      m_start = event.ptMouse;
      return;
    case DuiLib::UIEVENT_MOUSEMOVE:
      // A press alone starts no drag, so a click without a move leaves the selection as it was and
      // raises no notification.
      if (m_buttonDown) m_selecting = true;
      if (m_selecting) OnDragMove(event.ptMouse);
      return;
    case DuiLib::UIEVENT_BUTTONUP:
      m_buttonDown = false;
      if (m_selecting) FinishDrag();
      return;
    default:
      return;
  }
}

void CSelectPanelUI::OnDragMove(POINT pt) {
  m_current = pt;
  // Orders the corners for a drag in any direction: from (50, 40) to (10, 90) gives left 10, top
  // 40, right 50, bottom 90.
  m_selection = RECT{std::min(m_start.x, m_current.x), std::min(m_start.y, m_current.y),
                     std::max(m_start.x, m_current.x), std::max(m_start.y, m_current.y)};
  NeedUpdate();
}

void CSelectPanelUI::FinishDrag() {
  m_selecting = false;
  m_start = m_current;
  // Each drag replaces the selection: every key button directly in the panel is set or cleared.
  for (int i = 0; i < GetCount(); ++i) {
    DuiLib::CControlUI* child = GetItemAt(i);
    if (child == nullptr || child->GetClass() == nullptr || wcscmp(child->GetClass(), L"DeviceKeyButton") != 0) continue;
    auto* button = static_cast<CDeviceKeyButtonUI*>(child->GetInterface(L"DeviceKeyButton"));
    if (button == nullptr) continue;
    RECT common{};
    button->SetSelected(IntersectRect(common, button->GetPos(), m_selection));
  }
  NeedUpdate();
  // Raised after the loop, when every button already has its new state.
  if (m_pManager != nullptr) m_pManager->SendNotify(this, L"click_select_end", 0, 0);
}
