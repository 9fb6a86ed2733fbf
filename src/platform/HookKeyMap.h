// The keys the input hook reports, as the Windows low-level keyboard hook reports them: the
// virtual-key code, the set-1 scan code without its 0xE0 prefix, and the extended flag that
// stands for the prefix. Keys come in as evdev codes (X key code - 8) from the X server, or as
// HID usages (SDL scan codes) from the program's own windows.
#pragma once

#include "platform/Types.h"

namespace platform {

struct HookKey {
  DWORD vkCode = 0;
  DWORD scanCode = 0;
  bool extended = false;
};

// False for a key the hook does not know; *out is then unchanged.
bool KeyFromEvdev(unsigned evdevCode, HookKey* out);
bool KeyFromUsage(unsigned usage, HookKey* out);
// The evdev code of a key, 0 when unknown.
unsigned EvdevFromKey(const HookKey& key);

}  // namespace platform
