// CAudioRecordUI: the control of the audio-reactive lighting.
// For now it is the kit's CControlUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIControl.h"

class CAudioRecordUI : public DuiLib::CControlUI {
 public:
  static DuiLib::CControlUI* CreateAudioRecordUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
