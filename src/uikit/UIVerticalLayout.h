// CVerticalLayoutUI: children in a column, top to bottom. A child with a fixed height keeps it;
// the others share what is left equally, within their minimum and maximum heights. A child
// without a fixed width fills the width, one with it is aligned by the child alignment.
#pragma once

#include "uikit/UIContainer.h"

namespace DuiLib {

class CVerticalLayoutUI : public CContainerUI {
 public:
  CVerticalLayoutUI() = default;

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
};

}  // namespace DuiLib
