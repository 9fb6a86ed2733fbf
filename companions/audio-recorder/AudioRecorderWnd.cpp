/*
 * Receives the main window's commands on the message loop's thread and, on a second thread, turns
 * captured sound into records sent back to that window. The window procedure stores the target,
 * gains and style in atomics, which the capture loop reads for each record it makes. Start, stop
 * and end also go through a mutex and a condition variable, because they must wake a sleeping
 * capture thread. The thread is made by the first start command, sleeps through stops and is
 * joined when the object is destroyed.
 */
#include "AudioRecorderWnd.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "PulseCapture.h"
#include "platform/Ipc.h"
#include "platform/NamedMutex.h"
#include "platform/Window.h"

namespace recorder {

namespace {

const wchar_t* const kCommandMessage = L"{4695579F-999A-41d4-9FAF-EFFCE93EBE19}";
const wchar_t* const kClass = L"LOMAR TZ40 PROAudioRecord";
const wchar_t* const kTitle = L"LOMAR TZ40 PROAUDIORECORD";
const wchar_t* const kMainClass = L"MainWnd";
const wchar_t* const kMainTitle = L"LOMAR TZ40 PRO";
constexpr UINT_PTR kOwnerTimer = 1;
constexpr UINT kOwnerCheckMs = 1000;
constexpr int kColourEvery = 3;
constexpr auto kServerRetry = std::chrono::seconds(2);

}  // namespace

// The thread is joined first, because it uses the window handle as the sender and reads this
// object's members until it ends.
CAudioRecorderWnd::~CAudioRecorderWnd() {
  StopThread();
  if (m_hwnd != nullptr && platform::IsWindow(m_hwnd)) platform::DestroyPlatformWindow(m_hwnd);
}

// The command message is registered before the filter and the window exist, since both compare
// against its number. Zero means failure, and going on would make WndProc take message 0 for a
// command.
bool CAudioRecorderWnd::Create() {
  m_commandMsg = ::RegisterWindowMessage(kCommandMessage);
  if (m_commandMsg == 0) return false;
  // Only the main window's commands and records come from outside.
  const UINT command = m_commandMsg;
  // The filter holds a copy of the number, so it does not depend on this object's lifetime.
  platform::SetRemoteMessageFilter([command](UINT msg) { return msg == command || msg == WM_COPYDATA; });
  m_hwnd = platform::CreatePlatformWindow(
      [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return WndProc(hwnd, msg, wParam, lParam); },
      kClass, kTitle);
  if (m_hwnd == nullptr || !platform::PublishWindow(m_hwnd)) return false;
  ::SetTimer(m_hwnd, kOwnerTimer, kOwnerCheckMs);
  return true;
}

LRESULT CAudioRecorderWnd::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == m_commandMsg) {
    OnCommand(wParam, lParam);
    return 1;
  }
  if (msg == WM_COPYDATA) {
    OnStyle(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    return 1;
  }
  if (msg == WM_TIMER && wParam == kOwnerTimer) {
    // Without an owner name the recorder runs until it is told to quit.
    if (!m_ownerMutex.empty() && !platform::IsNamedMutexHeld(m_ownerMutex)) platform::PostQuitMessage(0);
    // A main window that went away (and may come back) is looked for again.
    HWND target = m_target.load();
    // An empty target is not searched for, so a disconnect lasts until the next connect.
    if (target != nullptr && !platform::IsWindow(target)) m_target = ::FindWindow(kMainClass, kMainTitle);
    return 0;
  }
  return platform::DefWindowProc(hwnd, msg, wParam, lParam);
}

void CAudioRecorderWnd::OnCommand(WPARAM command, LPARAM value) {
  switch (command) {
    case 0:  // connect: the main window is found by its class and title
      m_target = ::FindWindow(kMainClass, kMainTitle);
      break;
    case 1:  // start
      SetCapturing(true);
      // Capturing is switched on before the thread starts, so a new thread goes straight to work;
      // one that exists already has been woken by SetCapturing.
      StartThread();
      break;
    case 2:  // stop
      SetCapturing(false);
      break;
    case 3:  // reset
      for (auto& g : m_gain) g = 255;
      break;
    case 4:  // disconnect
      m_target = nullptr;
      break;
    case 5:  // quit
      SetCapturing(false);
      platform::PostQuitMessage(0);
      break;
    case 6:
    case 7:
    case 8:
      // Commands 6 to 8 become indexes 0 to 2. The value is limited before it is narrowed to int:
      // 300 gives 255, -5 gives 0.
      m_gain[command - 6] = static_cast<int>(value < 0 ? 0 : (value > 255 ? 255 : value));
      break;
    default: break;
  }
}

void CAudioRecorderWnd::OnStyle(const COPYDATASTRUCT* record) {
  if (record == nullptr || record->dwData != kStyleRecord || record->lpData == nullptr) return;
  std::int32_t words[3] = {0, 0, 0};
  // A short record leaves the remaining words zero (8 bytes set two channels and clear the third),
  // and a longer one is cut at 12 bytes.
  std::memcpy(words, record->lpData, std::min<std::size_t>(record->cbData, sizeof words));
  for (int i = 0; i < 3; ++i) m_style[i] = words[i];
}

void CAudioRecorderWnd::StartThread() {
  // One thread serves all starts; assigning over a joinable std::thread would end the program.
  if (m_thread.joinable()) return;
  m_thread = std::thread([this] { CaptureLoop(); });
}

void CAudioRecorderWnd::StopThread() {
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Set under the mutex so that the change cannot fall between the waiting thread's check and
    // its sleep. The wake-up would then be lost and the join below would not return.
    m_quit = true;
  }
  m_stateChanged.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void CAudioRecorderWnd::SetCapturing(bool on) {
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_capturing = on;
  }
  m_stateChanged.notify_all();
}

// The condition is checked before sleeping, so a start that came in just before is not missed. If
// a start and the end are both set, the end wins.
bool CAudioRecorderWnd::WaitForStart() {
  std::unique_lock<std::mutex> lock(m_stateMutex);
  m_captureAsleep = true;
  m_stateChanged.wait(lock, [this] { return m_capturing.load() || m_quit.load(); });
  m_captureAsleep = false;
  return !m_quit.load();
}

// The send waits for the receiver, so data only has to live until this returns. The timeout keeps
// a hung main window from holding the capture thread for good; a record that fails to arrive is
// not sent again.
void CAudioRecorderWnd::SendRecord(UINT_PTR kind, const void* data, DWORD bytes) {
  HWND target = m_target.load();
  if (target == nullptr) return;
  COPYDATASTRUCT record;
  record.dwData = kind;
  record.cbData = bytes;
  record.lpData = const_cast<void*>(data);
  LRESULT result = 0;
  ::SendMessageTimeout(target, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hwnd), reinterpret_cast<LPARAM>(&record),
                       SMTO_BLOCK, kSendTimeoutMs, &result);
}

void CAudioRecorderWnd::CaptureLoop() {
  using Clock = std::chrono::steady_clock;
  // 1024 samples at 32000 per second last 32000 microseconds, so a frame is due every 32 ms.
  const auto framePeriod = std::chrono::microseconds(1000000ull * kWindowSamples / kSampleRate);
  CPulseCapture capture;
  std::vector<std::int16_t> samples(kWindowSamples);
  Clock::time_point nextTry = Clock::now();
  Clock::time_point nextSilent = Clock::now();
  int frames = 0;
  while (!m_quit.load()) {
    if (!m_capturing.load()) {
      // Stopped: nothing is read, nothing is sent, the server keeps no stream of ours.
      capture.Close();
      m_streamOpen = false;
      if (!WaitForStart()) break;
      nextTry = nextSilent = Clock::now();
      continue;
    }
    if (!capture.IsOpen() && Clock::now() >= nextTry) {
      if (!capture.Open()) nextTry = Clock::now() + kServerRetry;
    }
    bool heard = false;
    // The read waits for a whole window of samples, so real sound sets the pace by itself and only
    // silence needs the clock.
    if (capture.IsOpen()) heard = capture.Read(samples);
    m_streamOpen = capture.IsOpen();
    if (!heard) {
      // No server, or it went away: silence at the frame pace.
      std::fill(samples.begin(), samples.end(), std::int16_t{0});
      nextSilent += framePeriod;
      std::this_thread::sleep_until(nextSilent);
      // When more than one period late, the schedule restarts from now; otherwise the missed
      // silent frames would go out in a burst.
      if (Clock::now() > nextSilent + framePeriod) nextSilent = Clock::now();
    } else {
      nextSilent = Clock::now();
    }
    // A stop may have arrived during the read or the sleep; that frame is dropped.
    if (!m_capturing.load()) continue;
    // Silence has an all-zero spectrum: no transform is needed for it.
    const SpectrumFrame frame = heard ? MakeSpectrumFrame(samples) : SpectrumFrame{};
    SendRecord(kFrameRecord, frame.data(), static_cast<DWORD>(sizeof frame));
    // Colours go out with frames 3, 6, 9 and so on; the count carries on across a stop.
    if (++frames % kColourEvery != 0) continue;
    const ColourRecord colours =
        MakeColourRecord({m_style[0].load(), m_style[1].load(), m_style[2].load()},
                         {m_gain[0].load(), m_gain[1].load(), m_gain[2].load()}, Loudness(samples));
    SendRecord(kColourRecord, colours.data(), static_cast<DWORD>(sizeof colours));
  }
  capture.Close();
  m_streamOpen = false;
}

}  // namespace recorder
