// Finding the controls of a device page's skin: the part of a control that answers an interface,
// the first control under a root (the root included) that has a name or answers an interface
// (null in, null out), and the index of an indexed control name such as "key_12".
#pragma once

#include <cstddef>

#include "device/TextUtils.h"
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

// The index after the prefix (case ignored) of an indexed name when it is below size, else -1.
inline int IndexWithPrefix(const CDuiString& name, const wchar_t* wantedPrefix, std::size_t size) {
  CDuiString prefix;
  int index = -1;
  if (!SplitNameIndex(name, prefix, index) || prefix.CompareNoCase(wantedPrefix) != 0) return -1;
  return index >= 0 && static_cast<std::size_t>(index) < size ? index : -1;
}

}  // namespace pagecontrols
