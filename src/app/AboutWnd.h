// CAboutWnd: the modal about window; shows the application's version after a translated label.
// The opener owns the object; the window does not delete itself.
#pragma once

#include "app/SubWindowBase.h"

class CAboutWnd : public CSubWindowBase {
 public:
  CAboutWnd() = default;
  ~CAboutWnd() override = default;

  // "software_ver_label" := the translated "software_rev_text" followed by version.
  void SetVersionText(const DuiLib::CDuiString& version);

  void InitWindow() override;
  void OnFinalMessage(HWND hWnd) override;
  void OnClick(DuiLib::TNotifyUI& msg) override;
  void OnSelectChanged(DuiLib::TNotifyUI& msg);
  void OnItemSelect(DuiLib::TNotifyUI& msg);
  LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

  DUI_DECLARE_MESSAGE_MAP()

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(L"AboutWnd.xml"); }
  LPCTSTR GetWindowClassName() const override { return L"AboutWnd"; }
};
