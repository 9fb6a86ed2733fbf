// CMainWndMacroCommands: the main window's macro commands. Each runs the macro editor of the
// selected keyboard or mouse and does nothing for another kind or with no device: the library
// (add, delete with the repair of every profile's key list, rename, import, export), the action
// rows (moves, deletes, hand-made inserts, save, cancel) and recording through the hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "uikit/UIDefine.h"
#include "uikit/UIString.h"

class CMainWnd;
class CMainWndOperations;
class CDeviceHook;
class CMorvantaUSBDevice;
class CMacroControlUI;
class CKeySetControlUI;

class CMainWndMacroCommands {
 public:
  // Shows a box: text is a language key when isKey, buttons 0 confirm only, 1 confirm and cancel;
  // 1 when the user confirms.
  using MessageBoxFn = std::function<int(const CDuiString& text, bool isKey, int buttons)>;
  // Asks the user for a macro file to open (save false) or to write (save true): true with the
  // path, false when cancelled or when no dialog can be shown.
  using PathChooserFn = std::function<bool(bool save, CDuiString& path)>;
  // The profile files of the device other than the current one, whose key lists a delete repairs
  // (the profile list panel knows them); without one only the current key list is repaired.
  using OtherProfilesFn = std::function<std::vector<CDuiString>(CMorvantaUSBDevice& device)>;

  CMainWndMacroCommands(CMainWnd& wnd, CMainWndOperations& ops, CDeviceHook& hook);

  void SetMessageBox(MessageBoxFn fn) { m_messageBox = std::move(fn); }
  void SetPathChooser(PathChooserFn fn) { m_choosePath = std::move(fn); }
  void SetOtherProfiles(OtherProfilesFn fn) { m_otherProfiles = std::move(fn); }

  // Recording. The hook is installed and removed whatever device is selected.
  void SetMacroHook(int mode, bool on, bool lowLevel, bool dllHook);
  void StartMacroRecording(int recordMode, int hookMode);
  void StopMacroRecording();
  void OnStartRecordClick();
  void RecordWithPanelDelay(int hookMode);
  // Recorded events from the hooks, by the registered message that brought them.
  void OnRecordedEvent(unsigned message, WPARAM wParam, LPARAM lParam);

  // Library.
  void ConfirmAndAddMacro();
  void ConfirmAndDeleteMacro();
  void RenameMacro();
  void PickAndImportMacro();
  void PickAndExportMacro();
  void OnMacroListSelected();

  // Action rows.
  void SaveCurrentMacro();
  void CancelMacroEdit();
  void MoveMacroActionUp();
  void MoveMacroActionDown();
  void MoveMacroActionToTop();
  void MoveMacroActionToBottom();
  void DeleteMacroAction();
  void DeleteAllMacroActions();
  void InsertMacroHorizontalMove(bool left);
  void InsertMacroVerticalMove(bool up);
  // button: 0 left, 1 middle, 2 right, 3 forward, 4 back (the menu's numbering); the down and / or
  // the up row.
  void InsertMacroMouseButton(int button, bool down, bool up);

  // The selected keyboard's or mouse's editor and key-assignment panel; null otherwise.
  CMacroControlUI* SelectedMacroPanel();
  CKeySetControlUI* SelectedKeySetPanel();

 private:
  CMorvantaUSBDevice* SelectedMacroDevice();
  int Ask(const wchar_t* key);
  void Tell(const CDuiString& text, bool isKey);
  // The keyboard's key labels or the mouse's key-settings list, built again from its key list.
  static void RebuildKeyTexts(CMorvantaUSBDevice& device);

  CMainWnd& m_wnd;
  CMainWndOperations& m_ops;
  CDeviceHook& m_hook;
  MessageBoxFn m_messageBox;
  PathChooserFn m_choosePath;
  OtherProfilesFn m_otherProfiles;
};
