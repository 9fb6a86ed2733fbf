// CSelectPanelUI: the panel of a device picture that holds its key and light buttons and the rubber-band selection over them.
// For now it is the kit's CContainerUI under its own class name, so that skins build it and the
// pages find it; its own behaviour comes with the panel's operations.
#pragma once

#include "uikit/UIContainer.h"

class CSelectPanelUI : public DuiLib::CContainerUI {
 public:
  static DuiLib::CControlUI* CreateSelectPanelUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
