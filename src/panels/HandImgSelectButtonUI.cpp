#include "panels/HandImgSelectButtonUI.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "panels/ImageButtonEvents.h"
#include "uikit/UICursor.h"
#include "uikit/UIManager.h"
#include "uikit/UIWindow.h"

namespace {

bool Is(LPCTSTR a, LPCTSTR b) { return EqualsNoCase(a, b); }

struct CursorName {
  const wchar_t* name;
  int id;
};

// The system cursors a skin may name, with their Windows ids.
constexpr CursorName kCursors[] = {
    {L"arrow", 32512},   {L"ibeam", 32513},    {L"wait", 32514},     {L"cross", 32515},  {L"uparrow", 32516},
    {L"size", 32640},    {L"icon", 32641},     {L"sizenwse", 32642}, {L"sizenesw", 32643}, {L"sizewe", 32644},
    {L"sizens", 32645},  {L"sizeall", 32646},  {L"no", 32648},       {L"hand", 32649},
};

// One axis of a drag step: moving the pointer towards the start of the axis brings more of the
// picture's far side into view, until the shown part reaches the picture's end; moving it the
// other way brings back the near side, never past the picture's start.
void DragAxis(LONG& low, LONG& high, int picture, LONG now, LONG last) {
  if (now < last) {
    if (high >= picture) return;
    const LONG d = last - now;
    low += d;
    high += d;
    return;
  }
  if (low <= 0) return;
  const LONG d = std::min<LONG>(now - last, low);
  low -= d;
  high -= d;
}

}  // namespace

DuiLib::CControlUI* CHandImgSelectButtonUI::CreateHandImgSelectButtonUI() { return new CHandImgSelectButtonUI; }

LPCTSTR CHandImgSelectButtonUI::GetClass() const { return L"HandImgSelectButton"; }

void* CHandImgSelectButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"HandImgSelectButton") == 0) return this;
  return DuiLib::CButtonUI::GetInterface(pstrName);
}

void CHandImgSelectButtonUI::SetHandImage(LPCTSTR pStrName) {
  m_sImageName = pStrName;
  FitPicture();
  Invalidate();
}

void CHandImgSelectButtonUI::FitPicture() {
  if (m_pManager == nullptr) return;
  const DuiLib::TImageInfo* picture = m_pManager->GetImageEx(m_sImageName);
  if (picture == nullptr) return;
  m_nPictureWidth = picture->nX;
  m_nPictureHeight = picture->nY;
  // The control's size in picture pixels (the kit stretches pictures with the DPI). Before the
  // first layout the control has no size yet; its fixed size stands in for it.
  const double scale = m_pManager->GetScale();
  int w = static_cast<int>(std::lround(GetWidth() / scale));
  int h = static_cast<int>(std::lround(GetHeight() / scale));
  if (w <= 0) w = m_cxyFixed.cx;
  if (h <= 0) h = m_cxyFixed.cy;
  m_nSourceLeft = 0;
  m_nSourceTop = 0;
  m_nSourceRight = w;
  m_nSourceBottom = h;
  if (w < m_nPictureWidth || h < m_nPictureHeight) UpdateDrawString();
  else m_sDrawString = m_sImageName;
}

void CHandImgSelectButtonUI::UpdateDrawString() {
  m_sDrawString = (L"file='" + m_sImageName.str() + L"' source='" + std::to_wstring(m_nSourceLeft) + L"," +
                   std::to_wstring(m_nSourceTop) + L"," + std::to_wstring(m_nSourceRight) + L"," +
                   std::to_wstring(m_nSourceBottom) + L"'")
                      .c_str();
}

void CHandImgSelectButtonUI::DragStep(POINT pt) {
  if (!m_bDragging) return;
  DragAxis(m_nSourceLeft, m_nSourceRight, m_nPictureWidth, pt.x, m_ptLast.x);
  DragAxis(m_nSourceTop, m_nSourceBottom, m_nPictureHeight, pt.y, m_ptLast.y);
  m_ptLast = pt;
  UpdateDrawString();
  Invalidate();
}

void CHandImgSelectButtonUI::ShowCursor(bool over) {
  if (m_nCursor == 0 || m_pManager == nullptr) return;
  DuiLib::CWindowWnd* window = DuiLib::CWindowWnd::FromHandle(m_pManager->GetPaintWindow());
  if (window == nullptr) return;
  if (!over) {
    window->SetWindowCursor(nullptr);
    return;
  }
  DuiLib::CUICursor cursor;
  cursor.systemId = m_nCursor;
  window->SetWindowCursor(&cursor);
}

void CHandImgSelectButtonUI::DoEvent(DuiLib::TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_DBLCLICK:
      // Only a press the button takes starts a drag: a disabled button keeps its picture still.
      if (ImageButtonEvents::Press(*this, event)) {
        m_ptLast = event.ptMouse;
        m_bDragging = true;
      }
      return;
    case DuiLib::UIEVENT_BUTTONUP:
      if ((m_uButtonState & DuiLib::UISTATE_CAPTURED) != 0) {
        // The picture button chooses a part of its picture; letting go ends the drag, no click.
        SetButtonState(m_uButtonState & ~(DuiLib::UISTATE_PUSHED | DuiLib::UISTATE_CAPTURED));
      }
      m_bDragging = false;
      return;
    case DuiLib::UIEVENT_MOUSEMOVE:
      DragStep(event.ptMouse);
      ImageButtonEvents::Track(*this, event);
      return;
    case DuiLib::UIEVENT_MOUSEENTER:
    case DuiLib::UIEVENT_MOUSELEAVE:
      ShowCursor(event.Type == DuiLib::UIEVENT_MOUSEENTER && IsEnabled());
      ImageButtonEvents::EnterOrLeave(*this, event);
      break;
    default:
      break;
  }
  DuiLib::CButtonUI::DoEvent(event);
}

void CHandImgSelectButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (Is(pstrName, L"handimage")) {
    SetHandImage(pstrValue);
  } else if (Is(pstrName, L"cursor")) {
    for (const CursorName& c : kCursors) {
      if (Is(pstrValue, c.name)) m_nCursor = c.id;
    }
  } else {
    DuiLib::CButtonUI::SetAttribute(pstrName, pstrValue);
  }
}

void CHandImgSelectButtonUI::PaintStatusImage(HDC hDC) {
  DuiLib::CButtonUI::PaintStatusImage(hDC);
  if (!m_sDrawString.IsEmpty()) DrawImage(hDC, m_sDrawString);
}
