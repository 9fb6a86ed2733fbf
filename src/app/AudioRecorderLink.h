// CAudioRecorderLink: the main window's side of the audio recorder program. It starts the
// recorder (an executable in the program folder, spawned without a shell), finds its window by
// class and title, sends it the connect and stop commands, the colour-channel values and the
// current style colour, and keeps it capturing only while the main window wants its frames.
//
// The watchdog runs on the main window's thread from two of its timers: once a second the
// recorder's mutex is checked, a recorder that is gone is started again and connected by a
// one-shot timer kConnectDelayMs later, and a recorder whose window is not yet known is connected
// again. A recorder that cannot be started is reported once (through the report callback, which
// must not open its box inside the timer's call), further starts are tried with a growing pause,
// and nothing is started while the report is open, so a missing program neither floods the user
// with boxes nor spins.
#pragma once

#include <atomic>
#include <cstdint>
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
  // A frame that comes while none is wanted repeats the stop at most this often.
  static constexpr DWORD kStopRepeatMs = 1000;

  static std::wstring MutexName();
  static std::wstring WindowClass();
  static std::wstring WindowTitle();

  CAudioRecorderLink() = default;
  ~CAudioRecorderLink();
  CAudioRecorderLink(const CAudioRecorderLink&) = delete;
  CAudioRecorderLink& operator=(const CAudioRecorderLink&) = delete;

  // The main window: the watchdog's timers are its timers, the connect names it.
  void SetMainWindow(HWND hwnd) { m_mainWnd = hwnd; }
  void SetProgramPath(const std::string& path);
  std::string ProgramPath() const;
  // Called when a start fails and the failure has not been reported since the last start that
  // worked; it is called inside the watchdog's timer, so it should only arrange the report.
  void SetMissingReport(std::function<void()> report) { m_report = std::move(report); }
  // While the report's box is open the watchdog starts nothing.
  void SetReportOpen(bool open) { m_reportOpen = open; }
  // Whether the main window wants the recorder's frames now; asked at every connect and every
  // ReconsiderCapture. Without one no frames are wanted.
  void SetFramesWanted(std::function<bool()> wanted) { m_framesWanted = std::move(wanted); }

  // Starts the recorder; false (and the report, once) when it cannot be started.
  bool Launch();
  // Finds the recorder's window and posts the connect commands 0, 3, 1, then the stop 2 when no
  // frames are wanted; the current style colour follows on a short-lived sender thread, so that
  // the calling window never waits.
  bool Connect();
  // Posts the start or the stop when what is wanted differs from what the recorder was last told.
  void ReconsiderCapture();
  // A frame came: when none is wanted the stop is posted again (at most once per kStopRepeatMs),
  // for a recorder that missed it or was started by someone else. True when the frame is wanted.
  bool OnFrame();
  bool CaptureRequested() const { return m_captureRequested; }
  // Finds the window again and sends the stop commands (the recorder then ends).
  void Stop();
  // Remembers the style and sends its current group's colour while the window is known.
  bool SendAudioStyle(const AudioStyleSet& set);
  // A colour-channel value (channel 0 red, 1 green, 2 blue), posted so the window never waits.
  bool PostColourChannel(int channel, int value);

  // The watchdog: StartWatchdog arms the 1 s check on the main window, StopWatchdog kills both
  // timers and waits for a style send under way. OnTimer runs a tick of either timer; false for
  // a timer that is not the link's.
  void StartWatchdog();
  void StopWatchdog();
  bool OnTimer(UINT_PTR id);
  // One check of the watchdog (what its 1 s timer runs).
  void CheckRecorder();

  HWND RecorderWindow() const { return m_recorderWnd.load(); }
  bool RecorderRunning() const;
  bool ConnectPending() const { return m_connectPending; }
  int LaunchCount() const { return m_launches.load(); }
  int AttemptCount() const { return m_attempts.load(); }
  // Whether a style send is under way or left for the next check.
  bool StylePending() const { return m_stylePending.load(); }

 private:
  bool PostCommand(HWND hwnd, WPARAM command, LPARAM value);
  bool SendStyleTo(HWND hwnd);
  // Starts the sender thread for a pending style unless one runs already.
  void SendPendingStyle();
  unsigned StyleSenderMain();
  bool FramesWanted() const { return m_framesWanted && m_framesWanted(); }

  HWND m_mainWnd = nullptr;
  std::atomic<HWND> m_recorderWnd{nullptr};
  std::atomic<int> m_launches{0};
  std::atomic<int> m_attempts{0};
  bool m_reported = false;
  bool m_reportOpen = false;
  bool m_connectPending = false;
  bool m_captureRequested = false;
  bool m_watching = false;
  std::uint64_t m_nextLaunchMs = 0;
  DWORD m_retryMs = kFirstRetryMs;
  std::uint64_t m_lastStopRepeatMs = 0;
  std::atomic<bool> m_stylePending{false};
  std::function<void()> m_report;
  std::function<bool()> m_framesWanted;
  mutable std::mutex m_mutex;  // the program path and the style
  std::string m_programPath;
  AudioStyleSet m_style;
  bool m_haveStyle = false;
  platform::WorkerSlot m_styleSender;
};
