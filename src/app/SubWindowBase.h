// CSubWindowBase: what the program's small dialogs (about, colour picker, audio colour groups,
// settings) handle alike: the system menu's close, their own messages passed to
// OnWindowMessage, a move to another screen's DPI, and their caption buttons.
#pragma once

#include "uikit/WindowImplBase.h"

class CSubWindowBase : public DuiLib::WindowImplBase {
 public:
  // The system menu's close ends the dialog with code 0, as its close button does.
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  virtual LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) = 0;

 protected:
  // dpi when the program supports it, otherwise 96 (and a trace line).
  static int SupportedDpiOr96(int dpi);
  // Follows a WM_DPICHANGED: the new DPI (low word of wParam) and its pictures, the window moved
  // to the rectangle lParam suggests (when given), the layout redone.
  void FollowDpiChange(WPARAM wParam, LPARAM lParam);
  // Finds the caption's buttons in the skin (null for those it has not).
  void FindCaptionButtons();

  DuiLib::CControlUI* m_closeBtn = nullptr;
  DuiLib::CControlUI* m_maxBtn = nullptr;
  DuiLib::CControlUI* m_restoreBtn = nullptr;
  DuiLib::CControlUI* m_minBtn = nullptr;
  DuiLib::CControlUI* m_menuBtn = nullptr;
  DuiLib::CControlUI* m_laterBtn = nullptr;
};
