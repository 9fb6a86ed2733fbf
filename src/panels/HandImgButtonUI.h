// CHandImgButtonUI: a button that draws an extra picture (its hand image, an image description)
// over its state image. It tells its window when the pointer enters and leaves it ("msenter",
// "msleave"). The two delete images of the skins are kept but not drawn.
#pragma once

#include "uikit/UIButton.h"

class CHandImgButtonUI : public DuiLib::CButtonUI {
 public:
  static DuiLib::CControlUI* CreateHandImgButtonUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  LPCTSTR GetHandImage() const { return m_sHandImage; }
  void SetHandImage(LPCTSTR pStrImage);
  LPCTSTR GetDeleteNormalImage() const { return m_sDeleteNormalImage; }
  LPCTSTR GetDeleteHotImage() const { return m_sDeleteHotImage; }

  void DoEvent(DuiLib::TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintStatusImage(HDC hDC) override;

 private:
  CDuiString m_sHandImage;
  CDuiString m_sDeleteNormalImage;
  CDuiString m_sDeleteHotImage;
};
