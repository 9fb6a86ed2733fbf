// CSdlScreen: the kit's windows on a real display through SDL. Install makes it the screen of
// new windows and the input source of the UI thread's message loop.
#pragma once

#include "uikit/SdlBackend.h"
#include "uikit/UIWindowScreen.h"

namespace DuiLib {

class CSdlScreen : public IUIScreen {
 public:
  CSdlScreen();
  ~CSdlScreen() override;
  // Starts SDL and installs the screen; false (nothing installed) when there is no display.
  bool Install();
  void Uninstall();
  CSdlBackend& Backend() { return m_backend; }

  std::unique_ptr<IWindowBackend> CreateWindowBackend(HWND hwnd, const UIWindowCreateInfo& info) override;
  void ForgetWindow(HWND hwnd) override;
  void ShowWindow(HWND hwnd, bool show, bool activate) override;
  void MoveWindow(HWND hwnd, const RECT& rect) override;
  void SetMinimized(HWND hwnd, bool minimized) override;
  void SetMaximized(HWND hwnd, bool maximized) override;
  void SetTopmost(HWND hwnd, bool topmost) override;
  void RaiseWindow(HWND hwnd) override;
  void EnableInput(HWND hwnd, bool enable) override;
  bool IsInputEnabled(HWND hwnd) const override;
  void SetFocus(HWND hwnd) override;
  HWND GetFocus() const override;
  void SetIcon(HWND hwnd, const CUICursor& picture) override;
  void SetCursor(HWND hwnd, const CUICursor* cursor) override;
  void SetCaptionArea(HWND hwnd, const RECT& caption) override;
  void StartTextInput(HWND hwnd, const RECT& caret) override;
  void StopTextInput(HWND hwnd) override;
  bool GetMonitor(HWND hwnd, RECT& full, RECT& work, int& dpi) const override;
  POINT GetCursorPos() const override;
  bool IsKeyDown(UINT vk) const override;
  void SetClipboardText(const std::wstring& text) override;
  std::wstring GetClipboardText() const override;

 private:
  CSdlBackend m_backend;
  bool m_installed = false;
};

}  // namespace DuiLib
