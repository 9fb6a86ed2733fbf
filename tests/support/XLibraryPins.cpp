#include "XLibraryPins.h"

#include <dlfcn.h>

namespace testsupport {

void PinXLibraries() {
  static const char* const kLibraries[] = {
      "libX11.so.6",    "libXext.so.6",    "libXcursor.so.1",  "libXi.so.6",      "libXrandr.so.2",
      "libXss.so.1",    "libXinerama.so.1", "libXxf86vm.so.1", "libxkbcommon.so.0", "libdbus-1.so.3",
  };
  for (const char* name : kLibraries) dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace testsupport

// Allocations that fontconfig and the X and D-Bus client libraries keep until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libX11.so\n"
         "leak:libXi.so\n"
         "leak:libXcursor.so\n"
         "leak:libxkbcommon.so\n"
         "leak:libdbus-1.so\n";
}
