#include "uikit/UIMenuElement.h"

#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UIRender.h"

namespace DuiLib {

CMenuElementUI::CMenuElementUI() = default;

CMenuElementUI::~CMenuElementUI() {
  for (CMenuElementUI* item : m_subItems) delete item;
}

LPCTSTR CMenuElementUI::GetClass() const { return L"MenuElementUI"; }

void* CMenuElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MenuElement") == 0) return this;
  return CListContainerElementUI::GetInterface(pstrName);
}

bool CMenuElementUI::Add(CControlUI* pControl) {
  if (pControl == nullptr) return false;
  if (auto* sub = static_cast<CMenuElementUI*>(pControl->GetInterface(L"MenuElement"))) {
    m_subItems.push_back(sub);
    return true;
  }
  return CListContainerElementUI::Add(pControl);
}

CMenuElementUI* CMenuElementUI::GetSubItemAt(int i) const {
  return i >= 0 && i < GetSubItemCount() ? m_subItems[static_cast<size_t>(i)] : nullptr;
}

void CMenuElementUI::SetChecked(bool bChecked) {
  m_bChecked = bChecked;
  Invalidate();
}

SIZE CMenuElementUI::EstimateSize(SIZE szAvailable) {
  SIZE sz = CListContainerElementUI::EstimateSize(szAvailable);
  if (sz.cx == 0 && m_pManager != nullptr) {
    const CDuiString text = GetText();
    const int font = m_pOwner != nullptr ? m_pOwner->GetListInfo()->nFont : -1;
    sz.cx = CRenderEngine::GetTextSize(m_pManager, text.GetData(), font, DT_SINGLELINE).cx + Scale(48);
  }
  return sz;
}

void CMenuElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  if (name.CompareNoCase(L"checkitem") == 0) {
    SetCheckItem(ParseBool(pstrValue));
  } else if (name.CompareNoCase(L"checked") == 0) {
    SetChecked(ParseBool(pstrValue));
  } else {
    CListContainerElementUI::SetAttribute(pstrName, pstrValue);
  }
}

void CMenuElementUI::PaintText(HDC hDC) {
  if (m_pManager == nullptr || GetCount() > 0) return;
  const TListInfoUI* info = m_pOwner != nullptr ? m_pOwner->GetListInfo() : nullptr;
  const DWORD colour = info == nullptr ? 0xFF000000 : (!IsEnabled() ? info->dwDisabledTextColor
                                                      : m_bSelected ? info->dwSelectedTextColor
                                                      : m_bHot      ? info->dwHotTextColor
                                                                    : info->dwTextColor);
  const int font = info != nullptr ? info->nFont : -1;
  RECT rc{m_rcItem.left + Scale(24), m_rcItem.top, m_rcItem.right - Scale(16), m_rcItem.bottom};
  CRenderEngine::DrawText(hDC, m_pManager, rc, GetText().GetData(), colour, font, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (m_bCheckItem && m_bChecked) {
    RECT mark{m_rcItem.left + Scale(6), m_rcItem.top, m_rcItem.left + Scale(22), m_rcItem.bottom};
    CRenderEngine::DrawText(hDC, m_pManager, mark, L"\u2713", colour, font, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  if (!m_subItems.empty()) {
    RECT arrow{m_rcItem.right - Scale(16), m_rcItem.top, m_rcItem.right - Scale(4), m_rcItem.bottom};
    CRenderEngine::DrawText(hDC, m_pManager, arrow, L"\u25B8", colour, font, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
}

}  // namespace DuiLib
