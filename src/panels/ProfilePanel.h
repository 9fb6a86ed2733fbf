// IProfilePanel: what a device page asks of its profile list panel. A panel that offers it answers
// GetInterface(kProfilePanelInterface) with this part; a page whose panel does not answer skips
// the profile list steps.
#pragma once

#include "uikit/UIString.h"

inline constexpr const wchar_t* kProfilePanelInterface = L"ProfilePanel";

class IProfilePanel {
 public:
  // The device kind decides which operation tabs the panel shows.
  virtual void SetDeviceType(int kind) = 0;
  // The folder of "ProfileList.ini" and the profile files, and the shipped default profile.
  virtual void SetProfilePaths(const CDuiString& folder, const CDuiString& defaultProfile) = 0;
  virtual void LoadProfileList() = 0;
  // 1 lighting, 2 keys, 3 macros, 4 system, 5 cursor, 6 voice, 7 voice changer, 8 surround, 9 screen.
  virtual void SelectOperationTab(int index) = 0;
  // The "profileUUID" of the selected profile.
  virtual CDuiString GetCurrentProfileId() = 0;
  // Restores the selected profile's file from the defaults.
  virtual void ResetProfile() = 0;

 protected:
  ~IProfilePanel() = default;
};
