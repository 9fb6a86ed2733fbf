// CAudioRecorderWnd: the recorder's window, found by the main window by class and title. It takes
// the main window's commands by the registered recorder message (0 connect, 3 reset, 1 start,
// 2 stop, 4 disconnect, 5 quit, 6 to 8 the red, green and blue gains) and the style colour by
// WM_COPYDATA 10. While started and connected, a capture thread sends the main window a spectrum
// frame (WM_COPYDATA 1, 500 values) for every 1024 samples and a colour record (WM_COPYDATA 2,
// six values) for every third frame; without a sound server it sends silent frames at the same
// pace and tries the server again every two seconds. While stopped the capture thread closes its
// sound-server stream and sleeps until the next start or the end.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "AudioSpectrumFrame.h"
#include "platform/Types.h"

namespace recorder {

class CAudioRecorderWnd {
 public:
  static constexpr UINT_PTR kFrameRecord = 1;
  static constexpr UINT_PTR kColourRecord = 2;
  static constexpr UINT_PTR kStyleRecord = 10;
  static constexpr DWORD kSendTimeoutMs = 500;

  CAudioRecorderWnd() = default;
  ~CAudioRecorderWnd();
  CAudioRecorderWnd(const CAudioRecorderWnd&) = delete;
  CAudioRecorderWnd& operator=(const CAudioRecorderWnd&) = delete;

  // Creates and publishes the window; false when that fails.
  bool Create();
  HWND Handle() const { return m_hwnd; }
  // The recorder ends once the program it serves is gone: checked once a second.
  void SetOwnerMutex(const std::wstring& name) { m_ownerMutex = name; }
  bool Capturing() const { return m_capturing.load(); }
  HWND Target() const { return m_target.load(); }
  // Whether the capture thread sleeps for want of a start (its stream closed), and whether its
  // sound-server stream is open.
  bool CaptureAsleep() const { return m_captureAsleep.load(); }
  bool StreamOpen() const { return m_streamOpen.load(); }

 private:
  LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnCommand(WPARAM command, LPARAM value);
  void OnStyle(const COPYDATASTRUCT* record);
  void StartThread();
  void StopThread();
  void SetCapturing(bool on);
  // Waits until a start or the end; false for the end.
  bool WaitForStart();
  void CaptureLoop();
  void SendRecord(UINT_PTR kind, const void* data, DWORD bytes);

  HWND m_hwnd = nullptr;
  UINT m_commandMsg = 0;
  std::wstring m_ownerMutex;
  std::atomic<HWND> m_target{nullptr};
  std::atomic<bool> m_capturing{false};
  std::atomic<bool> m_quit{false};
  std::atomic<bool> m_captureAsleep{false};
  std::atomic<bool> m_streamOpen{false};
  std::mutex m_stateMutex;  // with m_stateChanged: the capture thread's sleep
  std::condition_variable m_stateChanged;
  std::atomic<int> m_style[3] = {0, 0, 0};
  std::atomic<int> m_gain[3] = {255, 255, 255};
  std::thread m_thread;
};

}  // namespace recorder
