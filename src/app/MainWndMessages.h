// The main window's window messages and its own one-shot timers: activation, power, the
// activation message of a second instance, light control, hook and game messages, the private
// messages of the program, WM_COPYDATA from the audio recorder, display and DPI changes.
//
// Each message reaches its operation of CMainWndOperations; the state the messages themselves
// keep (activation, light control, awake, display changed, the audio buffers) lives here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "device/DeviceRecords.h"
#include "platform/Types.h"

class CMainWndOperations;
namespace platform {
class CPowerNotify;
}

namespace mainwnd {

inline constexpr UINT kWmDisplayChange = 0x007E;
inline constexpr UINT kGameRestoreMs = 5000;

// The lighting record a game message makes: the mode of lParam's low byte, and for a start (0)
// a previous mode of 0 or above 20 becomes 1. nullopt for an event other than 0, 1, 2, or a mode
// that is not a byte or not one of the device's valid modes (an empty list takes any byte).
std::optional<LightInfoRecord> GameLightRecord(const LightInfoRecord& current, WPARAM event, LPARAM mode,
                                               std::span<const int> validModes);

// Posts WM_POWERBROADCAST to the window on logind's suspend and resume notices. False when no
// system bus is there: the program then runs as if the machine never slept.
bool WatchPowerNotices(platform::CPowerNotify& notify, HWND window, const std::string& busAddress = {});

}  // namespace mainwnd

class CMainWndMessages {
 public:
  static constexpr std::size_t kAudioFrameSamples = 500;
  static constexpr std::size_t kAudioColourValues = 6;

  explicit CMainWndMessages(CMainWndOperations& operations) : m_ops(operations) {}

  // The window whose timers these are.
  void SetWindow(HWND hwnd) { m_hwnd = hwnd; }

  // The custom-message operation: returns 0; marks only WM_DESTROY and UWM_MENU_CLICK handled.
  LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // WM_TIMER: runs the window's own timers once each; leaves the message unhandled so that the
  // paint manager dispatches the controls' timers.
  LRESULT OnTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

  // Arms one of the window's timers (arming a running one restarts its period).
  void ArmTimer(UINT_PTR id, UINT elapseMs);

  bool IsSystemAwake() const { return m_systemAwake; }
  int IsWindowActivated() const { return m_windowActivated; }
  int IsWindowActive() const { return m_windowActive; }
  int GetLightControl() const { return m_lightControl; }
  void SetLightControlState(int on) { m_lightControl = on; }
  int IsDisplayChanged() const { return m_displayChanged; }
  void ClearDisplayChanged() { m_displayChanged = 0; }
  const std::array<std::int32_t, kAudioFrameSamples>& AudioFrame() const { return m_audioFrame; }
  const std::array<std::int32_t, kAudioColourValues>& AudioColours() const { return m_audioColours; }

 private:
  bool OnActivationMessages(UINT uMsg, WPARAM wParam, LPARAM lParam);
  bool OnRegisteredMessages(UINT uMsg, WPARAM wParam, LPARAM lParam);
  bool OnPrivateMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  void OnPower(WPARAM event);
  void OnCopyData(LPARAM lParam);
  void OnTrayIcon(LPARAM mouseMessage);
  void OnMenuClick(WPARAM record);
  void OnGameEvent(WPARAM wParam, LPARAM lParam);
  void OnSetLightControl(WPARAM wParam, LPARAM lParam);

  CMainWndOperations& m_ops;
  HWND m_hwnd = nullptr;
  bool m_systemAwake = true;
  int m_windowActivated = 0;
  int m_windowActive = 0;
  int m_lightControl = 1;
  int m_displayChanged = 0;
  std::array<std::int32_t, kAudioFrameSamples> m_audioFrame{};
  std::array<std::int32_t, kAudioColourValues> m_audioColours{};
};
