// SDL key codes to the virtual-key codes that the kit's key handling uses.
#pragma once

#include <cstdint>

// 0 when the key has no virtual-key code.
int SdlKeyToVirtualKey(std::int32_t sdlKey);
