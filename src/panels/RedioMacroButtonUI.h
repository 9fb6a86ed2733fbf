// CRedioMacroButtonUI: the button of the macro editor's record controls. It behaves and paints as
// the kit's button; its "redioimage" is kept but not drawn.
#pragma once

#include "uikit/UIButton.h"

class CRedioMacroButtonUI : public DuiLib::CButtonUI {
 public:
  static DuiLib::CControlUI* CreateRedioMacroButtonUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  LPCTSTR GetRedioImage() const { return m_sRedioImage; }

  void DoInit() override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

 private:
  CDuiString m_sRedioImage;
};
