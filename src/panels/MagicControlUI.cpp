/*
 * Looks up the panel's named children on first use, keeps the pointers and drives them as one
 * group of options. A failed lookup returns null and is not remembered: the setters skip that
 * child, and a later call searches again once the manager or the child exists. The chosen voice is
 * kept in m_magicType, apart from the state of the option controls.
 */
#include "panels/MagicControlUI.h"

#include <cwchar>
#include <string>

#include "uikit/UIManager.h"
#include "uikit/UIOption.h"

using namespace DuiLib;

namespace {

COptionUI* AsOption(CControlUI* control) {
  return control == nullptr ? nullptr : static_cast<COptionUI*>(control->GetInterface(L"Option"));
}

}  // namespace

CControlUI* CMagicControlUI::CreateMagicControlUI() { return new CMagicControlUI; }

LPCTSTR CMagicControlUI::GetClass() const { return L"MagicControl"; }

void* CMagicControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MagicControl") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

CControlUI* CMagicControlUI::Find(const wchar_t* name) {
  CPaintManagerUI* manager = GetManager();
  if (manager == nullptr) return nullptr;
  return manager->FindSubControlByName(this, name);
}

CControlUI* CMagicControlUI::OptionLayout() {
  if (m_optionLayout == nullptr) m_optionLayout = Find(L"magic_option_layout");
  return m_optionLayout;
}

COptionUI* CMagicControlUI::EnableOption() {
  if (m_enableOption == nullptr) m_enableOption = AsOption(Find(L"magic_enable_option"));
  return m_enableOption;
}

// The type must be 1 to kMagicTypeCount, since it indexes the cache without a check: type 3 uses
// slot 2 and the name "magic_option_3".
COptionUI* CMagicControlUI::TypeOption(int type) {
  COptionUI*& option = m_typeOptions[type - 1];
  if (option == nullptr) option = AsOption(Find((L"magic_option_" + std::to_wstring(type)).c_str()));
  return option;
}

void CMagicControlUI::EnableMagicOptions(bool enable) {
  if (CControlUI* layout = OptionLayout()) layout->SetEnabled(enable);
}

void CMagicControlUI::SetMagicEnabled(bool enable) {
  if (COptionUI* option = EnableOption()) option->Selected(enable, false);
  EnableMagicOptions(enable);
}

bool CMagicControlUI::IsMagicEnabled() {
  COptionUI* option = EnableOption();
  return option != nullptr && option->IsSelected();
}

void CMagicControlUI::SelectMagicType(int type) {
  for (int t = 1; t <= kMagicTypeCount; ++t) {
    if (COptionUI* option = TypeOption(t)) option->Selected(false, false);
  }
  if (type < 1 || type > kMagicTypeCount) {
    m_magicType = 0;
    return;
  }
  // Stored even when the option is not found, so GetMagicType still returns the requested voice.
  m_magicType = type;
  if (COptionUI* option = TypeOption(type)) option->Selected(true, false);
}
