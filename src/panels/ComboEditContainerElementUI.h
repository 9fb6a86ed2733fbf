// CComboEditContainerElementUI: one row of a combo whose rows can be edited.
// For now it is the kit's CListContainerElementUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIListContainerElement.h"

class CComboEditContainerElementUI : public DuiLib::CListContainerElementUI {
 public:
  static DuiLib::CControlUI* CreateComboEditContainerElementUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
