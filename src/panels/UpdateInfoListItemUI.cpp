#include "panels/UpdateInfoListItemUI.h"

#include <cwchar>

DuiLib::CControlUI* CUpdateInfoListItemUI::CreateUpdateInfoListItem() { return new CUpdateInfoListItemUI; }

LPCTSTR CUpdateInfoListItemUI::GetClass() const { return L"UpdateInfoListItem"; }

void* CUpdateInfoListItemUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"UpdateInfoListItem") == 0) return this;
  return CListContainerElementUI::GetInterface(pstrName);
}
