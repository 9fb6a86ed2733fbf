// lomar-tz40-pro: the program on the user's display.
#include <cstdio>
#include <string>
#include <vector>

#include "app/ProgramEntry.h"
#include "platform/ComposeCache.h"
#include "platform/Folders.h"
#include "uikit/SdlScreen.h"
#include "uikit/UISkinPrefetch.h"

namespace {

// The skin files the main window reads before its first frame (the index, the window and the
// pages it builds at start-up with their shared templates).
const wchar_t* const kStartupSkins[] = {
    L"res.xml",
    L"main.xml",
    L"XML/DeviceXml/keyboarddevice.xml",
    L"XML/DeviceXml/mousedevice.xml",
    L"XML/DeviceXml/mousepaddevice.xml",
    L"XML/CustomControlXML/DeviceOption.xml",
    L"XML/CustomControlXML/DeviceProfile.xml",
    L"XML/CustomControlXML/KeySetControl.xml",
    L"XML/CustomControlXML/LightControl.xml",
    L"XML/CustomControlXML/MacroControl.xml",
    L"XML/CustomControlXML/MpDevicePower.xml",
    L"XML/CustomControlXML/ShootControl.xml",
};

std::vector<std::string> StartupSkinFiles() {
  const std::wstring skin = platform::JoinPath({platform::ProgramFolder(), L"skin"});
  std::vector<std::string> files;
  for (const wchar_t* name : kStartupSkins) files.push_back(platform::NativePath(platform::JoinPath({skin, name})));
  return files;
}

}  // namespace

int main() {
  // Set before any thread starts and ended once the read-ahead is joined: the display's start
  // reads the Compose table from the program's cache after the first start.
  platform::CComposeCacheScope composeCache;
  // The start-up's skin files are parsed on a worker while the display starts here; the windows
  // are built only after the join.
  DuiLib::CSkinPrefetch prefetch(StartupSkinFiles());
  DuiLib::CSdlScreen screen;
  if (!screen.Install()) {
    std::fprintf(stderr, "lomar-tz40-pro: no display to show the window on (is DISPLAY or WAYLAND_DISPLAY set?)\n");
    return 1;
  }
  prefetch.Join();
  composeCache.End();
  const int code = LomarMain(ProgramOptions{});
  screen.Uninstall();
  return code;
}
