#include "panels/HandImgButtonUI.h"

#include <cwchar>

#include "panels/ImageButtonEvents.h"

namespace {
bool Is(LPCTSTR a, LPCTSTR b) { return EqualsNoCase(a, b); }
}  // namespace

DuiLib::CControlUI* CHandImgButtonUI::CreateHandImgButtonUI() { return new CHandImgButtonUI; }

LPCTSTR CHandImgButtonUI::GetClass() const { return L"HandImgButton"; }

void* CHandImgButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"HandImgButton") == 0) return this;
  return DuiLib::CButtonUI::GetInterface(pstrName);
}

void CHandImgButtonUI::SetHandImage(LPCTSTR pStrImage) {
  m_sHandImage = pStrImage;
  Invalidate();
}

void CHandImgButtonUI::DoEvent(DuiLib::TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_DBLCLICK:
      ImageButtonEvents::Press(*this, event);
      return;
    case DuiLib::UIEVENT_BUTTONUP:
      ImageButtonEvents::Release(*this, event);
      return;
    case DuiLib::UIEVENT_MOUSEMOVE:
      ImageButtonEvents::Track(*this, event);
      return;
    case DuiLib::UIEVENT_MOUSEENTER:
    case DuiLib::UIEVENT_MOUSELEAVE:
      ImageButtonEvents::EnterOrLeave(*this, event);
      break;
    default:
      break;
  }
  DuiLib::CButtonUI::DoEvent(event);
}

void CHandImgButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (Is(pstrName, L"handimage")) SetHandImage(pstrValue);
  else if (Is(pstrName, L"deletenormalimage")) m_sDeleteNormalImage = pstrValue;
  else if (Is(pstrName, L"deletehotimage")) m_sDeleteHotImage = pstrValue;
  else DuiLib::CButtonUI::SetAttribute(pstrName, pstrValue);
}

void CHandImgButtonUI::PaintStatusImage(HDC hDC) {
  DuiLib::CButtonUI::PaintStatusImage(hDC);
  if (!m_sHandImage.IsEmpty()) DrawImage(hDC, m_sHandImage);
}
