// CUpdateInfoListItemUI: one row of the settings window's update list. For now it is the kit's
// list row under its own class name; its states come with the settings window.
#pragma once

#include "uikit/UIListContainerElement.h"

class CUpdateInfoListItemUI : public DuiLib::CListContainerElementUI {
 public:
  static DuiLib::CControlUI* CreateUpdateInfoListItem();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};
