#include "uikit/UIControlFactory.h"

namespace DuiLib {

namespace {
std::wstring Key(CDuiString name) {
  name.MakeLower();
  return name.str();
}
}  // namespace

CControlFactory* CControlFactory::GetInstance() {
  static CControlFactory instance;
  return &instance;
}

void CControlFactory::RegistControl(CDuiString strClassName, CreateClass pFunc) {
  if (strClassName.IsEmpty() || pFunc == nullptr) return;
  m_mapControl[Key(strClassName)] = pFunc;
}

CControlUI* CControlFactory::CreateControl(CDuiString strClassName) const {
  if (strClassName.IsEmpty()) return nullptr;
  auto it = m_mapControl.find(Key(strClassName));
  if (it == m_mapControl.end()) it = m_mapControl.find(Key(L"C" + strClassName + L"UI"));
  if (it == m_mapControl.end()) return nullptr;
  return it->second();
}

void CControlFactory::Release() { m_mapControl.clear(); }

}  // namespace DuiLib
