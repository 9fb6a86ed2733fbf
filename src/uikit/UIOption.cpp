#include "uikit/UIOption.h"

#include <cwchar>

#include "uikit/UIManager.h"
#include "uikit/UITabLayout.h"

namespace DuiLib {

namespace {
bool Is(LPCTSTR a, LPCTSTR b) { return EqualsNoCase(a, b); }
}  // namespace

COptionUI::COptionUI() = default;

COptionUI::~COptionUI() {
  if (m_pManager != nullptr && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
}

LPCTSTR COptionUI::GetClass() const { return L"OptionUI"; }

void* COptionUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && Is(pstrName, L"Option")) return this;
  return CButtonUI::GetInterface(pstrName);
}

void COptionUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  if (m_pManager != nullptr && m_pManager != pManager && !m_sGroupName.IsEmpty()) {
    m_pManager->RemoveOptionGroup(m_sGroupName, this);
  }
  CButtonUI::SetManager(pManager, pParent, bInit);
  if (bInit && m_pManager != nullptr && !m_sGroupName.IsEmpty()) {
    m_pManager->AddOptionGroup(m_sGroupName, this);
    // An option that joins its group selected takes the selection over, silently.
    if (m_bSelected) {
      m_bSelected = false;
      Selected(true, false);
    }
  }
}

bool COptionUI::Activate() {
  if (!CButtonUI::Activate()) return false;
  if (!m_sGroupName.IsEmpty()) Selected(true);
  else Selected(!m_bSelected);
  return true;
}

LPCTSTR COptionUI::GetGroup() const { return m_sGroupName; }

void COptionUI::SetGroup(LPCTSTR pStrGroupName) {
  const CDuiString name(pStrGroupName);
  if (name == m_sGroupName) return;
  if (m_pManager != nullptr && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
  m_sGroupName = name;
  if (m_pManager != nullptr && !m_sGroupName.IsEmpty() && m_pParent != nullptr) {
    m_pManager->AddOptionGroup(m_sGroupName, this);
  }
  Selected(m_bSelected, false);
}

bool COptionUI::IsSelected() const { return m_bSelected; }

void COptionUI::Selected(bool bSelected, bool bTriggerEvent) {
  if (m_bSelected == bSelected) return;
  m_bSelected = bSelected;
  if (m_bSelected) m_uButtonState |= UISTATE_SELECTED;
  else m_uButtonState &= ~UISTATE_SELECTED;
  Invalidate();
  if (m_pManager == nullptr) return;
  if (m_bSelected) SelectBoundTab();
  if (m_sGroupName.IsEmpty()) {
    if (bTriggerEvent) m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED);
    return;
  }
  if (!m_bSelected) return;
  // Copy: deselecting cannot change the group, but a notifier run below might.
  const std::vector<CControlUI*>* group = m_pManager->GetOptionGroup(m_sGroupName);
  if (group != nullptr) {
    const std::vector<CControlUI*> members = *group;
    for (CControlUI* member : members) {
      if (member == this) continue;
      if (auto* option = static_cast<COptionUI*>(member->GetInterface(L"Option"))) option->Selected(false, false);
    }
  }
  if (bTriggerEvent) m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED);
}

void COptionUI::BindTabLayoutName(LPCTSTR pstrName) { m_sBindTabLayoutName = pstrName != nullptr ? pstrName : L""; }
void COptionUI::BindTabIndex(int index) { m_nBindTabIndex = index; }
LPCTSTR COptionUI::GetBindTabLayoutName() const { return m_sBindTabLayoutName; }
int COptionUI::GetBindTabLayoutIndex() const { return m_nBindTabIndex; }

void COptionUI::SelectBoundTab() {
  if (m_sBindTabLayoutName.IsEmpty() || m_nBindTabIndex < 0 || m_pManager == nullptr) return;
  CControlUI* found = m_pManager->FindControl(m_sBindTabLayoutName);
  auto* tab = found != nullptr ? static_cast<CTabLayoutUI*>(found->GetInterface(L"TabLayout")) : nullptr;
  if (tab != nullptr) tab->SelectItem(m_nBindTabIndex);
}

LPCTSTR COptionUI::GetSelectedImage() const { return m_sSelectedImage; }
void COptionUI::SetSelectedImage(LPCTSTR pStrImage) {
  m_sSelectedImage = pStrImage;
  Invalidate();
}
LPCTSTR COptionUI::GetSelectedHotImage() const { return m_sSelectedHotImage; }
void COptionUI::SetSelectedHotImage(LPCTSTR pStrImage) {
  m_sSelectedHotImage = pStrImage;
  Invalidate();
}
LPCTSTR COptionUI::GetSelectedForedImage() const { return m_sSelectedForeImage; }
void COptionUI::SetSelectedForedImage(LPCTSTR pStrImage) {
  m_sSelectedForeImage = pStrImage;
  Invalidate();
}
DWORD COptionUI::GetSelectedTextColor() const { return m_dwSelectedTextColor; }
void COptionUI::SetSelectedTextColor(DWORD dwTextColor) {
  m_dwSelectedTextColor = dwTextColor;
  Invalidate();
}
DWORD COptionUI::GetSelectedBkColor() const { return m_dwSelectedBkColor; }
void COptionUI::SetSelectedBkColor(DWORD dwBkColor) {
  m_dwSelectedBkColor = dwBkColor;
  Invalidate();
}

void COptionUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (Is(pstrName, L"group")) SetGroup(pstrValue);
  else if (Is(pstrName, L"selected")) Selected(ParseBool(pstrValue), false);
  else if (Is(pstrName, L"bindtablayoutname")) BindTabLayoutName(pstrValue);
  else if (Is(pstrName, L"bindtabindex")) BindTabIndex(static_cast<int>(wcstol(pstrValue, nullptr, 10)));
  else if (Is(pstrName, L"selectedimage")) SetSelectedImage(pstrValue);
  else if (Is(pstrName, L"selectedhotimage")) SetSelectedHotImage(pstrValue);
  else if (Is(pstrName, L"selectedforeimage")) SetSelectedForedImage(pstrValue);
  else if (Is(pstrName, L"selectedtextcolor")) SetSelectedTextColor(ParseColor(pstrValue));
  else if (Is(pstrName, L"selectedbkcolor")) SetSelectedBkColor(ParseColor(pstrValue));
  else CButtonUI::SetAttribute(pstrName, pstrValue);
}

void COptionUI::PaintBkColor(HDC hDC) {
  if (m_bSelected && m_dwSelectedBkColor != 0) {
    SyncStateBits();
    const DWORD saved = m_dwBackColor;
    m_dwBackColor = m_dwSelectedBkColor;
    CLabelUI::PaintBkColor(hDC);
    m_dwBackColor = saved;
    return;
  }
  CButtonUI::PaintBkColor(hDC);
}

void COptionUI::PaintStatusImage(HDC hDC) {
  if (m_bSelected) {
    SyncStateBits();
    if ((m_uButtonState & UISTATE_HOT) != 0 && !m_sSelectedHotImage.IsEmpty() && DrawImage(hDC, m_sSelectedHotImage)) return;
    if (!m_sSelectedImage.IsEmpty() && DrawImage(hDC, m_sSelectedImage)) return;
  }
  CButtonUI::PaintStatusImage(hDC);
}

void COptionUI::PaintForeImage(HDC hDC) {
  if (m_bSelected && !m_sSelectedForeImage.IsEmpty() && DrawImage(hDC, m_sSelectedForeImage)) return;
  CButtonUI::PaintForeImage(hDC);
}

void COptionUI::PaintText(HDC hDC) {
  if (m_bSelected && m_dwSelectedTextColor != 0 && IsEnabled()) {
    DrawLabelText(hDC, GetText(), m_dwSelectedTextColor);
    return;
  }
  CButtonUI::PaintText(hDC);
}

}  // namespace DuiLib
