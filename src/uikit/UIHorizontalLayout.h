// CHorizontalLayoutUI: children in a row, left to right. A child with a fixed width keeps it;
// the others share what is left equally, within their minimum and maximum widths. A child
// without a fixed height fills the height, one with it is aligned by the child vertical alignment.
#pragma once

#include "uikit/UIContainer.h"

namespace DuiLib {

class CHorizontalLayoutUI : public CContainerUI {
 public:
  CHorizontalLayoutUI() = default;

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
};

}  // namespace DuiLib
