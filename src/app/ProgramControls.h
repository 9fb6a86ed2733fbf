// The program's own control classes, registered with the kit's control factory under their class
// names, and the hooks through which the device pages reach the key buttons and power widgets.
#pragma once

#include <array>

// The 24 class names in registration order.
extern const std::array<const wchar_t*, 24> kProgramControlClasses;

void RegisterProgramControls();
