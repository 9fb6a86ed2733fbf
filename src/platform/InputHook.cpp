#include "platform/InputHook.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Tick.h"
#include "platform/Trace.h"

struct HookHandle {
  int kind = 0;
  HOOKPROC proc = nullptr;
};

namespace platform {

namespace {

constexpr DWORD kVkLeftAlt = 0xA4;
constexpr DWORD kVkRightAlt = 0xA5;

// The hook state of the process. Hooks are installed, removed and run on the UI thread only;
// the X11 source's reader hands its events to that thread before they get here.
struct HookState {
  std::vector<std::shared_ptr<HookHandle>> hooks;  // oldest first
  std::unique_ptr<IInputHookSource> source;
  bool sourceChosen = false;
  bool runningKeyboard = false;
  bool runningMouse = false;
  bool leftAlt = false;
  bool rightAlt = false;
};

// Never destroyed: hooks may be removed by objects that outlive static destruction order.
HookState& State() {
  static HookState* state = new HookState;
  return *state;
}

bool IsWaylandSession() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* type = std::getenv("XDG_SESSION_TYPE");
  return (wayland != nullptr && *wayland != 0) || (type != nullptr && std::strcmp(type, "wayland") == 0);
}

IInputHookSource& Source() {
  HookState& s = State();
  if (!s.sourceChosen) {
    s.sourceChosen = true;
    if (!IsWaylandSession()) s.source = MakeX11InputSource();
    if (!s.source) s.source = MakeWindowInputSource();
    Trace(L"input hook: source %s\n", s.source->Name());
  }
  return *s.source;
}

bool HasHook(int kind) {
  const auto& hooks = State().hooks;
  return std::any_of(hooks.begin(), hooks.end(), [kind](const auto& h) { return h->kind == kind; });
}

// Starts or stops the source so that it delivers what the installed hooks need.
bool SyncSource() {
  HookState& s = State();
  const bool keyboard = HasHook(WH_KEYBOARD_LL);
  const bool mouse = HasHook(WH_MOUSE_LL);
  if (keyboard == s.runningKeyboard && mouse == s.runningMouse) return true;
  IInputHookSource& source = Source();
  if (s.runningKeyboard || s.runningMouse) source.Stop();
  s.runningKeyboard = false;
  s.runningMouse = false;
  s.leftAlt = s.rightAlt = false;
  if (!keyboard && !mouse) return true;
  if (!source.Start(keyboard, mouse)) return false;
  s.runningKeyboard = keyboard;
  s.runningMouse = mouse;
  return true;
}

// Calls the newest hook of a kind older than 'after' (nullptr: the newest of all).
LRESULT CallFrom(int kind, const HookHandle* after, int code, WPARAM wParam, LPARAM lParam, bool* reached) {
  // A copy, so that a procedure may remove hooks while the chain runs.
  const std::vector<std::shared_ptr<HookHandle>> hooks = State().hooks;
  auto it = hooks.rbegin();
  if (after != nullptr) {
    it = std::find_if(hooks.rbegin(), hooks.rend(), [after](const auto& h) { return h.get() == after; });
    if (it == hooks.rend()) return 0;
    ++it;
  }
  for (; it != hooks.rend(); ++it) {
    if ((*it)->kind != kind) continue;
    if (reached != nullptr) *reached = true;
    return (*it)->proc(code, wParam, lParam);
  }
  return 0;
}

bool WindowSourceActive() {
  const HookState& s = State();
  return s.source && std::strcmp(s.source->Name(), "window") == 0 && (s.runningKeyboard || s.runningMouse);
}

// The program's own windows: nothing to start; the keyboard counts as held while a keyboard
// hook is installed, since the hook then takes the keys before the windows see them.
class CWindowInputSource : public IInputHookSource {
 public:
  bool Start(bool keyboard, bool) override {
    m_held = keyboard;
    return true;
  }
  void Stop() override { m_held = false; }
  bool HoldsKeyboard() const override { return m_held; }
  const char* Name() const override { return "window"; }

 private:
  bool m_held = false;
};

}  // namespace

std::unique_ptr<IInputHookSource> MakeWindowInputSource() { return std::make_unique<CWindowInputSource>(); }

void SetInputHookSource(std::unique_ptr<IInputHookSource> source) {
  HookState& s = State();
  if (s.source && (s.runningKeyboard || s.runningMouse)) s.source->Stop();
  s.runningKeyboard = false;
  s.runningMouse = false;
  s.source = std::move(source);
  s.sourceChosen = s.source != nullptr;
  if (!SyncSource()) Trace(L"input hook: the new source cannot deliver the installed hooks\n");
}

IInputHookSource* CurrentInputHookSource() { return &Source(); }

bool IsKeyboardHeld() {
  const HookState& s = State();
  return s.runningKeyboard && s.source && s.source->HoldsKeyboard();
}

bool DispatchHookedKey(const HookKey& key, bool down) {
  HookState& s = State();
  if (!s.runningKeyboard) return false;
  const bool altBefore = s.leftAlt || s.rightAlt;
  if (key.vkCode == kVkLeftAlt) s.leftAlt = down;
  if (key.vkCode == kVkRightAlt) s.rightAlt = down;
  const bool alt = down ? (s.leftAlt || s.rightAlt) : altBefore;
  KBDLLHOOKSTRUCT record;
  record.vkCode = key.vkCode;
  record.scanCode = key.scanCode;
  record.flags = (key.extended ? LLKHF_EXTENDED : 0) | (down ? 0 : LLKHF_UP) | (alt ? LLKHF_ALTDOWN : 0);
  record.time = GetTickCount();
  const WPARAM message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  bool reached = false;
  const LRESULT result = CallFrom(WH_KEYBOARD_LL, nullptr, HC_ACTION, message, reinterpret_cast<LPARAM>(&record), &reached);
  return reached && result != 0;
}

bool DispatchHookedMouse(UINT message, POINT screenPoint, DWORD mouseData) {
  if (!State().runningMouse) return false;
  MSLLHOOKSTRUCT record;
  record.pt = screenPoint;
  record.mouseData = mouseData;
  record.time = GetTickCount();
  bool reached = false;
  const LRESULT result = CallFrom(WH_MOUSE_LL, nullptr, HC_ACTION, message, reinterpret_cast<LPARAM>(&record), &reached);
  return reached && result != 0;
}

bool InjectKeyEvent(unsigned evdevCode, bool down) {
  HookKey key;
  if (!KeyFromEvdev(evdevCode, &key)) return false;
  return DispatchHookedKey(key, down);
}

bool InjectMouseEvent(UINT message, POINT screenPoint, DWORD mouseData) {
  return DispatchHookedMouse(message, screenPoint, mouseData);
}

bool OnWindowKeyEvent(unsigned usage, bool down) {
  if (!WindowSourceActive() || !State().runningKeyboard) return false;
  HookKey key;
  if (!KeyFromUsage(usage, &key)) return IsKeyboardHeld();  // an unknown key still reaches no window
  return DispatchHookedKey(key, down);
}

bool OnWindowMouseButton(UINT message, POINT screenPoint, DWORD mouseData) {
  if (!WindowSourceActive()) return false;
  return DispatchHookedMouse(message, screenPoint, mouseData);
}

}  // namespace platform

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
  if (proc == nullptr || (idHook != WH_KEYBOARD_LL && idHook != WH_MOUSE_LL)) return nullptr;
  auto& hooks = platform::State().hooks;
  auto hook = std::make_shared<HookHandle>();
  hook->kind = idHook;
  hook->proc = proc;
  hooks.push_back(hook);
  if (platform::SyncSource()) return hook.get();
  // The source cannot hold the keyboard: undo, and leave what ran before running.
  hooks.pop_back();
  platform::SyncSource();
  Trace(L"input hook: cannot install hook %d\n", idHook);
  return nullptr;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = platform::State().hooks;
  const auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const auto& h) { return h.get() == hook; });
  if (hook == nullptr || it == hooks.end()) return FALSE;
  hooks.erase(it);
  platform::SyncSource();
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  if (hook == nullptr) return 0;
  return platform::CallFrom(hook->kind, hook, code, wParam, lParam, nullptr);
}
