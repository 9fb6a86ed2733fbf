// CVoice6533ControlUI: the equaliser and microphone panel of the headset page.
// For now it is the kit's CVerticalLayoutUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIVerticalLayout.h"

class CVoice6533ControlUI : public DuiLib::CVerticalLayoutUI {
 public:
  static DuiLib::CControlUI* CreateVoice6533ControlUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
