// CCloudShareListItemUI: a row of the cloud-share list. It tracks the pointer (hot), reports its
// activation as "itemactivate" without selecting itself, and while the pointer is over an
// unselected row it draws a 1-pixel frame in the owner list's hot colour when the list names a
// hot image.
#pragma once

#include "uikit/UIListContainerElement.h"

class CCloudShareListItemUI : public DuiLib::CListContainerElementUI {
 public:
  static DuiLib::CControlUI* CreateCloudShareListItemUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  bool Activate() override;
  void DoEvent(DuiLib::TEventUI& event) override;
  void PaintBkColor(HDC hDC) override;
  bool IsHot() const { return m_bHot; }
};
