// CMainWndForwarders: the main window's operations as its routing, menus and messages reach them,
// bound to one CMainWnd. The window's own operations (device list, device pages, start-up) are
// passed on to it; language, DPI layout, menus, the about window and the window's show and hide
// are done here; the lighting commands come from CMainWndLightCommands. Operations of later areas keep the empty bodies of CMainWndOperations.
#pragma once

#include <memory>

#include "app/AudioRecorderLink.h"
#include "app/AudioSpectrum.h"
#include "app/AudioStyleSet.h"
#include "app/MainWndLanguage.h"
#include "app/MainWndMacroCommands.h"
#include "app/DeviceHook.h"
#include "app/MainWndOperations.h"
#include "app/MainWndProfileCommands.h"
#include "app/MainWndLightCommands.h"
#include "app/MainWndSubWindows.h"
#include "panels/KeyAction.h"
#include "platform/PowerNotify.h"

class CMainWnd;
class CKeySetControlUI;
class CMorvantaUSBDevice;
namespace DuiLib {
class CMenuWnd;
}

class CMainWndForwarders : public CMainWndLightCommands {
 public:
  explicit CMainWndForwarders(CMainWnd& wnd);
  ~CMainWndForwarders() override;
  CMainWndForwarders(const CMainWndForwarders&) = delete;
  CMainWndForwarders& operator=(const CMainWndForwarders&) = delete;

  CMainWndLanguage* Language() { return m_language.get(); }
  DuiLib::CMenuWnd* TrayMenu() const { return m_trayMenu; }
  DuiLib::CMenuWnd* ActionMenu() const { return m_actionMenu; }
  // Destroys the popup menus (at the window's destruction).
  void DeleteMenus();

  void OnWindowInit() override;

  // The headset's audio controls, for a selected headset only.
  void OnMagicVoiceToggled() override;
  void OnMagicVoiceSelected(int voice) override;
  void OnMicMuteToggled() override;
  void OnMicVolumeChanged() override;
  void OnMonitorMuteToggled() override;
  void OnMonitorVolumeChanged() override;
  void OnEqBandChanged(int band) override;
  void OnEqPresetSelected(int preset) override;
  void OnCustomEqSelected() override;
  void SaveCustomEqPreset() override;
  void DeleteCustomEqPreset() override;
  // ---- recoil commands (MainWndRecoil.cpp): begin ----
  void OnGunSelected(int gun) override;
  void OnBulletSelected(int bullet) override;
  void StepBullet(bool next) override;
  void SaveBulletEdit() override;
  void OnBulletXDirectionChanged() override;
  void OnBulletYDirectionChanged() override;
  void UploadRecoilData() override;
  void ResetRecoilGun() override;
  void PickAndImportShootData() override;
  void PickAndExportShootData() override;
  // ---- recoil commands: end ----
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
  void PickDpiStageColour(int stage) override;
  void OnTavixDpiSliderMoved(int stage) override;
  void OnTavixDpiEditDone(int stage) override;
  // The system settings of the selected page (MainWndSystem.cpp).
  void OnPollingRateSelected(int rate) override;
  void OnRepeatDelaySelected(int delay) override;
  void OnSystemOptionChanged(DuiLib::TNotifyUI& msg) override;
  void OnSystemSliderChanged(DuiLib::TNotifyUI& msg) override;
  void ClearRepeatInput() override;
  void ApplySystemControl(int control, int index);
  void SelectMouseSettingsTab(int tab) override;
  // Lighting synchronisation (MainWndLightSync.cpp).
  void CopyLightModeToAll() override;

  // The keyboard screen (MainWndScreen.cpp).
  void SelectFrame(int frame) override;
  void SelectScreenTool() override;
  void SelectPixelSize() override;
  void OnScreenSlotSelected() override;
  void SelectScreenFunctionPage(int page) override;
  void UploadCurrentFrame() override;
  void UploadAllFrames() override;
  void AddFrame() override;
  void InvertFrame() override;
  void InvertAllFrames() override;
  void DeleteFrame() override;
  void DeleteAllFrames() override;
  void ClearFrame() override;
  void ClearAllFrames() override;
  void SaveCurrentFrame() override;
  void SaveAllFrames() override;
  void UndoFrameEdit() override;
  void DumpFramesHex() override;
  void OpenScreenEditor() override;
  void CloseScreenEditor() override;
  void ShowScreenFramePage() override;
  void SetScreenPixel(WPARAM wParam, LPARAM lParam) override;
  void EnableScreenUndo() override;
  void CopyEditorToFrame() override;
  void OnFrameIntervalEdited() override;
  void PickAndImportScreenPicture() override;
  void PickAndImportScreenAnimation() override;
  void PickAndSaveScreenPicture() override;
  void PickAndSaveScreenVideo() override;
  // Places every child window over the main window (after each DPI layout).
  void PlaceChildWindows();

  // ---- profile and device commands: begin ----
  CMainWndProfileCommands& ProfileCommands() { return m_profileCommands; }
  void RestoreDeviceDefaults() override { m_profileCommands.RestoreDeviceDefaults(); }
  void SwitchOperationTab(int tab) override { m_profileCommands.SwitchOperationTab(tab); }
  void ConfirmAndAddProfile() override { m_profileCommands.ConfirmAndAddProfile(); }
  void ConfirmAndDeleteProfile() override { m_profileCommands.ConfirmAndDeleteProfile(); }
  void ConfirmAndCopyProfile() override { m_profileCommands.ConfirmAndCopyProfile(); }
  void PickAndImportProfile() override { m_profileCommands.PickAndImportProfile(); }
  void PickAndExportProfile() override { m_profileCommands.PickAndExportProfile(); }
  void RenameCurrentProfile() override { m_profileCommands.RenameCurrentProfile(); }
  void ArmProfileComboTimer() override { m_profileCommands.ArmProfileComboTimer(); }
  void OnProfileComboTimer() override { m_profileCommands.OnProfileComboTimer(); }
  void ResetDevice() override { m_profileCommands.ResetDevice(); }
  void OnKeyButtonClick(int key) override { m_profileCommands.OnKeyButtonClick(key); }
  void ToggleProfileMenu() override { m_profileCommands.ToggleProfileMenu(); }
  // ---- profile and device commands: end ----

  // Key capture (MainWndKeys.cpp).
  void SetKeyHook(bool install) override;
  void OnHookMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnHookSingleKey(WPARAM keyMessage, LPARAM record);
  CDeviceHook& DeviceHook() { return m_deviceHook; }

  // ---- settings window, skin chooser, model report: begin ----
  CMainWndSubWindows& SubWindows() { return m_subWindows; }
  void ShowSkinChooser() override { m_subWindows.ShowSkinChooser(); }
  void ShowSettingsWindow(int page) override { m_subWindows.ShowSettingsWindow(page); }
  void StartControlPanelThread(int link) override { m_subWindows.StartControlPanelThread(link); }
  void ReportModelsToWorkTool() override { m_subWindows.ReportModelsToWorkTool(); }
  void ForwardUpdateProgress(WPARAM wParam, LPARAM lParam) override { m_subWindows.ForwardUpdateProgress(wParam, lParam); }
  // ---- settings window, skin chooser, model report: end ----

  // Audio recorder link, audio-light groups and the colour picker (MainWndAudio.cpp).
  void OnAudioSpectrum() override;
  void ForwardAudioColours() override;
  void OnRecorderColourChanged(DuiLib::TNotifyUI& msg) override;
  void ShowMusicWindow() override;
  void ReportRecorderMissing() override;
  void OnRecorderTimer(UINT_PTR id) override;
  void OnLightUseChanged() override;
  // Whether a page uses the recorder's frames now (NeedsAudioFrames).
  bool AnyPageNeedsAudioFrames() const;
  // The lighting panel's audio controls, on the selected device (MainWndAudioLight.cpp).
  void RefreshAudioLight() override;
  void StoreAudioLightChecks() override;
  void ApplyAudioPaletteColour() override;
  void ApplyAudioRgbEdit(int channel) override;
  void ApplyAudioPresetColour(int swatch) override;
  void ClearAudioBackground() override;
  void CloseSubWindows();
  // The screen editor's pen and background colours through the colour picker.
  void PickPenColour() override;
  void PickBackgroundColour() override;
  CAudioRecorderLink& RecorderLink() { return m_recorder; }
  const CAudioSpectrum& Spectrum() const { return m_spectrum; }
  const AudioStyleSet& AudioStyle() const { return m_audioStyle; }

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
  // ---- macro commands: begin ----
  CMainWndMacroCommands& MacroCommands() { return m_macroCommands; }
  void OnStartRecordClick() override { m_macroCommands.OnStartRecordClick(); }
  void StopMacroRecording() override { m_macroCommands.StopMacroRecording(); }
  void StartMacroRecording(int delayMode, int hookMode) override { m_macroCommands.StartMacroRecording(delayMode, hookMode); }
  void RecordWithPanelDelay(int hookMode) override { m_macroCommands.RecordWithPanelDelay(hookMode); }
  void ConfirmAndAddMacro() override { m_macroCommands.ConfirmAndAddMacro(); }
  void ConfirmAndDeleteMacro() override { m_macroCommands.ConfirmAndDeleteMacro(); }
  void RenameMacro() override { m_macroCommands.RenameMacro(); }
  void SaveCurrentMacro() override { m_macroCommands.SaveCurrentMacro(); }
  void CancelMacroEdit() override { m_macroCommands.CancelMacroEdit(); }
  void PickAndExportMacro() override { m_macroCommands.PickAndExportMacro(); }
  void PickAndImportMacro() override { m_macroCommands.PickAndImportMacro(); }
  void MoveMacroActionUp() override { m_macroCommands.MoveMacroActionUp(); }
  void MoveMacroActionDown() override { m_macroCommands.MoveMacroActionDown(); }
  void MoveMacroActionToTop() override { m_macroCommands.MoveMacroActionToTop(); }
  void MoveMacroActionToBottom() override { m_macroCommands.MoveMacroActionToBottom(); }
  void DeleteMacroAction() override { m_macroCommands.DeleteMacroAction(); }
  void DeleteAllMacroActions() override { m_macroCommands.DeleteAllMacroActions(); }
  void InsertMacroHorizontalMove(bool left) override { m_macroCommands.InsertMacroHorizontalMove(left); }
  void InsertMacroVerticalMove(bool up) override { m_macroCommands.InsertMacroVerticalMove(up); }
  void InsertMacroMouseButton(int button, bool down, bool up) override {
    m_macroCommands.InsertMacroMouseButton(button, down, up);
  }
  void OnMacroListSelected() override { m_macroCommands.OnMacroListSelected(); }
  // A recorded key or mouse event from the hooks (the registered message names the recorder).
  template <const UINT* Message>
  void OnHookMacro(WPARAM wParam, LPARAM lParam) {
    m_macroCommands.OnRecordedEvent(*Message, wParam, lParam);
  }
  // ---- macro commands: end ----

 private:
  // The selected device's screen when it is a keyboard, else null.
  class IScreenPage* SelectedScreen();
  void ShowScreenMessage(const wchar_t* textId, bool withParent, int buttons);
  CKeySetControlUI* SelectedKeySetPanel();
  // control: a CMorvantaUSBDevice::DpiStageControl.
  void ApplyDpiStageControl(int control, int stage);
  // Stages the record as the selected key's edit and shows it; the window then has an edit pending.
  void StageKeyRecord(CMorvantaUSBDevice* device, const KeyAssignRecord* record);

  void SetPagesHidden(bool hidden);
  void SettleNoDeviceNotice();
  void ApplyLayout();

  CMainWnd& m_wnd;
  CMainWndProfileCommands m_profileCommands{m_wnd};
  std::unique_ptr<CMainWndLanguage> m_language;
  platform::CPowerNotify m_power;
  DuiLib::CMenuWnd* m_trayMenu = nullptr;
  DuiLib::CMenuWnd* m_actionMenu = nullptr;
  CDeviceHook m_deviceHook;

  // Audio recorder link (MainWndAudio.cpp).
  void StartAudioRecorder();
  void StopAudioRecorder();
  void SaveAudioFile();
  // Runs the colour picker from start; true with the chosen colour in chosen.
  bool RunColourPicker(DWORD start, DWORD& chosen);
  CAudioRecorderLink m_recorder;
  CAudioSpectrum m_spectrum;
  AudioStyleSet m_audioStyle;

  bool m_editIdle = true;
  CMainWndMacroCommands m_macroCommands{m_wnd, *this, m_deviceHook};
  CMainWndSubWindows m_subWindows{m_wnd};
};
