/*
 * Sorts the main window's messages and turns each into a call on m_ops. OnWindowMessage tries the
 * groups in a fixed order: activation and control messages, shutdown, power, device and light-use
 * notices, and then, only while the system is awake, hook and game messages, private messages and
 * timers. The state kept here is small: the activation flags, the awake flag, the wanted light
 * control and the last audio data. A game message sets a mode and restarts a timer, and that
 * timer's expiry asks for the restore.
 */
#include "app/MainWndMessages.h"

#include <algorithm>
#include <cstring>

#include "app/MainWndLanguage.h"
#include "app/MainWndOperations.h"
#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "platform/PowerNotify.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "uikit/UIMenu.h"

using namespace DuiLib;

namespace mainwnd {

// Works on a copy and has no side effects. Event 0 with mode 5 and a byte 13 of 0 gives byte 0 as
// 5 and byte 13 as 1; a byte 13 of 7 would stay 7. Events 1 and 2 leave byte 13 alone, whatever it
// holds.
std::optional<LightInfoRecord> GameLightRecord(const LightInfoRecord& current, WPARAM event, LPARAM mode,
                                               std::span<const int> validModes) {
  // WPARAM is unsigned, so a negative number from the sender arrives as a huge one and is refused
  // here too.
  if (event > 2) return std::nullopt;
  // Has to come before the cast to int: where LPARAM has 64 bits, 0x100000005 would otherwise
  // shrink to a valid-looking 5.
  if (mode < 0 || mode > 0xFF) return std::nullopt;
  const int wanted = static_cast<int>(mode);
  if (!validModes.empty() && std::find(validModes.begin(), validModes.end(), wanted) == validModes.end()) {
    return std::nullopt;
  }
  LightInfoRecord rec = current;
  if (event == 0 && (rec.bytes[13] == 0 || rec.bytes[13] > 20)) rec.bytes[13] = 1;
  rec.bytes[0] = static_cast<std::uint8_t>(wanted);
  return rec;
}

// The callback posts instead of calling the handler, so the notice is dealt with on the window's
// own thread and takes the same way through OnPower as a system broadcast. window is captured by
// value and has to stay valid while the notices run.
bool WatchPowerNotices(platform::CPowerNotify& notify, HWND window, const std::string& busAddress) {
  return notify.Start(
      [window](bool suspending) {
        ::PostMessage(window, WM_POWERBROADCAST, suspending ? PBT_APMSUSPEND : PBT_APMRESUMEAUTOMATIC, 0);
      },
      busAddress);
}

}  // namespace mainwnd

// Setting a timer whose id is already running replaces it, so arming again restarts the countdown.
void CMainWndMessages::ArmTimer(UINT_PTR id, UINT elapseMs) {
  if (m_hwnd != nullptr) ::SetTimer(m_hwnd, id, elapseMs);
}

// The result is 0 on every path; what differs is bHandled, which ends up TRUE only for WM_DESTROY
// and a menu click.
LRESULT CMainWndMessages::OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = FALSE;
  if (OnActivationMessages(uMsg, wParam, lParam)) return 0;
  if (uMsg == WM_DESTROY) {
    Trace(L"退出测试\n");
    m_ops.SetKeyHook(false);  // never leave the key capture installed
    m_ops.StopWorkerThreads();
    platform::PostQuitMessage(0);
    bHandled = TRUE;
    return 0;
  }
  // Must stay above the awake test below: the resume notice arrives while m_systemAwake is false
  // and would otherwise be dropped, leaving the window asleep for good.
  if (uMsg == WM_POWERBROADCAST) {
    OnPower(wParam);
    return 0;
  }
  // The scan thread has already claimed or freed the row: acting on it even while the machine
  // sleeps keeps the device list in step with the rows.
  if (uMsg == UWM_DEVICE_ARRIVED) {
    m_ops.OnDeviceArrived(wParam, lParam);
    return 0;
  }
  if (uMsg == UWM_DEVICE_REMOVED) {
    m_ops.OnDeviceRemoved(wParam, lParam);
    return 0;
  }
  // The pages' light-use notice is acknowledged even while the machine sleeps, so that the next
  // change posts it again; the recorder stops meanwhile, as the light control is off.
  if (uMsg == UWM_LIGHT_USE_CHANGED) {
    m_ops.OnLightUseChanged();
    return 0;
  }
  // From here on messages are dropped during sleep. A dropped timer is not lost: its KillTimer is
  // not reached, so it fires again after the resume.
  if (!m_systemAwake) return 0;
  if (OnRegisteredMessages(uMsg, wParam, lParam)) return 0;
  OnPrivateMessage(uMsg, wParam, lParam, bHandled);
  return 0;
}

bool CMainWndMessages::OnActivationMessages(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_ACTIVATE) {
    // The low word is the activation state; the high word is the minimised flag.
    const int active = LOWORD(wParam) != WA_INACTIVE ? 1 : 0;
    // Two flags: m_windowActivated follows real activation only, while m_windowActive also follows
    // the mouse when the window is not activated.
    m_windowActivated = active;
    m_windowActive = active;
    if (active == 0) m_ops.SetKeyHook(false);
    m_ops.SetWindowActive(active != 0);
    return true;
  }
  if (uMsg == WM_SHOWWINDOW) {
    if (wParam == 0) m_ops.SetKeyHook(false);
    return false;  // the kit and the default handling still see it
  }
  if (uMsg == WM_MOUSELEAVE || uMsg == WM_MOUSEHOVER) {
    Trace(uMsg == WM_MOUSELEAVE ? L"鼠标移出\n" : L"鼠标移入\n");
    // Hovering counts only for a window in the background; an activated one stays active when the
    // mouse leaves it.
    if (m_windowActivated == 0) {
      m_windowActive = uMsg == WM_MOUSEHOVER ? 1 : 0;
      m_ops.SetWindowActive(m_windowActive != 0);
    }
    return true;
  }
  // An id of 0 means the message was not registered; without this test a plain message 0 would
  // match it.
  if (g_activateMsg != 0 && uMsg == g_activateMsg) {
    Trace(L"软件标示 %d，%xd%xd\n", uMsg, static_cast<unsigned>(wParam), static_cast<unsigned>(lParam));
    m_ops.BringToFront();
    return true;
  }
  if (WM_UPDATE_PROGRESS_MSG != 0 && uMsg == WM_UPDATE_PROGRESS_MSG) {
    m_ops.ForwardUpdateProgress(wParam, lParam);
    return true;
  }
  if (WM_SET_LIGHT_CONTROL_MSG != 0 && uMsg == WM_SET_LIGHT_CONTROL_MSG) {
    OnSetLightControl(wParam, lParam);
    return true;
  }
  if (WM_REPORT_MODELS_MSG != 0 && uMsg == WM_REPORT_MODELS_MSG) {
    m_ops.ReportModelsToWorkTool();
    return true;
  }
  return false;
}

// Only a wParam of 1 is accepted. An lParam of 0 or 1 becomes the new state; another value, say 7,
// keeps the old one and just sends it again.
void CMainWndMessages::OnSetLightControl(WPARAM wParam, LPARAM lParam) {
  if (wParam != 1) return;
  if (lParam == 0 || lParam == 1) {
    m_lightControl = static_cast<int>(lParam);
    m_ops.ShowLightControlState(m_lightControl);
  }
  m_ops.SetLightControl(m_lightControl);
}

void CMainWndMessages::OnPower(WPARAM event) {
  if (event == PBT_APMRESUMEAUTOMATIC) {
    m_systemAwake = true;
    m_ops.SetSystemAwake(true);
    m_ops.SetLightControl(m_lightControl);
  } else if (event == PBT_APMSUSPEND) {
    m_systemAwake = false;
    m_ops.SetSystemAwake(false);
    // m_lightControl is not overwritten, so the resume can restore it: with 1 set, suspend sends 0
    // and resume sends 1.
    m_ops.SetLightControl(0);
  }
}

bool CMainWndMessages::OnRegisteredMessages(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == 0) return false;
  for (const RegisteredMessage& row : HookMessageSet()) {
    // The table holds pointers to the ids, so the comparison uses the value each id has at this
    // moment.
    if (*row.id != uMsg) continue;
    if (uMsg == WM_HOOK_KEY_MSMACRO_MSG) Trace(L"WM_HOOK_KEY_MSMACRO\n");
    m_ops.OnHookMessage(uMsg, wParam, lParam);
    return true;
  }
  const UINT games[] = {WM_GAME_START_MSG, WM_GAME_END_MSG, WM_GAME_KILL_MSG, WM_GAME_DEATH_MSG};
  for (UINT game : games) {
    if (game == 0 || game != uMsg) continue;
    OnGameEvent(wParam, lParam);
    return true;
  }
  return false;
}

// An event above 2 changes no lighting but still restarts the countdown to the restore.
void CMainWndMessages::OnGameEvent(WPARAM wParam, LPARAM lParam) {
  if (wParam <= 2) m_ops.ApplyGameLightMode(wParam, lParam);
  ArmTimer(TIMER_GAME_LIGHT_RESTORE, mainwnd::kGameRestoreMs);
}

bool CMainWndMessages::OnPrivateMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  switch (uMsg) {
    case UWM_SCREEN_SET_PIXEL: m_ops.SetScreenPixel(wParam, lParam); return true;
    case UWM_SCREEN_EDIT_BEGIN: m_ops.EnableScreenUndo(); return true;
    case UWM_SCREEN_EDIT_END: m_ops.CopyEditorToFrame(); return true;
    case UWM_TRAY_ICON: OnTrayIcon(lParam); return true;
    case UWM_SET_KEY_HOOK: m_ops.SetKeyHook(wParam == 1); return true;
    case UWM_MENU_CLICK:
      OnMenuClick(wParam);
      bHandled = TRUE;
      return true;
    case UWM_UI_DPI_CHANGED: Trace(L"界面 DPI 1发生变化\n"); return true;
    case UWM_SHOW_SETTING_PROGRESS: m_ops.ShowSettingProgress(); return true;
    case UWM_LANGUAGE_CHANGED: m_ops.OnLanguageChanged(static_cast<int>(wParam)); return true;
    case UWM_OPEN_SETTINGS: m_ops.ShowSettingsWindow(1); return true;
    case UWM_UPDATE_ALL_CURRENT: m_ops.ClearUpdateBadge(); return true;
    case UWM_DEVICE_ONLINE: m_ops.OnDeviceOnline(wParam, lParam); return true;
    case UWM_OPEN_SCREEN_EDITOR:
      m_ops.OpenScreenEditor();
      m_ops.ShowScreenFramePage();
      return true;
    case WM_COPYDATA: OnCopyData(lParam); return true;
    case mainwnd::kWmDisplayChange:
      Trace(L"显示器分辨率发生变化\n");
      m_displayChanged = 1;
      m_ops.OnDisplayChange();
      return true;
    case WM_TIMER: OnTimer(uMsg, wParam, lParam, bHandled); return true;
    case WM_DPICHANGED:
      // The suggested rectangle belongs to the system and is valid only during this message, so it
      // must not be kept.
      m_ops.OnDpiChanged(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      Trace(L"界面 DPI 发生变化\n");
      return true;
    default: return false;
  }
}

// The sender's memory is readable only while this message is handled, which is why the data is
// copied before the operation runs.
void CMainWndMessages::OnCopyData(LPARAM lParam) {
  const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (record == nullptr || record->cbData == 0 || record->lpData == nullptr) return;
  const auto copy = [record](auto& buffer) {
    // A record longer than the buffer is cut, and a shorter one leaves the old bytes behind it.
    // sizeof is right only because the buffers hold their elements inside themselves; with a
    // vector it would measure the wrong thing.
    const std::size_t bytes = std::min<std::size_t>(record->cbData, sizeof(buffer));
    std::memcpy(buffer.data(), record->lpData, bytes);
  };
  if (record->dwData == COPYDATA_AUDIO_FRAME) {
    copy(m_audioFrame);
    m_ops.OnAudioSpectrum();
  } else if (record->dwData == COPYDATA_AUDIO_COLOURS) {
    copy(m_audioColours);
    m_ops.ForwardAudioColours();
  }
}

void CMainWndMessages::OnTrayIcon(LPARAM mouseMessage) {
  if (mouseMessage == WM_LBUTTONUP) {
    m_ops.OnTrayLeftClick();
  } else if (mouseMessage == WM_RBUTTONUP) {
    // The menu opens from OnTimer about 10 ms later, after this handler has returned.
    ArmTimer(TIMER_TRAY_MENU, 10);
  }
}

void CMainWndMessages::OnMenuClick(WPARAM record) {
  auto* cmd = reinterpret_cast<MenuCmd*>(record);
  if (cmd == nullptr) return;
  // The name is copied first because DeleteMenuCmd releases the record it sits in. The record
  // arrives as a pointer in wParam and this handler disposes of it, so it must not be used
  // afterwards.
  const CDuiString name(cmd->szName);
  CMenuWnd::DeleteMenuCmd(cmd);
  if (name.Compare(L"exit") == 0) {
    m_ops.ExitProgram();
    return;
  }
  mainwnd::OnMenuCommand(m_ops, name);
}

// The one-shot timers are killed before their operation runs, so an operation that arms the same
// id again keeps its new timer.
LRESULT CMainWndMessages::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  switch (wParam) {
    case TIMER_STARTUP_LAYOUT:
      ::KillTimer(m_hwnd, wParam);
      m_ops.OnStartupLayout();
      break;
    case TIMER_TRAY_MENU:
      ::KillTimer(m_hwnd, wParam);
      m_ops.ShowTrayMenu();
      break;
    case TIMER_PROFILE_COMBO:
      ::KillTimer(m_hwnd, wParam);
      m_ops.OnProfileComboTimer();
      break;
    case TIMER_GAME_LIGHT_RESTORE:
      ::KillTimer(m_hwnd, wParam);
      m_ops.RestoreGameLight();
      break;
    case TIMER_RECORDER_MISSING:
      ::KillTimer(m_hwnd, wParam);
      m_ops.ReportRecorderMissing();
      break;
    case TIMER_RECORDER_WATCHDOG:
    // The two recorder timers are not stopped here and keep firing until something else kills
    // them.
    case TIMER_RECORDER_CONNECT: m_ops.OnRecorderTimer(wParam); break;
    default: break;
  }
  return 0;
}
