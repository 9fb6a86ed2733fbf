// CWndUI: keeps a window of the kit over the control's own rectangle. Whenever the control moves
// or is shown or hidden, the hosted window follows: it takes the control's rectangle (in screen
// pixels when it is not a child of the control's window) without being activated or raised, and
// is shown exactly while the control is visible. Without a hosted window nothing happens.
#pragma once

#include "uikit/UIControl.h"

class CWndUI : public DuiLib::CControlUI {
 public:
  static DuiLib::CControlUI* CreateWndUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // The window to keep over the control (null: none); it follows at once.
  void Attach(HWND hWnd);
  HWND GetHostedWindow() const { return m_hWnd; }

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void SetVisible(bool bVisible = true) override;
  void SetInternVisible(bool bVisible = true) override;

 private:
  void FollowControl();

  HWND m_hWnd = nullptr;
};
