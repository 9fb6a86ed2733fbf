#include "uikit/UIMenuList.h"

#include <cwchar>

#include "uikit/UIMenu.h"

namespace DuiLib {

CMenuUI::CMenuUI() {
  GetListInfo()->dwSelectedBkColor = 0;
  GetListInfo()->nItemHeight = 28;
}

LPCTSTR CMenuUI::GetClass() const { return L"MenuUI"; }

void* CMenuUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"Menu") == 0) return this;
  return CListUI::GetInterface(pstrName);
}

void CMenuUI::OnItemClick(int iIndex) {
  if (m_pMenuWnd != nullptr) m_pMenuWnd->OnItemClick(iIndex);
}

}  // namespace DuiLib
