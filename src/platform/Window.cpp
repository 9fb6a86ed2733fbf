#include "platform/Window.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

#include "platform/ClockPoll.h"
#include "platform/HeapRelease.h"
#include "platform/RemoteWindow.h"
#include "platform/Sync.h"
#include "platform/ThreadLoop.h"
#include "platform/Tick.h"
#include "platform/Trace.h"
#include "platform/WindowTable.h"
#include "platform/WorkerState.h"

namespace platform {
namespace {

// Windows never fires a timer more often than this.
constexpr UINT kMinTimerMs = 10;
// How often a loop with an input source looks at a custom clock.
constexpr DWORD kCustomClockSliceMs = 5;

CWindowTable& Table() { return CWindowTable::Instance(); }

// Calls the window procedure if the window still exists (it may have gone while the message
// waited in a queue).
LRESULT CallProc(std::uintptr_t id, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<WindowRecord> record = Table().FindById(id);
  if (!record || record->remote || !record->proc) return 0;
  return record->proc(CWindowTable::HandleOf(id), msg, wParam, lParam);
}

enum class Step { Dispatched, Quit, Idle };

Step DispatchTimer(CThreadLoop& loop) {
  const std::uint64_t now = NowMs();
  std::optional<WindowTimer> timer = loop.DueTimer(now);
  if (!timer) return Step::Idle;
  const HWND hwnd = CWindowTable::HandleOf(timer->window);
  if (timer->window != 0 && !Table().FindById(timer->window)) {
    loop.KillTimer(timer->window, timer->id);
    return Step::Dispatched;
  }
  // The next period counts from now, so a late loop does not fire a burst of catch-up ticks.
  loop.RestartTimer(*timer, now);
  if (timer->proc != nullptr) {
    timer->proc(hwnd, WM_TIMER, timer->id, GetTickCount());
  } else {
    CallProc(timer->window, WM_TIMER, timer->id, 0);
  }
  return Step::Dispatched;
}

// One step of the loop, in Windows' order: sent calls, posted messages, the quit, timers.
Step RunOneStep(CThreadLoop& loop) {
  loop.DrainWake();
  if (loop.RunQueuedCalls()) return Step::Dispatched;
  if (std::optional<PostedMessage> message = loop.PopPost()) {
    CallProc(message->window, message->msg, message->wParam, message->lParam);
    return Step::Dispatched;
  }
  if (loop.QuitPending()) return Step::Quit;
  return DispatchTimer(loop);
}

DWORD SourceTimeout(std::optional<std::uint64_t> due) {
  if (!due) return INFINITE;
  const std::uint64_t now = NowMs();
  if (now >= *due) return 0;
  const std::uint64_t remaining = *due - now;
  switch (CurrentClockKind()) {
    case ClockKind::Manual:
      return INFINITE;  // the clock wakes the loop when it moves
    case ClockKind::Custom:
      return static_cast<DWORD>(std::min<std::uint64_t>(remaining, kCustomClockSliceMs));
    case ClockKind::Steady:
      break;
  }
  return static_cast<DWORD>(std::min<std::uint64_t>(remaining, INFINITE - 1));
}

std::uint64_t RealNowMs();

// Whether this thread's loop handled anything since it last slept.
thread_local bool t_workedSinceSleep = false;

void WaitForInput(CThreadLoop& loop) {
  const std::optional<std::uint64_t> due = loop.NextTimerDue();
  if (ILoopSource* source = loop.Source()) {
    DWORD timeout = SourceTimeout(due);
    // The screen's loop is the one that builds and drops the windows' and pages' data.
    if (timeout != 0) timeout = CHeapRelease::Instance().BeforeSleep(timeout, t_workedSinceSleep, RealNowMs());
    t_workedSinceSleep = false;
    source->Wait(timeout);
    return;
  }
  std::vector<pollfd> fds{pollfd{loop.WakeFd(), POLLIN, 0}};
  PollOnClock(fds, due);
}

// Queues a call to another thread and waits until it ran. Gives up (0) when the calling worker
// is stopped or the deadline passes before the call started; sends to the waiting thread are
// served meanwhile, so that two threads sending to each other do not lock up.
LRESULT SendAcrossThreads(CThreadLoop& target, std::function<LRESULT()> fn,
                          std::optional<std::uint64_t> deadline, bool* notRun) {
  if (notRun != nullptr) *notRun = true;
  if (CurrentWorkerStopping()) return 0;
  std::shared_ptr<CThreadLoop> self = CThreadLoop::Current();
  auto call = std::make_shared<SentCall>();
  call->call = std::move(fn);
  call->sender = self;
  if (!target.QueueCall(call)) return 0;
  CWorkerState* worker = CWorkerState::Current();
  bool giveUpAllowed = true;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(call->mutex);
      if (call->state == SentCall::State::Done) {
        // A call released by the receiver's shut-down never ran.
        if (notRun != nullptr) *notRun = !call->ran;
        return call->result;
      }
      const bool stopped = worker != nullptr && worker->StopRequested();
      const bool late = deadline && NowMs() >= *deadline;
      if (giveUpAllowed && (stopped || late)) {
        if (call->state == SentCall::State::Queued) {
          call->state = SentCall::State::Abandoned;
          return 0;
        }
        giveUpAllowed = false;  // it is running: the handler may use what we lent it
      }
    }
    self->RunQueuedCalls();
    std::vector<pollfd> fds{pollfd{self->WakeFd(), POLLIN, 0}};
    if (giveUpAllowed && worker != nullptr) fds.push_back(pollfd{worker->CancelFd(), POLLIN, 0});
    PollOnClock(fds, giveUpAllowed ? deadline : std::nullopt);
    self->DrainWake();
  }
}

LRESULT SendLocal(const std::shared_ptr<WindowRecord>& record, UINT msg, WPARAM wParam, LPARAM lParam,
                  std::optional<std::uint64_t> deadline, bool* notRun) {
  std::shared_ptr<CThreadLoop> owner = record->owner.lock();
  if (notRun != nullptr) *notRun = !owner;
  if (!owner) return 0;
  const std::uintptr_t id = record->id;
  if (owner->IsCurrentThread()) return CallProc(id, msg, wParam, lParam);
  return SendAcrossThreads(*owner, [id, msg, wParam, lParam] { return CallProc(id, msg, wParam, lParam); },
                           deadline, notRun);
}

void DestroyOnOwner(HWND hwnd) {
  std::shared_ptr<WindowRecord> record = Table().Find(hwnd);
  if (!record || record->remote || record->destroying) return;
  record->destroying = true;
  CallProc(record->id, WM_DESTROY, 0, 0);
  CallProc(record->id, WM_NCDESTROY, 0, 0);
  if (auto owner = record->owner.lock()) owner->KillWindowTimers(record->id);
  UnpublishWindow(hwnd);
  Table().Remove(hwnd);
}

}  // namespace

void SetLoopSource(ILoopSource* source) { CThreadLoop::Current()->SetSource(source); }

HWND CreatePlatformWindow(WndProc proc, const std::wstring& className, const std::wstring& title) {
  auto record = std::make_shared<WindowRecord>();
  record->proc = std::move(proc);
  record->className = className;
  record->title = title;
  record->owner = CThreadLoop::Current();
  return Table().Add(std::move(record));
}

void DestroyPlatformWindow(HWND hwnd) {
  std::shared_ptr<WindowRecord> record = Table().Find(hwnd);
  if (!record || record->remote) return;
  std::shared_ptr<CThreadLoop> owner = record->owner.lock();
  if (!owner || owner->IsCurrentThread()) {
    DestroyOnOwner(hwnd);
    return;
  }
  SendAcrossThreads(*owner, [hwnd] { DestroyOnOwner(hwnd); return LRESULT{0}; }, std::nullopt, nullptr);
}

bool IsWindow(HWND hwnd) {
  std::shared_ptr<WindowRecord> record = Table().Find(hwnd);
  if (!record) return false;
  return !record->remote || RemoteWindowAlive(*record);
}

void SetWindowTitle(HWND hwnd, const std::wstring& title) {
  Table().SetTitle(hwnd, title);
  RepublishWindow(hwnd);
}

std::wstring GetWindowTitle(HWND hwnd) { return Table().Title(hwnd); }

std::wstring GetWindowClass(HWND hwnd) {
  std::shared_ptr<WindowRecord> record = Table().Find(hwnd);
  return record ? record->className : std::wstring();
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_CLOSE) DestroyPlatformWindow(hwnd);
  return 0;
}

namespace {

// The screen's input is read when the loop is idle, and also at least this often (real time)
// while work keeps coming (a stream of messages from another process, paints that take long),
// so that a busy loop still hears the user and the quit request.
constexpr std::uint64_t kInputSliceMs = 20;

std::uint64_t RealNowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// After a step: waits for input when idle, else reads the input that is there once it is due.
void AfterStep(CThreadLoop& loop, Step step, std::uint64_t& lastInput) {
  if (step != Step::Idle) t_workedSinceSleep = true;
  if (step == Step::Idle) {
    WaitForInput(loop);
    lastInput = RealNowMs();
    return;
  }
  ILoopSource* source = loop.Source();
  if (source == nullptr || RealNowMs() - lastInput < kInputSliceMs) return;
  source->Wait(0);
  lastInput = RealNowMs();
}

}  // namespace

int RunMessageLoop() {
  std::shared_ptr<CThreadLoop> loop = CThreadLoop::Current();
  std::uint64_t lastInput = RealNowMs();
  for (;;) {
    const Step step = RunOneStep(*loop);
    if (step == Step::Quit) return loop->TakeQuit();
    AfterStep(*loop, step, lastInput);
  }
}

bool RunModalLoop(const std::function<bool()>& done) {
  std::shared_ptr<CThreadLoop> loop = CThreadLoop::Current();
  std::uint64_t lastInput = RealNowMs();
  for (;;) {
    if (done()) return true;
    const Step step = RunOneStep(*loop);
    if (step == Step::Quit) return false;  // the quit stays pending for the outer loop
    AfterStep(*loop, step, lastInput);
  }
}

bool PumpPendingMessages() {
  std::shared_ptr<CThreadLoop> loop = CThreadLoop::Current();
  for (;;) {
    const Step step = RunOneStep(*loop);
    if (step == Step::Quit) return false;
    if (step == Step::Idle) return true;
  }
}

void PostQuitMessage(int exitCode) { CThreadLoop::Current()->PostQuit(exitCode); }

void BeginShutdown() { CThreadLoop::Current()->BeginShutdown(); }

bool IsShuttingDown() { return CThreadLoop::Current()->ShuttingDown(); }

LRESULT SendWithTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, bool* notRun) {
  if (notRun != nullptr) *notRun = true;
  std::shared_ptr<WindowRecord> record = Table().Find(hwnd);
  if (!record) return 0;
  if (record->remote) return RemoteSend(*record, msg, wParam, lParam, timeoutMs, notRun);
  return SendLocal(record, msg, wParam, lParam, DeadlineAfter(timeoutMs), notRun);
}

}  // namespace platform

using platform::CThreadLoop;
using platform::CWindowTable;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<platform::WindowRecord> record = CWindowTable::Instance().Find(hwnd);
  if (!record) return FALSE;
  if (record->remote) return platform::RemotePost(*record, msg, wParam, lParam) ? TRUE : FALSE;
  std::shared_ptr<CThreadLoop> owner = record->owner.lock();
  if (!owner) return FALSE;
  owner->Post(platform::PostedMessage{record->id, msg, wParam, lParam});
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return platform::SendWithTimeout(hwnd, msg, wParam, lParam, INFINITE, nullptr);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeoutMs,
                           LRESULT* result) {
  if (result != nullptr) *result = 0;
  bool notRun = false;
  const LRESULT value = platform::SendWithTimeout(hwnd, msg, wParam, lParam, timeoutMs, &notRun);
  if (notRun) return 0;
  if (result != nullptr) *result = value;
  return 1;
}

BOOL BroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  for (const auto& record : CWindowTable::Instance().FindLocal(L"", L"")) {
    PostMessage(CWindowTable::HandleOf(record->id), msg, wParam, lParam);
  }
  platform::RemoteBroadcast(msg, wParam, lParam);
  return TRUE;
}

HWND FindWindow(const wchar_t* className, const wchar_t* title) {
  const std::wstring wantedClass = className != nullptr ? className : L"";
  const std::wstring wantedTitle = title != nullptr ? title : L"";
  auto local = CWindowTable::Instance().FindLocal(wantedClass, wantedTitle);
  if (!local.empty()) return CWindowTable::HandleOf(local.front()->id);
  return platform::RemoteFind(wantedClass, wantedTitle);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  const UINT interval = std::max(elapseMs, platform::kMinTimerMs);
  platform::WindowTimer timer;
  timer.intervalMs = interval;
  timer.proc = proc;
  timer.dueMs = platform::NowMs() + interval;
  if (hwnd == nullptr) {
    // A thread timer of the calling thread: it needs a procedure, the id is ours to choose.
    if (proc == nullptr) return 0;
    std::shared_ptr<CThreadLoop> loop = CThreadLoop::Current();
    timer.id = loop->NewThreadTimerId();
    return loop->ArmTimer(timer);
  }
  std::shared_ptr<platform::WindowRecord> record = CWindowTable::Instance().Find(hwnd);
  if (!record || record->remote) return 0;
  std::shared_ptr<CThreadLoop> owner = record->owner.lock();
  if (!owner) return 0;
  timer.window = record->id;
  timer.id = id;
  owner->ArmTimer(timer);
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (hwnd == nullptr) return CThreadLoop::Current()->KillTimer(0, id) ? TRUE : FALSE;
  std::shared_ptr<platform::WindowRecord> record = CWindowTable::Instance().Find(hwnd);
  if (!record || record->remote) return FALSE;
  std::shared_ptr<CThreadLoop> owner = record->owner.lock();
  if (!owner) return FALSE;
  return owner->KillTimer(record->id, id) ? TRUE : FALSE;
}
