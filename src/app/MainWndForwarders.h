// CMainWndForwarders: the main window's operations as its routing, menus and messages reach them,
// bound to one CMainWnd. The window's own operations (device list, device pages, start-up) are
// passed on to it; language, DPI layout, menus, the about window and the window's show and hide
// are done here. Operations of later areas keep the empty bodies of CMainWndOperations.
#pragma once

#include <memory>

#include "app/MainWndLanguage.h"
#include "app/DeviceHook.h"
#include "app/MainWndOperations.h"
#include "panels/KeyAction.h"
#include "platform/PowerNotify.h"

class CMainWnd;
class CKeySetControlUI;
class CMorvantaUSBDevice;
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

  // Key capture (MainWndKeys.cpp).
  void SetKeyHook(bool install) override;
  void OnHookMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnHookSingleKey(WPARAM keyMessage, LPARAM record);
  CDeviceHook& DeviceHook() { return m_deviceHook; }

  // Key assignment edits of the selected keyboard or mouse (MainWndKeys.cpp).
  void StageKeyEdit() override;
  void RestoreDefaultKeyAction() override;
  void CancelKeyEdit() override;
  void SaveKeysToDevice() override;
  void OnKeyFunctionSelected() override;
  void OnMacroOverModeSelected() override;
  void OnModifierOptionSelected(int option) override;
  void SetEditIdle(bool includeNavigation, bool idle) override;
  // False while a key edit is pending or a macro is being recorded.
  bool IsEditIdle() const { return m_editIdle; }

 private:
  CKeySetControlUI* SelectedKeySetPanel();
  // Stages the record as the selected key's edit and shows it; the window then has an edit pending.
  void StageKeyRecord(CMorvantaUSBDevice* device, const KeyAssignRecord* record);
  // Sends the macros the key assignments use; false when they do not fit the device's memory,
  // and then nothing after them is sent.
  bool RunMacroDownload(CMorvantaUSBDevice& device);

  void SetPagesHidden(bool hidden);
  void SettleNoDeviceNotice();
  void ApplyLayout();

  CMainWnd& m_wnd;
  std::unique_ptr<CMainWndLanguage> m_language;
  platform::CPowerNotify m_power;
  DuiLib::CMenuWnd* m_trayMenu = nullptr;
  DuiLib::CMenuWnd* m_actionMenu = nullptr;
  CDeviceHook m_deviceHook;
  bool m_editIdle = true;
};
