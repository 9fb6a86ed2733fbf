// CCloudShareListItemUI: one row of the cloud-share list.
// For now it is the kit's CListContainerElementUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIListContainerElement.h"

class CCloudShareListItemUI : public DuiLib::CListContainerElementUI {
 public:
  static DuiLib::CControlUI* CreateCloudShareListItemUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
