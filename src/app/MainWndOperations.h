// CMainWndOperations: the operations that the main window's notification routing reaches. Each
// works on the selected device (or on the window) and does nothing when there is none or when its
// kind does not fit. The window's areas fill them in as they are built; until then an operation
// is reached and does nothing. Indexed operations get the decimal index of the sender's name,
// already checked against the range of its routing row; each checks it again against what the
// device has (its key count, its DPI stages) before it uses it.
#pragma once

#include "uikit/UIDefine.h"

class CMainWndOperations {
 public:
  virtual ~CMainWndOperations() = default;

  // The window's own title and caption controls.
  virtual void CloseToTray() {}
  virtual void HideWindow() {}
  virtual void ToggleLightControl() {}
  virtual void SendSysCommand(WPARAM command) { (void)command; }
  virtual void ShowSkinChooser() {}
  virtual void ShowSettingsWindow(int page) { (void)page; }
  virtual void ShowAboutWindow() {}
  virtual void ShowMusicWindow() {}
  virtual void StartControlPanelThread(int link) { (void)link; }
  // The root control was sized: lays the window out again when the display changed before.
  virtual void OnRootWindowSize() {}
  virtual void SetKeyHook(bool install) { (void)install; }
  virtual void ShowMacroActionMenu(DuiLib::TNotifyUI& msg) { (void)msg; }
  virtual void OnWindowInit() {}

  // Profile, device list and device.
  virtual void RestoreDeviceDefaults() {}
  virtual void ClearRepeatInput() {}
  virtual void ConfirmAndAddProfile() {}
  virtual void ConfirmAndDeleteProfile() {}
  virtual void PickAndExportProfile() {}
  virtual void PickAndImportProfile() {}
  virtual void ConfirmAndCopyProfile() {}
  virtual void ResetDevice() {}
  virtual void RenameCurrentProfile() {}
  virtual void ToggleProfileMenu() {}
  virtual void SelectPrevDevice() {}
  virtual void SelectNextDevice() {}
  virtual void OnDeviceOptionSelected() {}
  virtual void SwitchOperationTab(int tab) { (void)tab; }
  virtual void SelectMouseSettingsTab(int tab) { (void)tab; }
  virtual void ArmProfileComboTimer() {}

  // Settings the window applies itself.
  virtual void OnDpiStageEnabled(int stage) { (void)stage; }
  virtual void OnDpiStageSelected(int stage) { (void)stage; }
  virtual void OnDpiSliderChanged(int stage) { (void)stage; }
  virtual void OnDpiSliderMoved(int stage) { (void)stage; }
  virtual void OnTavixDpiSliderMoved(int stage) { (void)stage; }
  virtual void OnDpiEditDone(int stage) { (void)stage; }
  virtual void OnTavixDpiEditDone(int stage) { (void)stage; }
  virtual void PickDpiStageColour(int stage) { (void)stage; }
  virtual void OnPollingRateSelected(int rate) { (void)rate; }
  virtual void OnRepeatDelaySelected(int delay) { (void)delay; }
  virtual void OnSystemOptionChanged(DuiLib::TNotifyUI& msg) { (void)msg; }
  virtual void OnSystemSliderChanged(DuiLib::TNotifyUI& msg) { (void)msg; }
  virtual void OnRecorderColourChanged(DuiLib::TNotifyUI& msg) { (void)msg; }
  virtual void OnFrameIntervalEdited() {}

  // Key assignment.
  virtual void OnKeyButtonClick(int key) { (void)key; }
  virtual void StageKeyEdit() {}
  virtual void RestoreDefaultKeyAction() {}
  virtual void CancelKeyEdit() {}
  virtual void SaveKeysToDevice() {}
  virtual void OnKeyFunctionSelected() {}
  virtual void OnMacroOverModeSelected() {}
  virtual void OnModifierOptionSelected(int option) { (void)option; }
  virtual void SetEditIdle(bool includeNavigation, bool idle) { (void)includeNavigation; (void)idle; }

  // Macros.
  virtual void OnStartRecordClick() {}
  virtual void StopMacroRecording() {}
  virtual void ConfirmAndAddMacro() {}
  virtual void ConfirmAndDeleteMacro() {}
  virtual void RenameMacro() {}
  virtual void SaveCurrentMacro() {}
  virtual void CancelMacroEdit() {}
  virtual void PickAndExportMacro() {}
  virtual void PickAndImportMacro() {}
  virtual void MoveMacroActionUp() {}
  virtual void MoveMacroActionDown() {}
  virtual void MoveMacroActionToTop() {}
  virtual void MoveMacroActionToBottom() {}
  virtual void DeleteMacroAction() {}
  virtual void DeleteAllMacroActions() {}
  virtual void InsertMacroHorizontalMove(bool left) { (void)left; }
  virtual void InsertMacroVerticalMove(bool up) { (void)up; }
  virtual void OnMacroListSelected() {}
  // Popup-menu commands of the macro editor (delay mode 1 real, 2 constant, 3 ignored; hook
  // mode 8 before, 16 after, 32 replace).
  virtual void StartMacroRecording(int delayMode, int hookMode) { (void)delayMode; (void)hookMode; }
  virtual void RecordWithPanelDelay(int hookMode) { (void)hookMode; }
  virtual void InsertMacroMouseButton(int button, bool down, bool up) { (void)button; (void)down; (void)up; }

  // Recoil and headset.
  virtual void UploadRecoilData() {}
  virtual void ResetRecoilGun() {}
  virtual void PickAndImportShootData() {}
  virtual void PickAndExportShootData() {}
  virtual void StepBullet(bool next) { (void)next; }
  virtual void SaveCustomEqPreset() {}
  virtual void DeleteCustomEqPreset() {}
  virtual void OnGunSelected(int gun) { (void)gun; }
  virtual void OnBulletSelected(int bullet) { (void)bullet; }
  virtual void OnMagicVoiceSelected(int voice) { (void)voice; }
  virtual void OnEqPresetSelected(int preset) { (void)preset; }
  virtual void OnEqBandChanged(int band) { (void)band; }
  virtual void OnBulletXDirectionChanged() {}
  virtual void OnBulletYDirectionChanged() {}
  virtual void OnMagicVoiceToggled() {}
  virtual void OnMicMuteToggled() {}
  virtual void OnMonitorMuteToggled() {}
  virtual void OnMicVolumeChanged() {}
  virtual void OnMonitorVolumeChanged() {}
  virtual void OnCustomEqSelected() {}
  virtual void SaveBulletEdit() {}

  // Lighting and audio lighting.
  virtual void OnPresetColourClick(int swatch) { (void)swatch; }
  virtual void FillCustomKeys(bool lit) { (void)lit; }
  virtual void CopyLightModeToAll() {}
  virtual void OnDirectionChanged(bool left) { (void)left; }
  virtual void OnMultiColourChanged() {}
  virtual void OnLightModeSelected() {}
  virtual void OnCustomGroupSelected() {}
  virtual void OnZZCCModeSelected() {}
  virtual void OnBrightnessChanged() {}
  virtual void OnSpeedChanged() {}
  virtual void OnPaletteColourChanged() {}
  virtual void OnRedEdited() {}
  virtual void OnGreenEdited() {}
  virtual void OnBlueEdited() {}
  virtual void CollectKeyLightSelection(DuiLib::CControlUI* sender) { (void)sender; }
  virtual void CollectMouseLightSelection(DuiLib::CControlUI* sender) { (void)sender; }
  virtual void ApplyAudioPresetColour(int swatch) { (void)swatch; }
  virtual void ClearAudioBackground() {}
  virtual void RefreshAudioLight() {}
  virtual void StoreAudioLightChecks() {}
  virtual void ApplyAudioPaletteColour() {}
  virtual void ApplyAudioRgbEdit(int channel) { (void)channel; }

  // Keyboard screen.
  virtual void SelectFrame(int frame) { (void)frame; }
  virtual void SelectScreenTool() {}
  virtual void SelectPixelSize() {}
  virtual void OnScreenSlotSelected() {}
  virtual void SelectScreenFunctionPage(int page) { (void)page; }
  virtual void UploadCurrentFrame() {}
  virtual void UploadAllFrames() {}
  virtual void AddFrame() {}
  virtual void PickAndImportScreenPicture() {}
  virtual void PickAndImportScreenAnimation() {}
  virtual void InvertFrame() {}
  virtual void InvertAllFrames() {}
  virtual void DeleteFrame() {}
  virtual void DeleteAllFrames() {}
  virtual void ClearFrame() {}
  virtual void ClearAllFrames() {}
  virtual void SaveCurrentFrame() {}
  virtual void SaveAllFrames() {}
  virtual void UndoFrameEdit() {}
  virtual void DumpFramesHex() {}
  virtual void PickAndSaveScreenPicture() {}
  virtual void PickAndSaveScreenVideo() {}
  virtual void PickPenColour() {}
  virtual void PickBackgroundColour() {}
  virtual void OpenScreenEditor() {}
  virtual void CloseScreenEditor() {}
  virtual void ShowScreenFramePage() {}

  // Window messages and timers.
  virtual void SetWindowActive(bool active) { (void)active; }
  virtual void SetLightControl(int on) { (void)on; }
  // The machine went to sleep (false) or woke up (true).
  virtual void SetSystemAwake(bool awake) { (void)awake; }
  virtual void ShowLightControlState(int on) { (void)on; }
  virtual void BringToFront() {}
  virtual void ForwardUpdateProgress(WPARAM wParam, LPARAM lParam) { (void)wParam; (void)lParam; }
  virtual void ReportModelsToWorkTool() {}
  virtual void StopWorkerThreads() {}
  virtual void OnHookMessage(UINT message, WPARAM wParam, LPARAM lParam) { (void)message; (void)wParam; (void)lParam; }
  virtual void SetScreenPixel(WPARAM wParam, LPARAM lParam) { (void)wParam; (void)lParam; }
  virtual void EnableScreenUndo() {}
  virtual void CopyEditorToFrame() {}
  virtual void OnTrayLeftClick() {}
  virtual void ShowTrayMenu() {}
  virtual void ExitProgram() {}
  virtual void OnLanguageChanged(int index) { (void)index; }
  virtual void OnDeviceArrived(WPARAM row, LPARAM lParam) { (void)row; (void)lParam; }
  virtual void OnDeviceRemoved(WPARAM row, LPARAM lParam) { (void)row; (void)lParam; }
  virtual void OnDeviceOnline(WPARAM id, LPARAM online) { (void)id; (void)online; }
  virtual void ShowSettingProgress() {}
  virtual void ClearUpdateBadge() {}
  virtual void OnAudioSpectrum() {}
  virtual void ForwardAudioColours() {}
  // The recorder could not be started (armed by the recorder watchdog, run on the UI thread).
  virtual void ReportRecorderMissing() {}
  // A tick of the recorder watchdog's timers (its check, its connect after a start).
  virtual void OnRecorderTimer(UINT_PTR id) { (void)id; }
  // A page's light use may have changed: whether the recorder captures is decided again.
  virtual void OnLightUseChanged() {}
  virtual void OnDisplayChange() {}
  virtual void OnDpiChanged(int dpi, const RECT* suggested) { (void)dpi; (void)suggested; }
  virtual void OnStartupLayout() {}
  virtual void OnProfileComboTimer() {}
  // A game message's light mode for the selected device (event 0 start, 1 end, 2 kill or death
  // as the sender numbers them), and the restore of the mode it replaced.
  virtual void ApplyGameLightMode(WPARAM event, LPARAM mode) { (void)event; (void)mode; }
  virtual void RestoreGameLight() {}
};
