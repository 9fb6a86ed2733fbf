/*
 * Names the check box for class and interface lookups and maps its checked state onto the selected
 * state that COptionUI keeps.
 */
#include "uikit/UICheckBox.h"

#include <cwchar>

namespace DuiLib {

LPCTSTR CCheckBoxUI::GetClass() const { return L"CheckBoxUI"; }

void* CCheckBoxUI::GetInterface(LPCTSTR pstrName) {
  if (EqualsNoCase(pstrName, L"CheckBox")) return this;
  return COptionUI::GetInterface(pstrName);
}

bool CCheckBoxUI::GetCheck() const { return IsSelected(); }

void CCheckBoxUI::SetCheck(bool bCheck, bool bTriggerEvent) { Selected(bCheck, bTriggerEvent); }

}  // namespace DuiLib
