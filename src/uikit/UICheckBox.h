// CCheckBoxUI: an option without a group: each click toggles it and raises "selectchanged".
#pragma once

#include "uikit/UIOption.h"

namespace DuiLib {

class CCheckBoxUI : public COptionUI {
 public:
  CCheckBoxUI() = default;

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  bool GetCheck() const;
  void SetCheck(bool bCheck, bool bTriggerEvent = true);
};

}  // namespace DuiLib
