// CLightControlUI: the lighting panel of a device page.
// For now it is the kit's CVerticalLayoutUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIVerticalLayout.h"

class CLightControlUI : public DuiLib::CVerticalLayoutUI {
 public:
  static DuiLib::CControlUI* CreateLightControlUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
