// The folders a device page works in: the shipped defaults in the program folder's
// "DefaultData", and the device's own data folder under the user's local application data,
// product name, kind name. The roots are the platform's folders unless set otherwise (tests
// point them at folders of their own). Every folder ends in '/'.
#pragma once

#include "uikit/UIString.h"

class CDeviceFolders {
 public:
  // Empty restores the default.
  static void SetLocalAppDataRoot(const CDuiString& folder);
  static void SetProgramFolder(const CDuiString& folder);
  static CDuiString LocalAppDataRoot();
  static CDuiString ProgramFolder();

  // The program folder followed by "DefaultData/".
  static CDuiString GetDefaultDataDir();
  // The shipped default profile of a device kind: GetDefaultDataDir, the kind name, ".Json".
  static CDuiString GetDefaultDataFile(const CDuiString& kindName);
  // The local application data, "LOMAR TZ40 PRO", the kind name, each created when missing.
  // Empty when the kind name is not a plain folder name or a folder cannot be created.
  static CDuiString GetDeviceDataDir(const CDuiString& kindName);
};
