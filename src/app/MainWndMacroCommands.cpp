/*
 * Passes the main window's macro commands to the macro panel of the selected device, which is
 * looked up again for each command, so no panel pointer can outlast a change of selection. Library
 * commands change the panel first and then bring the key panel's macro names, the device's name
 * lists and, where needed, the key texts into line. Recording pairs the panel's recording state
 * with the hook, whose events come back through OnRecordedEvent. Questions to the user go through
 * replaceable callbacks, and a missing callback counts as a refusal.
 */
#include "app/MainWndMacroCommands.h"

#include "app/DeviceHook.h"
#include "app/MainWnd.h"
#include "app/MainWndOperations.h"
#include "app/MsgWnd.h"
#include "app/RegisteredMessages.h"
#include "device/BasicProfiledata.h"
#include "device/MacroKeyRefs.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/KeySetControlUI.h"
#include "panels/MacroControlUI.h"
#include "platform/Text.h"
#include "uikit/UIResourceManager.h"

using namespace DuiLib;

namespace {

// These have to match what GetDeviceKind returns; SelectedMacroDevice and RebuildKeyTexts both
// depend on them.
constexpr int kKindKeyboard = 1;
constexpr int kKindMouse = 2;
constexpr int kHookAppend = 4;

}  // namespace

// The default box reads the window handle and the DPI when it is shown, not here, so this object
// may be built before the window exists. The lambda holds this, so a copy of the object would
// still show its box through the first one.
CMainWndMacroCommands::CMainWndMacroCommands(CMainWnd& wnd, CMainWndOperations& ops, CDeviceHook& hook)
    : m_wnd(wnd), m_ops(ops), m_hook(hook) {
  m_messageBox = [this](const CDuiString& text, bool isKey, int buttons) {
    return ShowMessageBox(m_wnd.GetHWND(), nullptr, text, m_wnd.GetPaintManager().GetDPI(), isKey, buttons);
  };
}

// The gate for the panel lookups below: a device of another kind gives null, and the commands
// built on them then do nothing.
CMorvantaUSBDevice* CMainWndMacroCommands::SelectedMacroDevice() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return nullptr;
  const int kind = device->GetDeviceKind();
  return kind == kKindKeyboard || kind == kKindMouse ? device : nullptr;
}

CMacroControlUI* CMainWndMacroCommands::SelectedMacroPanel() {
  CMorvantaUSBDevice* device = SelectedMacroDevice();
  return device != nullptr ? device->GetMacroPanel() : nullptr;
}

CKeySetControlUI* CMainWndMacroCommands::SelectedKeySetPanel() {
  CMorvantaUSBDevice* device = SelectedMacroDevice();
  if (device == nullptr) return nullptr;
  // The search starts at the device's own page, so a panel of the same name on another page is not
  // picked up. The cast is unchecked and relies on the interface name asked for in the next line.
  CControlUI* panel = m_wnd.GetPaintManager().FindSubControlByName(device, L"KeySetControlItem");
  return panel != nullptr ? static_cast<CKeySetControlUI*>(panel->GetInterface(L"KeySetControl")) : nullptr;
}

// Callers go on only when the answer is 1, so the 0 returned without a box reads as a cancel.
int CMainWndMacroCommands::Ask(const wchar_t* key) { return m_messageBox ? m_messageBox(key, true, 1) : 0; }

void CMainWndMacroCommands::Tell(const CDuiString& text, bool isKey) {
  if (m_messageBox) m_messageBox(text, isKey, 0);
}

// Whatever is not a keyboard is treated as a mouse, so pass only a device that came from
// SelectedMacroDevice.
void CMainWndMacroCommands::RebuildKeyTexts(CMorvantaUSBDevice& device) {
  if (device.GetDeviceKind() == kKindKeyboard) {
    device.RefreshKeyLabels();
  } else {
    device.RefreshKeySettingsList();
  }
}

// --- Recording -------------------------------------------------------------------------------

void CMainWndMacroCommands::SetMacroHook(int mode, bool on, bool lowLevel, bool dllHook) {
  // mode, lowLevel and dllHook count only when installing; the removal takes no arguments.
  if (on) {
    m_hook.Install(mode, m_wnd.GetHWND(), lowLevel, dllHook);
  } else {
    m_hook.Uninstall();
  }
  m_ops.SetEditIdle(true, !on);
}

// The panel starts first, so it is ready when the hook delivers its first event. The hook goes in
// even without a panel; OnRecordedEvent then drops what arrives.
void CMainWndMacroCommands::StartMacroRecording(int recordMode, int hookMode) {
  if (CMacroControlUI* panel = SelectedMacroPanel()) panel->StartRecording(recordMode);
  SetMacroHook(hookMode, true, true, true);
}

// The reverse of the start: the panel stops, the hook is removed, and only then is the macro
// saved, with the recorded rows in it.
void CMainWndMacroCommands::StopMacroRecording() {
  if (CMacroControlUI* panel = SelectedMacroPanel()) panel->StopRecording();
  SetMacroHook(kHookAppend, false, true, true);
  SaveCurrentMacro();
}

void CMainWndMacroCommands::OnStartRecordClick() { RecordWithPanelDelay(kHookAppend); }

// Needs a selected device of some kind; if that device has no macro panel, recording falls back to
// RecordTime.
void CMainWndMacroCommands::RecordWithPanelDelay(int hookMode) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  CMacroControlUI* panel = SelectedMacroPanel();
  const bool constant = panel != nullptr && panel->IsConstantDelayChecked();
  if (constant && hookMode == 8) m_ops.SetEditIdle(false, false);
  StartMacroRecording(constant ? ConstantTime : RecordTime, hookMode);
}

void CMainWndMacroCommands::OnRecordedEvent(unsigned message, WPARAM wParam, LPARAM lParam) {
  CMacroControlUI* panel = SelectedMacroPanel();
  // A message id of 0 is refused because an id that failed to register is also 0 and would match
  // the first such comparison below.
  if (panel == nullptr || message == 0) return;
  // The ids are known only at run time, which rules out a switch. Keyboard and mouse each have
  // four: append, insert before, insert after and replace.
  if (message == WM_HOOK_KEY_KBMACRO_MSG) panel->OnRecordKey(wParam, lParam);
  else if (message == WM_HOOK_KEY_KBMACROPREVIOUS_MSG) panel->OnRecordKeyBefore(wParam, lParam);
  else if (message == WM_HOOK_KEY_KBMACROLATER_MSG) panel->OnRecordKeyAfter(wParam, lParam);
  else if (message == WM_HOOK_KEY_KBMACROSINGLE_MSG) panel->OnRecordKeyReplace(wParam, lParam);
  else if (message == WM_HOOK_KEY_MSMACRO_MSG) panel->OnRecordMouse(wParam, lParam);
  else if (message == WM_HOOK_KEY_MSMACROPREVIOUS_MSG) panel->OnRecordMouseBefore(wParam, lParam);
  else if (message == WM_HOOK_KEY_MSMACROLATER_MSG) panel->OnRecordMouseAfter(wParam, lParam);
  else if (message == WM_HOOK_KEY_MSMACROSINGLE_MSG) panel->OnRecordMouseReplace(wParam, lParam);
}

// --- Library -----------------------------------------------------------------------------------

void CMainWndMacroCommands::ConfirmAndAddMacro() {
  CMacroControlUI* panel = SelectedMacroPanel();
  if (panel == nullptr || Ask(L"message_text_28") != 1) return;
  const CDuiString name = panel->AddMacro();
  if (name.IsEmpty()) return;
  if (CKeySetControlUI* keys = SelectedKeySetPanel()) keys->AddMacroName(name);
  // The device cannot be null here, since the panel above was found through it.
  SelectedMacroDevice()->LoadNameLists();
}

// Everything up to the second question only reads, so a cancel at either question leaves the
// library and the keys untouched. After that the key lists are repaired first and the macro is
// deleted last, because m is its index in the library as it stood before the delete.
void CMainWndMacroCommands::ConfirmAndDeleteMacro() {
  CMorvantaUSBDevice* device = SelectedMacroDevice();
  CMacroControlUI* panel = SelectedMacroPanel();
  if (device == nullptr || panel == nullptr || Ask(L"message_text_4") != 1) return;
  const int m = panel->GetSelectedMacroIndex();
  if (m < 0) return;
  std::vector<KeyAssignRecord> keys = device->GetKeyAssignments();
  bool used = false;
  // The parameter is compared only for macro actions; another kind of action may carry the same
  // number with a different meaning.
  for (const KeyAssignRecord& r : keys) used = used || (macrokeys::IsMacroAction(r.current) && r.current.param == m);
  if (used && Ask(L"message_text_2") != 1) return;
  // The other profiles are repaired even when no key of the current one plays the macro, as their
  // key lists may still refer to it.
  if (m_otherProfiles) {
    CBasicProfiledata profile;
    macrokeys::RepairDeletedMacroInProfiles(profile, m_otherProfiles(*device), m);
  }
  const bool changed = macrokeys::RepairDeletedMacro(keys, m);
  if (changed) device->SetKeyAssignments(keys);
  const int row = panel->DeleteSelectedMacro();
  // The key panel's name goes by the row the delete returned, not by m.
  if (CKeySetControlUI* keySet = SelectedKeySetPanel()) keySet->RemoveMacroName(row);
  device->LoadNameLists();
  // With no key changed, the name lists are all that needed refreshing and nothing is sent to the
  // device.
  if (!changed) return;
  // The keys changed: their texts are built again, and macros and keys go to the device.
  RebuildKeyTexts(*device);
  m_ops.SaveKeysToDevice();
}

void CMainWndMacroCommands::RenameMacro() {
  CMacroControlUI* panel = SelectedMacroPanel();
  if (panel == nullptr) return;
  // Separates the two failures: an index still at -1 means there was nothing to rename and ends
  // quietly, while a valid index with an empty name brings up the message.
  int index = -1;
  const CDuiString name = panel->RenameSelectedMacro(&index);
  if (index < 0) return;
  if (name.IsEmpty()) {
    Tell(L"message_text_5", true);
    return;
  }
  if (CKeySetControlUI* keys = SelectedKeySetPanel()) keys->RenameMacroName(index, name);
  CMorvantaUSBDevice* device = SelectedMacroDevice();
  device->LoadNameLists();
  // Keys playing the macro are labelled with its name.
  RebuildKeyTexts(*device);
}

void CMainWndMacroCommands::PickAndImportMacro() {
  CMacroControlUI* panel = SelectedMacroPanel();
  CDuiString path;
  // The tests run left to right, so the file dialog opens only when there is a panel to import
  // into.
  if (panel == nullptr || !m_choosePath || !m_choosePath(false, path) || path.IsEmpty()) return;
  std::string why;
  const CDuiString name = panel->ImportMacroFile(path, &why);
  if (name.IsEmpty()) {
    // A file that is not a macro file is refused with the reason; a full library adds nothing.
    if (!why.empty()) {
      CDuiString text = CResourceManager::GetInstance()->GetText(L"macro_import_refused_text");
      const std::wstring reason = platform::Utf8ToWide(why);
      // The reason is put in by hand, not through a format call, so a percent sign inside it stays
      // plain text. "Refused: %s" with "bad header" becomes "Refused: bad header"; a translation
      // without the placeholder gets the reason added at its end.
      std::wstring t = text.str();
      const std::size_t at = t.find(L"%s");
      if (at != std::wstring::npos) t.replace(at, 2, reason); else t += L" " + reason;
      Tell(CDuiString(t), false);
    }
    return;
  }
  if (CKeySetControlUI* keys = SelectedKeySetPanel()) keys->AddMacroName(name);
  SelectedMacroDevice()->LoadNameLists();
}

void CMainWndMacroCommands::PickAndExportMacro() {
  CMacroControlUI* panel = SelectedMacroPanel();
  // Checked before the dialog, so the user is not asked for a path when no macro is selected.
  if (panel == nullptr || panel->GetSelectedMacroIndex() < 0) return;
  CDuiString path;
  if (!m_choosePath || !m_choosePath(true, path) || path.IsEmpty()) return;
  panel->ExportMacroFile(path);
}

void CMainWndMacroCommands::OnMacroListSelected() {
  if (CMacroControlUI* panel = SelectedMacroPanel()) panel->OnMacroSelected();
}

// --- Action rows ---------------------------------------------------------------------------------

void CMainWndMacroCommands::SaveCurrentMacro() {
  if (CMacroControlUI* panel = SelectedMacroPanel()) panel->SaveSelectedMacro();
}

// The moves and deletes below are saved as they are made, so a cancel does not bring those back.
void CMainWndMacroCommands::CancelMacroEdit() {
  if (CMacroControlUI* panel = SelectedMacroPanel()) panel->ReloadSelectedMacro();
}

// Generates one method per row operation, each looking up the panel once and saving straight after
// the change.
#define MACRO_ROW_COMMAND(name, operation)                            \
  void CMainWndMacroCommands::name() {                                \
    CMacroControlUI* panel = SelectedMacroPanel();                    \
    if (panel == nullptr) return;                                     \
    panel->operation();                                               \
    panel->SaveSelectedMacro();                                       \
  }

MACRO_ROW_COMMAND(MoveMacroActionUp, MoveActionUp)
MACRO_ROW_COMMAND(MoveMacroActionDown, MoveActionDown)
MACRO_ROW_COMMAND(MoveMacroActionToTop, MoveActionToTop)
MACRO_ROW_COMMAND(MoveMacroActionToBottom, MoveActionToBottom)
MACRO_ROW_COMMAND(DeleteMacroAction, DeleteSelectedAction)
MACRO_ROW_COMMAND(DeleteAllMacroActions, DeleteAllActions)

#undef MACRO_ROW_COMMAND

void CMainWndMacroCommands::InsertMacroHorizontalMove(bool left) {
  // The inserts do not save here; the rows are stored by the next save, be it SaveCurrentMacro or
  // one of the generated commands.
  if (CMacroControlUI* panel = SelectedMacroPanel()) panel->InsertMouseMoveHorizontal(left);
}

void CMainWndMacroCommands::InsertMacroVerticalMove(bool up) {
  if (CMacroControlUI* panel = SelectedMacroPanel()) panel->InsertMouseMoveVertical(up);
}

// The table gives each button its pair of panel methods. Button 2 with both flags set adds the
// right button's down row and then its up row, in the order of a click; a number not in the table
// adds nothing.
void CMainWndMacroCommands::InsertMacroMouseButton(int button, bool down, bool up) {
  CMacroControlUI* panel = SelectedMacroPanel();
  if (panel == nullptr) return;
  using Insert = void (CMacroControlUI::*)();
  struct Row {
    int button;
    Insert down;
    Insert up;
  };
  // The menu numbers the buttons 0 left, 1 middle, 2 right, 3 forward, 4 back.
  static const Row kRows[] = {
      {0, &CMacroControlUI::InsertLeftButtonDown, &CMacroControlUI::InsertLeftButtonUp},
      {1, &CMacroControlUI::InsertMiddleButtonDown, &CMacroControlUI::InsertMiddleButtonUp},
      {2, &CMacroControlUI::InsertRightButtonDown, &CMacroControlUI::InsertRightButtonUp},
      {3, &CMacroControlUI::InsertForwardButtonDown, &CMacroControlUI::InsertForwardButtonUp},
      {4, &CMacroControlUI::InsertBackButtonDown, &CMacroControlUI::InsertBackButtonUp},
  };
  for (const Row& r : kRows) {
    if (r.button != button) continue;
    if (down) (panel->*r.down)();
    if (up) (panel->*r.up)();
    return;
  }
}
