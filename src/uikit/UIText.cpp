#include "uikit/UIText.h"

#include <cwchar>

namespace DuiLib {

CTextUI::CTextUI() { m_uTextStyle = DT_WORDBREAK; }

LPCTSTR CTextUI::GetClass() const { return L"TextUI"; }

void* CTextUI::GetInterface(LPCTSTR pstrName) {
  if (EqualsNoCase(pstrName, L"Text")) return this;
  return CLabelUI::GetInterface(pstrName);
}

}  // namespace DuiLib
