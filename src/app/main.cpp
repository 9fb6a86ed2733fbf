// lomar-tz40-pro: the program on the user's display.
#include <cstdio>

#include "app/ProgramEntry.h"
#include "uikit/SdlScreen.h"

int main() {
  DuiLib::CSdlScreen screen;
  if (!screen.Install()) {
    std::fprintf(stderr, "lomar-tz40-pro: no display to show the window on (is DISPLAY or WAYLAND_DISPLAY set?)\n");
    return 1;
  }
  const int code = LomarMain(ProgramOptions{});
  screen.Uninstall();
  return code;
}
