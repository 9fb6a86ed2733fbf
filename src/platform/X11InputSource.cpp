// The input hook's X11 source: the RECORD extension reports every key and button event of the
// display, and a keyboard grab on the root window keeps the keys from every other program.
//
// Two connections: the control connection (UI thread) grabs the keyboard and owns the record
// context; the data connection is read by a reader thread, which posts each event to a hidden
// window of the UI thread (never waiting on that thread, which may be stopping the reader), so that the hook procedures run there, one
// event at a time, and the record stays valid while they run.
#include <poll.h>

#include <cstdint>
#include <cstdlib>

#include "platform/InputHook.h"
#include "platform/Sync.h"
#include "platform/Trace.h"
#include "platform/Window.h"

// After our headers: Xlib's macros (Bool, Status, None) must not reach them.
#include <X11/Xlib.h>
#include <X11/extensions/record.h>

namespace platform {

namespace {

constexpr UINT kSinkKey = WM_USER + 1;
constexpr UINT kSinkButton = WM_USER + 2;
constexpr UINT kSinkLost = WM_USER + 3;
constexpr DWORD kReaderPollMs = 20;
constexpr DWORD kReaderStopMs = 1000;
constexpr int kXKeycodeOffset = 8;  // X key codes are evdev codes + 8
// A recorded device event is the X protocol's 32-byte event: type, detail (key code or button),
// sequence, time, root, event and child windows, then the root position as two 16-bit values.
constexpr unsigned kEventSize = 32;
constexpr unsigned kRootXOffset = 20;
constexpr unsigned kRootYOffset = 22;

int Int16At(const unsigned char* p) {
  std::uint16_t v = 0;
  __builtin_memcpy(&v, p, sizeof v);
  return static_cast<std::int16_t>(v);
}

LPARAM PackPoint(int x, int y) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
                             static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
}

POINT UnpackPoint(LPARAM value) {
  POINT pt;
  pt.x = static_cast<std::int16_t>(value & 0xFFFF);
  pt.y = static_cast<std::int16_t>((value >> 16) & 0xFFFF);
  return pt;
}

// The mouse message and mouse data of an X button; false for wheel and other buttons.
bool ButtonMessage(unsigned button, bool down, UINT* message, DWORD* data) {
  *data = 0;
  switch (button) {
    case Button1: *message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; return true;
    case Button2: *message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; return true;
    case Button3: *message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; return true;
    case 8:
    case 9:
      *message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
      *data = static_cast<DWORD>(button == 8 ? XBUTTON1 : XBUTTON2) << 16;
      return true;
    default: return false;
  }
}

class CX11InputSource : public IInputHookSource {
 public:
  explicit CX11InputSource(Display* control) : m_control(control) {
    m_sink = CreatePlatformWindow([this](HWND, UINT msg, WPARAM w, LPARAM l) { return OnSink(msg, w, l); },
                                  L"LomarInputHookSink", L"");
  }
  ~CX11InputSource() override {
    Stop();
    DestroyPlatformWindow(m_sink);
    XCloseDisplay(m_control);
  }

  bool Start(bool keyboard, bool mouse) override;
  void Stop() override;
  bool HoldsKeyboard() const override { return m_held; }
  const char* Name() const override { return "x11-record"; }

 private:
  static void OnRecord(XPointer self, XRecordInterceptData* data);
  unsigned Read(ThreadParam* param);
  LRESULT OnSink(UINT msg, WPARAM wParam, LPARAM lParam);
  void Release();
  void DrainControl();

  Display* m_control = nullptr;
  Display* m_data = nullptr;
  XRecordContext m_context = 0;
  HWND m_sink = nullptr;
  WorkerSlot m_reader;
  bool m_held = false;
};

bool CX11InputSource::Start(bool keyboard, bool mouse) {
  Stop();
  if (keyboard) {
    const int grab = XGrabKeyboard(m_control, DefaultRootWindow(m_control), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (grab != GrabSuccess) {
      Trace(L"input hook: the keyboard is held by another program (%d)\n", grab);
      return false;
    }
    m_held = true;
  }
  XRecordRange* range = XRecordAllocRange();
  if (range == nullptr) {
    Release();
    return false;
  }
  range->device_events.first = keyboard ? KeyPress : ButtonPress;
  range->device_events.last = mouse ? ButtonRelease : KeyRelease;
  XRecordClientSpec clients = XRecordAllClients;
  m_context = XRecordCreateContext(m_control, 0, &clients, 1, &range, 1);
  XFree(range);
  XSync(m_control, False);
  m_data = m_context != 0 ? XOpenDisplay(DisplayString(m_control)) : nullptr;
  if (m_data == nullptr || !XRecordEnableContextAsync(m_data, m_context, &CX11InputSource::OnRecord,
                                                      reinterpret_cast<XPointer>(this))) {
    Trace(L"input hook: the X server does not record events\n");
    Release();
    return false;
  }
  m_reader.Start("lomar-input", [this](ThreadParam* param) { return Read(param); });
  return true;
}

void CX11InputSource::Stop() {
  if (m_reader.Running()) m_reader.Stop(kReaderStopMs);
  m_reader.Join();
  Release();
}

// Ends everything Start made; the grab goes first, so that no path leaves the keyboard held.
void CX11InputSource::Release() {
  if (m_held) {
    XUngrabKeyboard(m_control, CurrentTime);
    m_held = false;
  }
  if (m_context != 0) {
    XRecordDisableContext(m_control, m_context);
    XRecordFreeContext(m_control, m_context);
    m_context = 0;
  }
  XSync(m_control, True);  // also drops the grabbed key events queued for us
  if (m_data != nullptr) {
    XCloseDisplay(m_data);
    m_data = nullptr;
  }
}

void CX11InputSource::DrainControl() {
  while (XPending(m_control) > 0) {
    XEvent ev;
    XNextEvent(m_control, &ev);
  }
}

unsigned CX11InputSource::Read(ThreadParam*) {
  const int fd = ConnectionNumber(m_data);
  for (;;) {
    XRecordProcessReplies(m_data);
    const Waitable items[] = {Waitable::OfFd(fd, POLLIN)};
    const DWORD r = WaitForMultiple(items, false, kReaderPollMs);
    if (r == WAIT_CANCELLED || CurrentWorkerStopping()) return 0;
    if (r == WAIT_FAILED) break;
  }
  ::PostMessage(m_sink, kSinkLost, 0, 0);
  return 1;
}

void CX11InputSource::OnRecord(XPointer self, XRecordInterceptData* data) {
  auto* source = reinterpret_cast<CX11InputSource*>(self);
  if (data->category == XRecordFromServer && data->data != nullptr && data->data_len * 4 >= kEventSize) {
    const unsigned char* ev = data->data;
    const int type = ev[0] & 0x7F;
    const WORD detail = ev[1];
    const LPARAM where = PackPoint(Int16At(ev + kRootXOffset), Int16At(ev + kRootYOffset));
    if (type == KeyPress || type == KeyRelease) {
      ::PostMessage(source->m_sink, kSinkKey, MAKELONG(detail, type == KeyPress ? 1 : 0), where);
    } else if (type == ButtonPress || type == ButtonRelease) {
      ::PostMessage(source->m_sink, kSinkButton, MAKELONG(detail, type == ButtonPress ? 1 : 0), where);
    }
  }
  XRecordFreeData(data);
}

LRESULT CX11InputSource::OnSink(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (m_data == nullptr) return 0;  // an event posted before the last stop
  if (msg == kSinkLost) {
    Trace(L"input hook: the X server connection was lost\n");
    m_reader.Join();
    Release();
    return 0;
  }
  if (msg != kSinkKey && msg != kSinkButton) return 0;
  DrainControl();
  const unsigned detail = LOWORD(wParam);
  const bool down = HIWORD(wParam) != 0;
  if (msg == kSinkKey) {
    HookKey key;
    if (detail >= kXKeycodeOffset && KeyFromEvdev(detail - kXKeycodeOffset, &key)) DispatchHookedKey(key, down);
    return 0;
  }
  UINT message = 0;
  DWORD data = 0;
  if (ButtonMessage(detail, down, &message, &data)) DispatchHookedMouse(message, UnpackPoint(lParam), data);
  return 0;
}

}  // namespace

std::unique_ptr<IInputHookSource> MakeX11InputSource() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) return nullptr;
  Display* control = XOpenDisplay(nullptr);
  if (control == nullptr) return nullptr;
  int major = 0;
  int minor = 0;
  if (!XRecordQueryVersion(control, &major, &minor)) {
    XCloseDisplay(control);
    return nullptr;
  }
  return std::make_unique<CX11InputSource>(control);
}

}  // namespace platform
