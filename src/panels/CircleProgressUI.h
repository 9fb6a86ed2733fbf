// CCircleProgressUI: a ring that shows a progress value.
// For now it is the kit's CControlUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIControl.h"

class CCircleProgressUI : public DuiLib::CControlUI {
 public:
  static DuiLib::CControlUI* CreateCircleProgressUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
