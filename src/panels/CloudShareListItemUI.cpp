#include "panels/CloudShareListItemUI.h"

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

using namespace DuiLib;

CControlUI* CCloudShareListItemUI::CreateCloudShareListItemUI() { return new CCloudShareListItemUI; }

LPCTSTR CCloudShareListItemUI::GetClass() const { return L"CloudShareListItemUI"; }

void* CCloudShareListItemUI::GetInterface(LPCTSTR pstrName) { return CListContainerElementUI::GetInterface(pstrName); }

bool CCloudShareListItemUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMACTIVATE);
  return true;
}

void CCloudShareListItemUI::DoEvent(TEventUI& event) {
  switch (event.Type) {
    case UIEVENT_MOUSEENTER:
      if (IsEnabled()) {
        m_bHot = true;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSELEAVE:
      if (m_bHot) {
        m_bHot = false;
        Invalidate();
      }
      return;
    case UIEVENT_CONTEXTMENU:
      if (IsContextMenuUsed() && m_pManager != nullptr) {
        m_pManager->SendNotify(this, DUI_MSGTYPE_MENU, event.wParam, event.lParam);
      }
      return;
    default:
      CListContainerElementUI::DoEvent(event);
      return;
  }
}

void CCloudShareListItemUI::PaintBkColor(HDC hDC) {
  CListContainerElementUI::PaintBkColor(hDC);
  if (IsSelected() || !m_bHot || m_pOwner == nullptr) return;
  const TListInfoUI* info = m_pOwner->GetListInfo();
  if (info == nullptr || info->sHotImage.IsEmpty()) return;
  CRenderEngine::DrawRect(hDC, m_rcItem, 1, info->dwSelectedBkColor);
}
