// CAudioRecorderLink: the main window's side of the audio recorder program. It starts the
// recorder (an executable in the program folder, spawned without a shell), finds its window by
// class and title, sends it the connect and stop commands, the colour-channel values and the
// current style colour, and watches it from worker slot 1: once a second the recorder's mutex is
// checked and a recorder that is gone is started again, a recorder whose window is not yet known
// is connected again.
//
// A recorder that cannot be started is reported once (through the report callback, which must
// bring the report to the UI thread itself), and further starts are tried with a growing pause,
// so a missing program neither floods the user with boxes nor spins.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "app/AudioStyleSet.h"
#include "platform/Sync.h"
#include "platform/Types.h"

class CAudioRecorderLink {
 public:
  // The commands of the registered recorder message (its wParam).
  enum Command : WPARAM {
    kConnect = 0,
    kStartCapture = 1,
    kStopCapture = 2,
    kReset = 3,
    kDisconnect = 4,
    kQuit = 5,
    kRedGain = 6,
    kGreenGain = 7,
    kBlueGain = 8,
  };
  // The recorder's file in the program folder.
  static constexpr const wchar_t* kProgramFile = L"lomar-audio-recorder";
  // How long the style colour may wait for the recorder (commands are posted).
  static constexpr DWORD kSendTimeoutMs = 1500;
  static constexpr DWORD kWatchIntervalMs = 1000;
  static constexpr DWORD kConnectDelayMs = 500;
  static constexpr DWORD kFirstRetryMs = 1000;
  static constexpr DWORD kLongestRetryMs = 30000;

  static std::wstring MutexName();
  static std::wstring WindowClass();
  static std::wstring WindowTitle();

  CAudioRecorderLink() = default;
  CAudioRecorderLink(const CAudioRecorderLink&) = delete;
  CAudioRecorderLink& operator=(const CAudioRecorderLink&) = delete;

  void SetMainWindow(HWND hwnd) { m_mainWnd = hwnd; }
  void SetProgramPath(const std::string& path);
  std::string ProgramPath() const;
  // Called, from any thread, when a start fails and the failure has not been reported since the
  // last start that worked.
  void SetMissingReport(std::function<void()> report) { m_report = std::move(report); }

  // Starts the recorder; false (and the report, once) when it cannot be started.
  bool Launch();
  // Finds the recorder's window and posts the connect commands; the current style colour follows
  // from the watchdog (SendPendingStyle), so that the calling window never waits.
  bool Connect();
  // Sends the style colour when a connect left it to send; the watchdog calls it each check.
  void SendPendingStyle();
  // Launch, a pause of kConnectDelayMs (cut short by stop), Connect.
  bool Restart(platform::CEvent* stop);
  // Finds the window again and sends the stop commands (the recorder then ends).
  void Stop();
  // Remembers the style and sends its current group's colour while the window is known.
  bool SendAudioStyle(const AudioStyleSet& set);
  // A colour-channel value (channel 0 red, 1 green, 2 blue), posted so the window never waits.
  bool PostColourChannel(int channel, int value);

  HWND RecorderWindow() const { return m_recorderWnd.load(); }
  bool RecorderRunning() const;
  int LaunchCount() const { return m_launches.load(); }
  int AttemptCount() const { return m_attempts.load(); }

  // The watchdog of worker slot 1; param->user is the link.
  static unsigned WatchdogThreadProc(platform::ThreadParam* param);

 private:
  bool PostCommand(HWND hwnd, WPARAM command, LPARAM value);
  bool SendStyleTo(HWND hwnd);
  void Watch(platform::CEvent& stop);

  HWND m_mainWnd = nullptr;
  std::atomic<HWND> m_recorderWnd{nullptr};
  std::atomic<int> m_launches{0};
  std::atomic<int> m_attempts{0};
  std::atomic<bool> m_reported{false};
  std::atomic<bool> m_stylePending{false};
  std::function<void()> m_report;
  mutable std::mutex m_mutex;  // the program path and the style
  std::string m_programPath;
  AudioStyleSet m_style;
  bool m_haveStyle = false;
};
