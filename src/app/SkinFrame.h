// CSkinFrame: the small popup under the main window's skin button where the user picks the
// window's background colour or picture. A choice is broadcast as a skin-change notice; a picture
// choice and the reset are also noted in "main.ini" in the user data folder. Only one popup is
// open at a time; it closes as soon as it loses the focus (a click anywhere else) and deletes
// itself when it is gone.
#pragma once

#include <string>

#include "uikit/WindowImplBase.h"

class CSkinFrame : public DuiLib::WindowImplBase {
 public:
  // The reset background.
  static constexpr const wchar_t* kDefaultImage = L"common/background.png";

  // Creates the popup at once, placed under the anchor in the owner's client coordinates. An open
  // popup is closed first. iniPath is the "main.ini" the choices are noted in.
  CSkinFrame(HWND owner, DuiLib::CControlUI* anchor, std::string iniPath);
  // The open popup, null when none.
  static CSkinFrame* Current();

  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  void OnFinalMessage(HWND hWnd) override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void PositionBelowButton();
  void OnSkinClick(DuiLib::CControlUI* sender);

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(L"skin.xml"); }
  LPCTSTR GetWindowClassName() const override { return L"UISkinFrame"; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }

 private:
  ~CSkinFrame() override;
  void NoteInIni(const char* flags, const DuiLib::CDuiString& image);
  void SelectTab(int page);
  void ChooseCustomImage();

  HWND m_owner = nullptr;
  DuiLib::CControlUI* m_anchor = nullptr;
  std::string m_iniPath;
  bool m_closing = false;
};
