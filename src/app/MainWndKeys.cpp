// The main window's key capture: the keyboard hook installed while the key-assignment edit has
// the focus, and the hook messages it sends, dispatched through one table of handlers.
#include <iterator>
#include <string>

#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "app/MsgWnd.h"
#include "app/RegisteredMessages.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/KeyActionTables.h"
#include "panels/KeyCodeTables.h"
#include "panels/KeySetControlUI.h"
#include "platform/HookRecords.h"
#include "platform/Trace.h"

using namespace DuiLib;

namespace {

constexpr int kKeyCaptureMode = 1;
constexpr int kKindKeyboard = 1;
constexpr int kKindMouse = 2;

using HookHandler = void (CMainWndForwarders::*)(WPARAM, LPARAM);

struct HookHandlerRow {
  const UINT* message;
  HookHandler handler;
};

// The hook messages the window handles; the others are dropped.
const HookHandlerRow kHookHandlers[] = {
    {&WM_HOOK_KEY_SINGLEKEY_MSG, &CMainWndForwarders::OnHookSingleKey},
    {&WM_HOOK_KEY_KBMACRO_MSG, &CMainWndForwarders::OnHookMacro<&WM_HOOK_KEY_KBMACRO_MSG>},
    {&WM_HOOK_KEY_KBMACROPREVIOUS_MSG, &CMainWndForwarders::OnHookMacro<&WM_HOOK_KEY_KBMACROPREVIOUS_MSG>},
    {&WM_HOOK_KEY_KBMACROLATER_MSG, &CMainWndForwarders::OnHookMacro<&WM_HOOK_KEY_KBMACROLATER_MSG>},
    {&WM_HOOK_KEY_KBMACROSINGLE_MSG, &CMainWndForwarders::OnHookMacro<&WM_HOOK_KEY_KBMACROSINGLE_MSG>},
    {&WM_HOOK_KEY_MSMACRO_MSG, &CMainWndForwarders::OnHookMacro<&WM_HOOK_KEY_MSMACRO_MSG>},
    {&WM_HOOK_KEY_MSMACROPREVIOUS_MSG, &CMainWndForwarders::OnHookMacro<&WM_HOOK_KEY_MSMACROPREVIOUS_MSG>},
    {&WM_HOOK_KEY_MSMACROLATER_MSG, &CMainWndForwarders::OnHookMacro<&WM_HOOK_KEY_MSMACROLATER_MSG>},
    {&WM_HOOK_KEY_MSMACROSINGLE_MSG, &CMainWndForwarders::OnHookMacro<&WM_HOOK_KEY_MSMACROSINGLE_MSG>},
};

}  // namespace

void CMainWndForwarders::SetKeyHook(bool install) {
  if (!install) {
    m_deviceHook.Uninstall();
    return;
  }
  if (m_deviceHook.Install(kKeyCaptureMode, m_wnd.GetHWND(), true, true) != 0) return;
  // Another program holds the keyboard: nothing is held, and the user is told why the key
  // cannot be captured. The edit gives up its focus so that closing the notice does not try again.
  Trace(L"key capture: the keyboard hook could not be installed\n");
  m_wnd.m_pm.SetFocus(nullptr);
  ShowMessageBox(m_wnd.GetHWND(), nullptr, L"keyset_hook_failed_text", m_wnd.m_pm.GetDPI(), true, 0);
}

void CMainWndForwarders::OnHookMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  for (const HookHandlerRow& row : kHookHandlers) {
    if (*row.message == 0 || *row.message != message) continue;
    (this->*row.handler)(wParam, lParam);
    return;
  }
}

CKeySetControlUI* CMainWndForwarders::SelectedKeySetPanel() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return nullptr;
  const int kind = device->GetDeviceKind();
  if (kind != kKindKeyboard && kind != kKindMouse) return nullptr;
  CControlUI* panel = m_wnd.m_pm.FindSubControlByName(device, L"KeySetControlItem");
  return panel != nullptr ? static_cast<CKeySetControlUI*>(panel->GetInterface(L"KeySetControl")) : nullptr;
}

// A keystroke captured for the key-assignment edit: a modifier selects its option, any other key
// becomes the key of the action, with the modifier the panel shows.
void CMainWndForwarders::OnHookSingleKey(WPARAM, LPARAM lParam) {
  const auto* record = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  if (record == nullptr) return;
  const int row = FindScanCodeRow(record->scanCode, (record->flags & LLKHF_EXTENDED) != 0);
  if (row < 0) return;
  const KeyAction& key = VirtualKeyActionTable[static_cast<std::size_t>(row)];
  if (key.type != KEY_ACTION_KEYBOARD) return;
  std::uint8_t param = key.param;
  if (CKeySetControlUI* panel = SelectedKeySetPanel()) {
    if (row < kModifierRowCount) {
      panel->SelectModifierOption(((row + 1) % 5) + ((row + 1) / 5));
      panel->BuildKeyAction();
      panel->SetKeyboardKeyText(L"");
    } else {
      if (panel->GetSelectedModifierOption() == -1) {
        panel->SelectModifierOption(0);
      } else {
        param = panel->BuildKeyAction().current.param;
      }
      panel->SetKeyboardKeyText(KeyNameTable[static_cast<std::size_t>(row)]);
    }
    panel->SetCurrentKeyAction(KeyAction{0, KEY_ACTION_KEYBOARD, param, key.code, 0});
    // The captured key is staged as captured: rebuilt from the panel's options, a right-hand
    // modifier would turn into the left-hand one.
    const KeyAssignRecord record{panel->GetCurrentKeyAction(), panel->GetDefaultKeyAction()};
    StageKeyRecord(m_wnd.GetSelectedDevice(), &record);
    return;
  }
  StageKeyEdit();
}

// ---- key assignment edits -----------------------------------------------------------------------

void CMainWndForwarders::SetEditIdle(bool includeNavigation, bool idle) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (includeNavigation) {
    if (CControlUI* list = m_wnd.m_pm.FindControl(L"device_select_layout")) list->SetEnabled(idle);
    CControlUI* profiles = device != nullptr ? m_wnd.m_pm.FindSubControlByName(device, L"DeviceProfileItem") : nullptr;
    if (profiles != nullptr) profiles->SetEnabled(idle);
  }
  if (CKeySetControlUI* panel = SelectedKeySetPanel()) panel->EnableEditButtons(!idle);
  m_editIdle = idle;
}

// The panel's assignment goes into the selected key's record, in the key list and the profile
// file; only a save sends it to the device.
void CMainWndForwarders::StageKeyEdit() {
  CKeySetControlUI* panel = SelectedKeySetPanel();
  const KeyAssignRecord record = panel != nullptr ? panel->BuildKeyAction() : KeyAssignRecord{};
  StageKeyRecord(m_wnd.GetSelectedDevice(), panel != nullptr ? &record : nullptr);
}

void CMainWndForwarders::StageKeyRecord(CMorvantaUSBDevice* device, const KeyAssignRecord* record) {
  if (device != nullptr && record != nullptr) {
    device->SetSelectedKeyAssignment(*record);
    if (device->GetDeviceKind() == kKindKeyboard) {
      device->RefreshKeyLabels();
    } else {
      device->RefreshKeySettingsList();
    }
  }
  SetEditIdle(false, false);
}

void CMainWndForwarders::RestoreDefaultKeyAction() {
  CKeySetControlUI* panel = SelectedKeySetPanel();
  if (panel != nullptr) {
    panel->ShowDefaultKeyAction();
    CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
    if (device->GetDeviceKind() == kKindKeyboard) {
      StageKeyEdit();
      SaveKeysToDevice();
    }
  }
  SetEditIdle(false, false);
}

// The selected key goes back to the assignment it had before its unsent edits, in the key list
// and the profile file as well as on the panel, so that the next save does not send them.
void CMainWndForwarders::CancelKeyEdit() {
  CKeySetControlUI* panel = SelectedKeySetPanel();
  if (panel != nullptr) {
    CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
    KeyAssignRecord now;
    if (device->RevertSelectedKeyAssignment(now)) {
      panel->ShowKeyAction(now);
      if (device->GetDeviceKind() == kKindKeyboard) {
        device->RefreshKeyLabels();
      } else {
        device->RefreshKeySettingsList();
      }
    } else {
      panel->ShowCurrentKeyAction();
    }
  }
  SetEditIdle(false, true);
}

void CMainWndForwarders::SaveKeysToDevice() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device != nullptr) {
    // Macros larger than the device's memory stop the save: the keys that call them stay unsent.
    if (m_profileCommands.DownloadMacros(*device) == CMainWndProfileCommands::MacroStep::TooLarge) return;
    device->UploadStoredKeyAssignments(0);
    device->UploadStoredSecondKeyTable(0);
    device->SaveDeviceProfile();
    device->MarkChangedKeys();
  }
  SetEditIdle(false, true);
}

void CMainWndForwarders::OnKeyFunctionSelected() {
  CKeySetControlUI* panel = SelectedKeySetPanel();
  if (panel == nullptr) return;
  const int code = panel->GetFunctionCodeAt(panel->GetFunctionIndex());
  panel->SelectFunctionPage(code);
  if (code != KEYSET_FN_KEYBOARD) return;
  panel->SetKeyboardKeyText(L"");
  panel->SelectModifierOption(-1);
}

void CMainWndForwarders::OnMacroOverModeSelected() {
  CKeySetControlUI* panel = SelectedKeySetPanel();
  if (panel == nullptr) return;
  panel->ShowMacroCycleLayout(panel->GetMacroOverIndex() == 4);
}

void CMainWndForwarders::OnModifierOptionSelected(int option) {
  if (CKeySetControlUI* panel = SelectedKeySetPanel()) panel->SelectModifierOption(option);
  StageKeyEdit();
}
