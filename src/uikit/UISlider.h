// CSliderUI: a progress bar with a thumb the user drags. While the thumb moves it raises
// "movevaluechanged" for every new value; the release raises one "valuechanged". A press on the
// bar jumps there, the wheel steps by the step size ("valuechanged" at once). Setting the value
// from code raises nothing.
#pragma once

#include "uikit/UIProgress.h"

namespace DuiLib {

class CSliderUI : public CProgressUI {
 public:
  CSliderUI();
  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  int GetChangeStep() const { return m_nStep; }
  void SetChangeStep(int step) { m_nStep = step > 0 ? step : 1; }
  SIZE GetThumbSize() const { return m_szThumb; }
  void SetThumbSize(SIZE szXY) { m_szThumb = szXY; }
  RECT GetThumbRect() const;
  LPCTSTR GetThumbImage() const { return m_sThumbImage.GetData(); }
  void SetThumbImage(LPCTSTR pStrImage);
  void SetThumbHotImage(LPCTSTR pStrImage);
  void SetThumbPushedImage(LPCTSTR pStrImage);
  bool IsSendMoveValue() const { return m_bSendMove; }
  void SetCanSendMove(bool bCanSend) { m_bSendMove = bCanSend; }

  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  // The thumb is painted over the bar's fill (colour and image), not under it.
  void PaintForeImage(HDC hDC) override;

 private:
  int ValueAt(POINT pt) const;

  SIZE m_szThumb{10, 10};
  int m_nStep = 1;
  bool m_bSendMove = true;
  bool m_bDragging = false;
  bool m_bThumbHot = false;
  CDuiString m_sThumbImage;
  CDuiString m_sThumbHotImage;
  CDuiString m_sThumbPushedImage;
};

}  // namespace DuiLib
