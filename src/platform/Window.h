// Windows, messages and timers.
//
// A window belongs to the thread that created it; that thread runs its message loop. PostMessage
// queues a message for that thread. SendMessage calls the window procedure directly on the owning
// thread, and from any other thread queues the call and blocks until the owner has run it, then
// returns its result. A send from a worker whose stop was requested, or to a thread whose loop has
// begun shutting down, fails at once and returns 0. Timers may be armed from any thread and fire
// as WM_TIMER on the owning thread; re-arming an id restarts it.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"

namespace platform {

using WndProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Something that produces input for the loop (a screen backend). The loop calls Wait instead of
// its own poll when a source is installed, and Wake from any thread to end a Wait early.
class ILoopSource {
 public:
  virtual ~ILoopSource() = default;
  // Blocks up to timeoutMs (INFINITE allowed) or until Wake; then dispatches what arrived.
  virtual void Wait(DWORD timeoutMs) = 0;
  virtual void Wake() = 0;
};

// Installs the input source of the calling thread's loop (nullptr removes it).
void SetLoopSource(ILoopSource* source);

// Creates a window owned by the calling thread. The class name and title make it findable by
// FindWindow, in this process and, once published (PublishWindow in platform/Ipc.h), from other
// processes of ours. No WM_CREATE is sent: the caller sets its window up after this returns.
HWND CreatePlatformWindow(WndProc proc, const std::wstring& className, const std::wstring& title);
// Sends WM_DESTROY and WM_NCDESTROY, then forgets the handle; later messages to it are dropped.
void DestroyPlatformWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
void SetWindowTitle(HWND hwnd, const std::wstring& title);
std::wstring GetWindowTitle(HWND hwnd);
std::wstring GetWindowClass(HWND hwnd);

// Handles the message the way the system would when the window does not.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Thread message loop.
// Runs until PostQuitMessage; returns its exit code.
int RunMessageLoop();
// Runs until done() is true or a quit is posted (a quit is then re-posted for the outer loop).
// Returns false if it ended on a quit. Used by modal windows.
bool RunModalLoop(const std::function<bool()>& done);
// Dispatches everything that is ready now, without blocking. Returns false after a quit.
bool PumpPendingMessages();
void PostQuitMessage(int exitCode);
// Marks the calling thread's loop as shutting down: sends to it from other threads fail at once,
// and sends already waiting are released with 0.
void BeginShutdown();
bool IsShuttingDown();

// SendMessage with a time-out on the platform clock: gives up with 0 when the receiver has not
// started the handler by then. *notRun tells whether the handler did not run (time-out, stop,
// shut-down, no such window). To a window of another process the time-out is real time, and at
// most kRemoteSendLimitMs (platform/Ipc.h).
LRESULT SendWithTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, bool* notRun);

}  // namespace platform

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Flags of SendMessageTimeout; ours always behaves as SMTO_BLOCK.
inline constexpr UINT SMTO_NORMAL = 0x0000;
inline constexpr UINT SMTO_BLOCK = 0x0001;
inline constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
// Returns nonzero when the handler ran (its result in *result), 0 on time-out or failure.
LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           LRESULT* result);
// Posts to every top-level window of ours, in this process and in other processes of this user.
BOOL BroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam);
// Finds a window by class and title (either may be null or empty to match any): first among this
// process's windows, then among the published windows of our other processes.
HWND FindWindow(const wchar_t* className, const wchar_t* title);

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
// Arms (or re-arms, restarting it) the window's timer id; intervals below 10 ms count as 10, as
// in Windows. Returns id (1 for id 0), or 0 when the window is unknown. With no window it arms a
// thread timer of the calling thread, which needs proc and gets an id of ours. A timer whose
// handler runs late fires once, not once per missed period.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// One name gives one number in 0xC000..0xFFFF, the same in every process of ours.
UINT RegisterWindowMessage(const wchar_t* name);
