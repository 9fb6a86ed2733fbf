// The program's own control classes, registered with the kit's control factory under their class
// names.
#pragma once

#include <array>
#include <cstddef>

inline constexpr std::size_t kProgramControlCount = 24;

// The class names in registration order.
extern const std::array<const wchar_t*, kProgramControlCount> kProgramControlClasses;

void RegisterProgramControls();
