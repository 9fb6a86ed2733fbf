// CMainWndForwarders: the main window's operations as its routing, menus and messages reach them,
// bound to one CMainWnd. The window's own operations (device list, device pages, start-up) are
// passed on to it; language, DPI layout, menus, the about window and the window's show and hide
// are done here. Operations of later areas keep the empty bodies of CMainWndOperations.
#pragma once

#include <memory>

#include "app/MainWndLanguage.h"
#include "app/DeviceHook.h"
#include "app/MainWndOperations.h"
#include "platform/PowerNotify.h"

class CMainWnd;
class CKeySetControlUI;
namespace DuiLib {
class CMenuWnd;
}

class CMainWndForwarders : public CMainWndOperations {
 public:
  explicit CMainWndForwarders(CMainWnd& wnd) : m_wnd(wnd) {}
  ~CMainWndForwarders() override;
  CMainWndForwarders(const CMainWndForwarders&) = delete;
  CMainWndForwarders& operator=(const CMainWndForwarders&) = delete;

  CMainWndLanguage* Language() { return m_language.get(); }
  DuiLib::CMenuWnd* TrayMenu() const { return m_trayMenu; }
  DuiLib::CMenuWnd* ActionMenu() const { return m_actionMenu; }
  // Destroys the popup menus (at the window's destruction).
  void DeleteMenus();

  void OnWindowInit() override;
  void OnDeviceOptionSelected() override;
  void SelectPrevDevice() override;
  void SelectNextDevice() override;
  void OnDeviceArrived(WPARAM row, LPARAM lParam) override;
  void OnDeviceRemoved(WPARAM row, LPARAM lParam) override;
  void OnDeviceOnline(WPARAM id, LPARAM online) override;
  void BringToFront() override;
  void StopWorkerThreads() override;

  void CloseToTray() override;
  void HideWindow() override;
  void ToggleLightControl() override;
  void ShowLightControlState(int on) override;
  void SetLightControl(int on) override;
  void SetSystemAwake(bool awake) override;
  void SetWindowActive(bool active) override;
  void ApplyGameLightMode(WPARAM event, LPARAM mode) override;
  void RestoreGameLight() override;
  void SendSysCommand(WPARAM command) override;
  void ShowAboutWindow() override;
  void ShowTrayMenu() override;
  void ShowMacroActionMenu(DuiLib::TNotifyUI& msg) override;
  void ExitProgram() override;
  void OnTrayLeftClick() override;
  void OnStartupLayout() override;
  void OnDisplayChange() override;
  void OnRootWindowSize() override;
  void OnDpiChanged(int dpi, const RECT* suggested) override;
  void OnLanguageChanged(int index) override;
  void ShowSettingProgress() override;
  void ClearUpdateBadge() override;

  // DPI stage controls of the selected page (MainWndDpi.cpp).
  void OnDpiStageEnabled(int stage) override;
  void OnDpiStageSelected(int stage) override;
  void OnDpiSliderChanged(int stage) override;
  void OnDpiSliderMoved(int stage) override;
  void OnDpiEditDone(int stage) override;

  // Key capture (MainWndKeys.cpp).
  void SetKeyHook(bool install) override;
  void OnHookMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnHookSingleKey(WPARAM keyMessage, LPARAM record);
  CDeviceHook& DeviceHook() { return m_deviceHook; }

 private:
  CKeySetControlUI* SelectedKeySetPanel();
  // control: a CMorvantaUSBDevice::DpiStageControl.
  void ApplyDpiStageControl(int control, int stage);

  void SetPagesHidden(bool hidden);
  void SettleNoDeviceNotice();
  void ApplyLayout();

  CMainWnd& m_wnd;
  std::unique_ptr<CMainWndLanguage> m_language;
  platform::CPowerNotify m_power;
  DuiLib::CMenuWnd* m_trayMenu = nullptr;
  DuiLib::CMenuWnd* m_actionMenu = nullptr;
  CDeviceHook m_deviceHook;
};
