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

bool CAudioRecorderLink::Launch() {
  ++m_attempts;
  const std::string program = ProgramPath();
  if (!program.empty() && platform::LaunchDetached(program, {})) {
    ++m_launches;
    m_reported = false;
    return true;
  }
  Trace(L"the audio recorder could not be started\n");
  if (!m_reported.exchange(true) && m_report) m_report();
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
  if (hwnd == nullptr) return false;
  // The recorder finds the main window by its class and title: a handle means nothing to it.
  // The commands are posted, in order, so that a busy recorder never holds up the window.
  if (!PostCommand(hwnd, kConnect, reinterpret_cast<LPARAM>(m_mainWnd))) {
    m_recorderWnd = nullptr;
    return false;
  }
  PostCommand(hwnd, kReset, 0);
  PostCommand(hwnd, kStartCapture, 0);
  // A recorder started after the style was set learns it from the watchdog, whose thread may
  // wait for the answer; the window never does.
  m_stylePending = true;
  return true;
}

bool CAudioRecorderLink::Restart(platform::CEvent* stop) {
  if (!Launch()) return false;
  if (stop != nullptr) {
    if (platform::WaitForSingleObject(*stop, kConnectDelayMs) != WAIT_TIMEOUT) return true;
  } else {
    ::Sleep(kConnectDelayMs);
  }
  Connect();
  return true;
}

void CAudioRecorderLink::Stop() {
  const std::wstring cls = WindowClass();
  const std::wstring title = WindowTitle();
  HWND hwnd = ::FindWindow(cls.c_str(), title.c_str());
  m_recorderWnd = hwnd;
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
  HWND hwnd = m_recorderWnd.load();
  if (hwnd == nullptr || !m_stylePending.exchange(false)) return;
  if (SendStyleTo(hwnd)) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_haveStyle) m_stylePending = true;  // tried again at the next check
}

bool CAudioRecorderLink::PostColourChannel(int channel, int value) {
  if (channel < 0 || channel > 2) return false;
  HWND hwnd = m_recorderWnd.load();
  if (hwnd == nullptr) return false;
  return PostCommand(hwnd, kRedGain + static_cast<WPARAM>(channel), value);
}

bool CAudioRecorderLink::RecorderRunning() const { return platform::IsNamedMutexHeld(MutexName()); }

unsigned CAudioRecorderLink::WatchdogThreadProc(platform::ThreadParam* param) {
  if (param == nullptr || param->stopEvent == nullptr || param->user == nullptr) return 1;
  static_cast<CAudioRecorderLink*>(param->user)->Watch(*param->stopEvent);
  Trace(L"AudioDaemonThreadPrc stop\n");
  return 0;
}

void CAudioRecorderLink::Watch(platform::CEvent& stop) {
  using Clock = std::chrono::steady_clock;
  DWORD retry = kFirstRetryMs;
  Clock::time_point nextLaunch = Clock::now();
  while (platform::WaitForSingleObject(stop, kWatchIntervalMs) == WAIT_TIMEOUT) {
    if (RecorderRunning()) {
      HWND hwnd = m_recorderWnd.load();
      if (hwnd == nullptr || !platform::IsWindow(hwnd)) Connect();
      SendPendingStyle();
      continue;
    }
    m_recorderWnd = nullptr;
    if (Clock::now() < nextLaunch) continue;
    if (Restart(&stop)) {
      retry = kFirstRetryMs;
      nextLaunch = Clock::now();
    } else {
      nextLaunch = Clock::now() + std::chrono::milliseconds(retry);
      retry = std::min(retry * 2, kLongestRetryMs);
    }
  }
}
