// CTextUI: a label for running text: several lines, broken at words, by default.
#pragma once

#include "uikit/UILabel.h"

namespace DuiLib {

class CTextUI : public CLabelUI {
 public:
  CTextUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
};

}  // namespace DuiLib
