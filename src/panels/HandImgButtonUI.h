// CHandImgButtonUI: a button drawn from pictures.
// For now it is the kit's CButtonUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIButton.h"

class CHandImgButtonUI : public DuiLib::CButtonUI {
 public:
  static DuiLib::CControlUI* CreateHandImgButtonUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
