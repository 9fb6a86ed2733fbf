// CControlFactory: makes controls by class name for the skin builder. The program registers its
// own control classes here under their class names ("CDeviceKeyButtonUI"); a skin tag finds its
// class by the tag itself or by "C" + tag + "UI", without regard to case.
#pragma once

#include <string>
#include <unordered_map>

#include "uikit/UIString.h"

namespace DuiLib {

class CControlUI;
using CreateClass = CControlUI* (*)();

class CControlFactory {
 public:
  static CControlFactory* GetInstance();

  // Registers (or replaces) the create function of a class name.
  void RegistControl(CDuiString strClassName, CreateClass pFunc);
  // A new control of that name, or nullptr when no class of that name is known.
  CControlUI* CreateControl(CDuiString strClassName) const;
  void Release();

 private:
  CControlFactory() = default;

  std::unordered_map<std::wstring, CreateClass> m_mapControl;
};

}  // namespace DuiLib
