// FindDescendantByName: the first control below root, depth first in child order, whose name is
// name (root itself is not looked at); null when there is none or root holds no children. The
// panels and the device pages find their skin's named controls with it.
#pragma once

#include "uikit/UIContainer.h"
#include "uikit/UIString.h"

inline DuiLib::CControlUI* FindDescendantByName(DuiLib::CControlUI* root, const CDuiString& name) {
  auto* container = dynamic_cast<DuiLib::CContainerUI*>(root);
  if (container == nullptr) return nullptr;
  for (int i = 0; i < container->GetCount(); ++i) {
    DuiLib::CControlUI* child = container->GetItemAt(i);
    if (child == nullptr) continue;
    if (child->GetName() == name) return child;
    if (DuiLib::CControlUI* found = FindDescendantByName(child, name)) return found;
  }
  return nullptr;
}
