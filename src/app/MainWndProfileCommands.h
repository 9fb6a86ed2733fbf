// CMainWndProfileCommands: the main window's profile and device commands. Each takes the selected
// device, returns at once when there is none, reads the profile list panel the device page owns
// and calls the page's operations. It also holds what the other command groups share: the open
// and save dialogs, the macro download step and the arguments of a configuration-block write.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "uikit/UIString.h"

class CMainWnd;
class CMorvantaUSBDevice;
class CDeviceProfileUI;

class CMainWndProfileCommands {
 public:
  // How a macro download step ended.
  enum class MacroStep { Sent, Failed, TooLarge };
  // Shows a box: text is a language key when isKey, buttons 0 confirm only, 1 confirm and cancel;
  // parent null for a box of its own. 1 when the user confirms.
  using MessageBoxFn = std::function<int(HWND parent, const CDuiString& text, bool isKey, int buttons)>;

  explicit CMainWndProfileCommands(CMainWnd& wnd);

  void RestoreDeviceDefaults();
  void SwitchOperationTab(int tab);
  void ConfirmAndAddProfile();
  void ConfirmAndDeleteProfile();
  void ConfirmAndCopyProfile();
  void PickAndImportProfile();
  void PickAndExportProfile();
  void RenameCurrentProfile();
  void ArmProfileComboTimer();
  void OnProfileComboTimer();
  void ResetDevice();
  void DeleteColourOptions();
  void OnKeyButtonClick(int key);
  void ToggleProfileMenu();

  // The open and save dialogs with one filter: true with the chosen path, false (path empty)
  // when the user cancelled or no dialog could be shown; the latter is said in a notice. The
  // save dialog asks before an existing file is replaced unless the chooser asked already.
  bool BrowseOpenFile(const platform::FileFilter& filter, HWND owner, CDuiString& path);
  bool BrowseSaveFile(const platform::FileFilter& filter, HWND owner, CDuiString& path);
  // Sends the macros the device's key assignments use and says how it went.
  MacroStep DownloadMacros(CMorvantaUSBDevice& device);
  // Writes the device's configuration block with the arguments every command uses.
  static int WriteConfigBlock(CMorvantaUSBDevice& device);
  // The text of a language key with its one number placeholder replaced by value; the text is
  // never used as a format.
  static CDuiString SubstituteNumber(const CDuiString& text, int value);

  void SetMessageBox(MessageBoxFn fn) { m_messageBox = std::move(fn); }
  static const platform::FileFilter kProfileFilter;

 private:
  int Ask(const wchar_t* key);
  void Notice(const wchar_t* key, HWND parent);
  CDuiString ResolveText(const wchar_t* key);
  // The device's profile switch after the panel selected another profile.
  void ApplyCurrentProfile(CMorvantaUSBDevice& device, CDeviceProfileUI& panel);
  void ResetAudioFile();

  CMainWnd& m_wnd;
  MessageBoxFn m_messageBox;
};
