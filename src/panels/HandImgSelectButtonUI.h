// CHandImgSelectButtonUI: an option drawn from pictures.
// For now it is the kit's COptionUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIOption.h"

class CHandImgSelectButtonUI : public DuiLib::COptionUI {
 public:
  static DuiLib::CControlUI* CreateHandImgSelectButtonUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
