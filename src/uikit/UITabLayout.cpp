#include "uikit/UITabLayout.h"

#include <cwchar>

namespace DuiLib {

LPCTSTR CTabLayoutUI::GetClass() const { return L"TabLayoutUI"; }

void* CTabLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (EqualsNoCase(pstrName, L"TabLayout")) return this;
  return CContainerUI::GetInterface(pstrName);
}

bool CTabLayoutUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CTabLayoutUI::AddAt(CControlUI* pControl, int iIndex) {
  const int before = GetCount();
  if (!CContainerUI::AddAt(pControl, iIndex)) return false;
  // The first page added becomes current unless "selectedid" named another one; a page put in
  // front of the current one leaves the same page current.
  if (m_iCurSel < 0) m_iCurSel = 0;
  else if (m_iCurSel < before && iIndex <= m_iCurSel) ++m_iCurSel;
  ShowOnlyCurrent();
  return true;
}

bool CTabLayoutUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
  if (!CContainerUI::RemoveAt(iIndex, bDoNotDestroy)) return false;
  if (GetCount() == 0) {
    m_iCurSel = -1;
    return true;
  }
  if (iIndex < m_iCurSel || m_iCurSel >= GetCount()) --m_iCurSel;
  ShowOnlyCurrent();
  return true;
}

void CTabLayoutUI::RemoveAll() {
  CContainerUI::RemoveAll();
  m_iCurSel = -1;
}

int CTabLayoutUI::GetCurSel() const { return m_iCurSel; }

bool CTabLayoutUI::SelectItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return false;
  if (iIndex == m_iCurSel) return true;
  m_iCurSel = iIndex;
  ShowOnlyCurrent();
  NeedUpdate();
  return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* pControl) { return SelectItem(GetItemIndex(pControl)); }

void CTabLayoutUI::ShowOnlyCurrent() {
  for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == m_iCurSel);
}

void CTabLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (EqualsNoCase(pstrName, L"selectedid")) {
    const int index = static_cast<int>(std::wcstol(pstrValue, nullptr, 10));
    // Pages may not exist yet while the skin is being read; the index is kept for them.
    if (!SelectItem(index) && index >= 0) m_iCurSel = index;
    return;
  }
  CContainerUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace DuiLib
