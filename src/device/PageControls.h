// Finding the controls of a device page's skin: the part of a control that answers an interface,
// and the first control under a root (the root included) that has a name or answers an
// interface. Null in, null out.
#pragma once

#include "uikit/UIContainer.h"
#include "uikit/UIString.h"

namespace pagecontrols {

template <typename T>
T* InterfaceOf(DuiLib::CControlUI* control, const wchar_t* interfaceName) {
  return control != nullptr ? static_cast<T*>(control->GetInterface(interfaceName)) : nullptr;
}

// Depth first through every control that answers "Container".
inline DuiLib::CControlUI* FindByName(DuiLib::CControlUI* root, const wchar_t* name) {
  if (root == nullptr) return nullptr;
  if (root->GetName() == name) return root;
  auto* container = InterfaceOf<DuiLib::CContainerUI>(root, L"Container");
  if (container == nullptr) return nullptr;
  for (int i = 0; i < container->GetCount(); ++i) {
    if (DuiLib::CControlUI* found = FindByName(container->GetItemAt(i), name)) return found;
  }
  return nullptr;
}

// Depth first through every control that is a container.
inline DuiLib::CControlUI* FindAnswering(DuiLib::CControlUI* root, const wchar_t* interfaceName) {
  if (root == nullptr) return nullptr;
  if (root->GetInterface(interfaceName) != nullptr) return root;
  auto* container = dynamic_cast<DuiLib::CContainerUI*>(root);
  if (container == nullptr) return nullptr;
  for (int i = 0; i < container->GetCount(); ++i) {
    if (DuiLib::CControlUI* found = FindAnswering(container->GetItemAt(i), interfaceName)) return found;
  }
  return nullptr;
}

}  // namespace pagecontrols
