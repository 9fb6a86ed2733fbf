// CAboutWnd: the modal about window; shows the application's version after a translated label.
// The opener owns the object; the window does not delete itself.
#pragma once

#include "uikit/WindowImplBase.h"

class CAboutWnd : public DuiLib::WindowImplBase {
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
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

  DUI_DECLARE_MESSAGE_MAP()

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(L"AboutWnd.xml"); }
  LPCTSTR GetWindowClassName() const override { return L"AboutWnd"; }

 private:
  DuiLib::CControlUI* m_closeBtn = nullptr;
  DuiLib::CControlUI* m_maxBtn = nullptr;
  DuiLib::CControlUI* m_restoreBtn = nullptr;
  DuiLib::CControlUI* m_minBtn = nullptr;
  DuiLib::CControlUI* m_menuBtn = nullptr;
};
