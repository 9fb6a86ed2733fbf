// CMsgWnd: the program's one modal message box (a question with confirm and cancel, or a notice
// with confirm only). ShowMessageBox opens it and returns 1 when the user confirms, else 0.
#pragma once

#include "uikit/WindowImplBase.h"

class CMsgWnd : public DuiLib::WindowImplBase {
 public:
  CMsgWnd() = default;
  ~CMsgWnd() override = default;

  // The DPI values a dialog can take; anything else falls back to 96.
  static bool IsSupportedDpi(int dpi);

  void SetTitle(const DuiLib::CDuiString& title);
  void SetMessageText(const DuiLib::CDuiString& text, bool isKey);
  // 0: confirm only; 1: confirm and cancel; other values keep the skin's buttons.
  void SetButtons(int mode);
  // Sets the box's own DPI. Only this window is scaled: the main window and the other dialogs
  // keep theirs, also when the request is refused and the box falls back to 96.
  void SetDpi(int dpi);
  int GetDpi() const { return m_dpi; }

  void InitWindow() override;
  void OnFinalMessage(HWND hWnd) override;
  void OnClick(DuiLib::TNotifyUI& msg) override;
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

  DUI_DECLARE_MESSAGE_MAP()

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(L"XML_MSG"); }
  LPCTSTR GetWindowClassName() const override { return L"MsgWnd"; }

 private:
  DuiLib::CControlUI* m_closeBtn = nullptr;
  int m_dpi = 96;
};

// Opens a modal box over parent (may be null) and returns 1 for confirm, 0 for cancel or close.
// title may be null or empty (the skin's title stays); text is a language key when isKey is set;
// buttons 0 confirm only, 1 confirm and cancel.
int ShowMessageBox(HWND parent, LPCTSTR title, LPCTSTR text, int dpi, bool isKey, int buttons);
