#include "panels/CloudShareListItemUI.h"

#include <cwchar>

DuiLib::CControlUI* CCloudShareListItemUI::CreateCloudShareListItemUI() { return new CCloudShareListItemUI; }

LPCTSTR CCloudShareListItemUI::GetClass() const { return L"CloudShareListItem"; }

void* CCloudShareListItemUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"CloudShareListItem") == 0) return this;
  return DuiLib::CListContainerElementUI::GetInterface(pstrName);
}
