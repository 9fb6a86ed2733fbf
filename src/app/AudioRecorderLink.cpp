#include "app/AudioRecorderLink.h"

#include <algorithm>
#include <array>

#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/Tick.h"
#include "platform/Trace.h"
#include "platform/Window.h"

namespace {

const wchar_t* const kProductName = L"LOMAR TZ40 PRO";

// The style record: red, green, blue, then zeros, 40 bytes.
constexpr std::size_t kStyleWords = 10;

}  // namespace

std::wstring CAudioRecorderLink::MutexName() { return std::wstring(kProductName) + L"AudioRecord"; }
std::wstring CAudioRecorderLink::WindowClass() { return std::wstring(kProductName) + L"AudioRecord"; }
std::wstring CAudioRecorderLink::WindowTitle() { return std::wstring(kProductName) + L"AUDIORECORD"; }

void CAudioRecorderLink::SetProgramPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_programPath = path;
}

std::string CAudioRecorderLink::ProgramPath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_programPath;
}

CAudioRecorderLink::~CAudioRecorderLink() { StopWatchdog(); }

bool CAudioRecorderLink::Launch() {
  ++m_attempts;
  const std::string program = ProgramPath();
  if (!program.empty() && platform::LaunchDetached(program, {})) {
    ++m_launches;
    m_reported = false;
    return true;
  }
  Trace(L"the audio recorder could not be started\n");
  if (!m_reported) {
    m_reported = true;
    if (m_report) m_report();
  }
  return false;
}

bool CAudioRecorderLink::PostCommand(HWND hwnd, WPARAM command, LPARAM value) {
  return ::PostMessage(hwnd, WM_AUDIO_RECORDER_MSG, command, value) != FALSE;
}

bool CAudioRecorderLink::Connect() {
  const std::wstring cls = WindowClass();
  const std::wstring title = WindowTitle();
  HWND hwnd = ::FindWindow(cls.c_str(), title.c_str());
  m_recorderWnd = hwnd;
  m_captureRequested = false;
  if (hwnd == nullptr) return false;
  // The recorder finds the main window by its class and title: a handle means nothing to it.
  // The commands are posted, in order, so that a busy recorder never holds up the window.
  if (!PostCommand(hwnd, kConnect, reinterpret_cast<LPARAM>(m_mainWnd))) {
    m_recorderWnd = nullptr;
    return false;
  }
  PostCommand(hwnd, kReset, 0);
  PostCommand(hwnd, kStartCapture, 0);
  m_captureRequested = true;
  // A recorder nobody needs frames from stops again at once: it then captures nothing.
  if (!FramesWanted() && PostCommand(hwnd, kStopCapture, 0)) m_captureRequested = false;
  // A recorder started after the style was set learns it from the sender thread, which may wait
  // for the answer; the window never does.
  m_stylePending = true;
  SendPendingStyle();
  return true;
}

void CAudioRecorderLink::ReconsiderCapture() {
  HWND hwnd = m_recorderWnd.load();
  if (hwnd == nullptr) return;  // the next connect tells the recorder
  const bool wanted = FramesWanted();
  if (wanted == m_captureRequested) return;
  if (PostCommand(hwnd, wanted ? kStartCapture : kStopCapture, 0)) m_captureRequested = wanted;
}

bool CAudioRecorderLink::OnFrame() {
  if (FramesWanted()) return true;
  const std::uint64_t now = platform::NowMs();
  if (m_lastStopRepeatMs != 0 && now - m_lastStopRepeatMs < kStopRepeatMs) return false;
  HWND hwnd = m_recorderWnd.load();
  if (hwnd == nullptr) {
    const std::wstring cls = WindowClass();
    const std::wstring title = WindowTitle();
    hwnd = ::FindWindow(cls.c_str(), title.c_str());
  }
  if (hwnd == nullptr) return false;
  m_lastStopRepeatMs = now;
  if (PostCommand(hwnd, kStopCapture, 0) && hwnd == m_recorderWnd.load()) m_captureRequested = false;
  return false;
}

void CAudioRecorderLink::Stop() {
  const std::wstring cls = WindowClass();
  const std::wstring title = WindowTitle();
  HWND hwnd = ::FindWindow(cls.c_str(), title.c_str());
  m_recorderWnd = hwnd;
  m_captureRequested = false;
  if (hwnd == nullptr) return;
  // Posted: the program's shut-down never waits on the recorder.
  PostCommand(hwnd, kStopCapture, 0);
  PostCommand(hwnd, kDisconnect, 0);
  PostCommand(hwnd, kQuit, 0);
}

bool CAudioRecorderLink::SendAudioStyle(const AudioStyleSet& set) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_style = set;
    m_haveStyle = true;
  }
  HWND hwnd = m_recorderWnd.load();
  if (hwnd == nullptr) return false;
  return SendStyleTo(hwnd);
}

bool CAudioRecorderLink::SendStyleTo(HWND hwnd) {
  std::array<std::int32_t, kStyleWords> words{};
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_haveStyle) return false;
    const std::array<std::int32_t, 3> colour = StyleColourForRecorder(m_style);
    std::copy(colour.begin(), colour.end(), words.begin());
  }
  COPYDATASTRUCT record;
  record.dwData = COPYDATA_AUDIO_STYLE;
  record.cbData = static_cast<DWORD>(sizeof words);
  record.lpData = words.data();
  LRESULT result = 0;
  const bool sent = ::SendMessageTimeout(hwnd, WM_COPYDATA, reinterpret_cast<WPARAM>(m_mainWnd),
                                         reinterpret_cast<LPARAM>(&record), SMTO_BLOCK, kSendTimeoutMs, &result) != 0;
  Trace(L"2222222222\n");
  return sent;
}

void CAudioRecorderLink::SendPendingStyle() {
  if (!m_stylePending.load() || m_recorderWnd.load() == nullptr) return;
  // One sender at a time; a style left pending while it runs goes with it or at the next check.
  if (m_styleSender.Running()) return;
  m_styleSender.Start("lomar-style", [this](platform::ThreadParam*) { return StyleSenderMain(); });
}

unsigned CAudioRecorderLink::StyleSenderMain() {
  while (m_stylePending.exchange(false)) {
    HWND hwnd = m_recorderWnd.load();
    if (hwnd == nullptr) return 0;  // the next connect leaves it pending again
    if (SendStyleTo(hwnd)) continue;
    if (platform::CurrentWorkerStopping()) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_haveStyle) m_stylePending = true;  // tried again at the next check
    return 0;
  }
  return 0;
}

bool CAudioRecorderLink::PostColourChannel(int channel, int value) {
  if (channel < 0 || channel > 2) return false;
  HWND hwnd = m_recorderWnd.load();
  if (hwnd == nullptr) return false;
  return PostCommand(hwnd, kRedGain + static_cast<WPARAM>(channel), value);
}

bool CAudioRecorderLink::RecorderRunning() const { return platform::IsNamedMutexHeld(MutexName()); }

void CAudioRecorderLink::StartWatchdog() {
  if (m_mainWnd == nullptr) return;
  m_watching = true;
  m_retryMs = kFirstRetryMs;
  m_nextLaunchMs = 0;
  ::SetTimer(m_mainWnd, TIMER_RECORDER_WATCHDOG, kWatchIntervalMs);
}

void CAudioRecorderLink::StopWatchdog() {
  const bool watching = m_watching;
  if (watching && m_mainWnd != nullptr) {
    ::KillTimer(m_mainWnd, TIMER_RECORDER_WATCHDOG);
    ::KillTimer(m_mainWnd, TIMER_RECORDER_CONNECT);
  }
  m_watching = false;
  m_connectPending = false;
  // A style send under way is cut short: the stop cancels its wait.
  m_styleSender.Stop(kSendTimeoutMs);
  m_styleSender.Join();
  if (watching) Trace(L"AudioDaemonThreadPrc stop\n");
}

bool CAudioRecorderLink::OnTimer(UINT_PTR id) {
  if (id == TIMER_RECORDER_WATCHDOG) {
    if (m_watching) CheckRecorder();
    return true;
  }
  if (id == TIMER_RECORDER_CONNECT) {
    ::KillTimer(m_mainWnd, TIMER_RECORDER_CONNECT);
    if (!m_connectPending) return true;
    m_connectPending = false;
    Connect();
    return true;
  }
  return false;
}

void CAudioRecorderLink::CheckRecorder() {
  // Nothing is started while the report of a failed start is open, or while a started recorder
  // waits for its connect.
  if (m_reportOpen || m_connectPending) return;
  if (RecorderRunning()) {
    HWND hwnd = m_recorderWnd.load();
    if (hwnd == nullptr || !platform::IsWindow(hwnd)) Connect();
    SendPendingStyle();
    return;
  }
  m_recorderWnd = nullptr;
  m_captureRequested = false;
  const std::uint64_t now = platform::NowMs();
  if (now < m_nextLaunchMs) return;
  if (Launch()) {
    m_retryMs = kFirstRetryMs;
    m_nextLaunchMs = now;
    // The recorder makes its window after it starts: it is connected a little later.
    m_connectPending = true;
    ::SetTimer(m_mainWnd, TIMER_RECORDER_CONNECT, kConnectDelayMs);
    return;
  }
  m_nextLaunchMs = now + m_retryMs;
  m_retryMs = std::min(m_retryMs * 2, kLongestRetryMs);
}
