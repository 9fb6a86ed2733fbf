// The simulated keyboard's firmware tables: the key code triple {type, parameter, code} of each
// of its key slots, in the order of its key matrix.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// 3 bytes per key slot.
const std::vector<std::uint8_t>& SimKeyboardKeyCodes();

}  // namespace sim
