/*
 * Keeps one record per window handle and answers the kit's screen calls by reading or changing
 * that record; the simulated mouse and keyboard consult the same records to decide whether a
 * window takes a message. Input goes out through SendMessage, so a handler may close the window or
 * move the focus before the call returns, and the code checks the handle again between steps.
 * CreateWindowBackend has to run for a handle first: without a record, state changes are dropped
 * and input is refused. The last functions choose which screen the kit uses.
 */
#include "uikit/UIWindowHeadless.h"

#include "platform/Window.h"
#include "uikit/UICursor.h"
#include "uikit/UIDefine.h"
#include "uikit/UIWindowDefs.h"

namespace DuiLib {

std::unique_ptr<IWindowBackend> CHeadlessScreen::CreateWindowBackend(HWND hwnd, const UIWindowCreateInfo& info) {
  auto backend = std::make_unique<CHeadlessBackend>();
  WindowState& s = m_windows[hwnd];
  // operator[] returns the old record when a handle value is used again, so this reset keeps flags
  // such as minimized or enabled from carrying over to the new window.
  s = WindowState{};
  // The record only borrows the backend; the caller owns it through the returned pointer.
  // ForgetWindow has to drop the record before the owner deletes the backend.
  s.backend = backend.get();
  // Only a WS_CHILD window records a parent. For a popup, info.parent is the owner and is left
  // out, so TopOf stops at the popup and the popup takes the focus itself.
  s.parent = (info.style & WS_CHILD) ? info.parent : nullptr;
  s.rect = info.rect;
  s.style = info.style;
  s.exStyle = info.exStyle;
  s.topmost = (info.exStyle & WS_EX_TOPMOST) != 0;
  return backend;
}

void CHeadlessScreen::ForgetWindow(HWND hwnd) {
  m_windows.erase(hwnd);
  // The focus is cleared directly rather than through SetFocus, so the window that is going gets
  // no WM_KILLFOCUS from here.
  if (m_focus == hwnd) m_focus = nullptr;
}

CHeadlessScreen::WindowState* CHeadlessScreen::Find(HWND hwnd) {
  const auto it = m_windows.find(hwnd);
  return it == m_windows.end() ? nullptr : &it->second;
}

const CHeadlessScreen::WindowState* CHeadlessScreen::State(HWND hwnd) const {
  const auto it = m_windows.find(hwnd);
  return it == m_windows.end() ? nullptr : &it->second;
}

CHeadlessBackend* CHeadlessScreen::Backend(HWND hwnd) const {
  const WindowState* s = State(hwnd);
  return s == nullptr ? nullptr : s->backend;
}

HWND CHeadlessScreen::TopOf(HWND hwnd) const {
  const WindowState* s = State(hwnd);
  // Climbs to the first window without a recorded parent: for C inside P inside T it returns T. If
  // a parent has been forgotten, its bare handle is returned, so callers look up State again
  // before relying on it.
  while (s != nullptr && s->parent != nullptr) {
    hwnd = s->parent;
    s = State(hwnd);
  }
  return hwnd;
}

void CHeadlessScreen::ShowWindow(HWND hwnd, bool show, bool activate) {
  WindowState* s = Find(hwnd);
  if (s == nullptr) return;
  s->visible = show;
  if (show) s->minimized = false;
  if (s->backend != nullptr) s->backend->SetVisible(show);
  // Child windows and WS_EX_NOACTIVATE windows appear without taking the focus, even when activate
  // is true.
  if (show && activate && s->parent == nullptr && !(s->exStyle & WS_EX_NOACTIVATE)) SetFocus(hwnd);
  // Hiding the focused window leaves no window focused; the focus does not pass to another one.
  if (!show && m_focus == hwnd) SetFocus(nullptr);
}

void CHeadlessScreen::MoveWindow(HWND hwnd, const RECT& rect) {
  if (WindowState* s = Find(hwnd)) s->rect = rect;
}

void CHeadlessScreen::SetMinimized(HWND hwnd, bool minimized) {
  if (WindowState* s = Find(hwnd)) s->minimized = minimized;
}

void CHeadlessScreen::SetMaximized(HWND hwnd, bool maximized) {
  if (WindowState* s = Find(hwnd)) s->maximized = maximized;
}

void CHeadlessScreen::SetTopmost(HWND hwnd, bool topmost) {
  if (WindowState* s = Find(hwnd)) s->topmost = topmost;
}

void CHeadlessScreen::RaiseWindow(HWND) {}

void CHeadlessScreen::EnableInput(HWND hwnd, bool enable) {
  if (WindowState* s = Find(hwnd)) s->enabled = enable;
}

bool CHeadlessScreen::IsInputEnabled(HWND hwnd) const {
  const WindowState* s = State(hwnd);
  return s != nullptr && s->enabled;
}

void CHeadlessScreen::SetFocus(HWND hwnd) {
  if (hwnd == m_focus) return;
  const HWND old = m_focus;
  // Stored before any message goes out, so handlers already see the new holder through GetFocus.
  // If A loses the focus to B and A's WM_KILLFOCUS handler moves it on to C, the nested call
  // completes first, the later check m_focus == hwnd fails for B, and B is not told it was
  // activated.
  m_focus = hwnd;
  // As on a desktop: the window that loses the focus is deactivated, the one that gets it activated.
  if (old != nullptr && platform::IsWindow(old)) {
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (platform::IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd != nullptr && m_focus == hwnd && platform::IsWindow(hwnd)) {
    SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    if (m_focus == hwnd && platform::IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
}

void CHeadlessScreen::SetIcon(HWND hwnd, const CUICursor& picture) {
  if (WindowState* s = Find(hwnd)) s->iconWidth = picture.width;
}

void CHeadlessScreen::SetCursor(HWND hwnd, const CUICursor* cursor) {
  if (WindowState* s = Find(hwnd)) {
    s->cursorWidth = cursor == nullptr ? 0 : cursor->width;
    s->systemCursor = cursor == nullptr ? 0 : cursor->systemId;
  }
}

void CHeadlessScreen::SetCaptionArea(HWND hwnd, const RECT& caption) {
  if (WindowState* s = Find(hwnd)) s->caption = caption;
}

void CHeadlessScreen::StartTextInput(HWND hwnd, const RECT&) {
  if (WindowState* s = Find(hwnd)) s->textInput = true;
}

void CHeadlessScreen::StopTextInput(HWND hwnd) {
  if (WindowState* s = Find(hwnd)) s->textInput = false;
}

bool CHeadlessScreen::GetMonitor(HWND, RECT& full, RECT& work, int& dpi) const {
  full = m_monitor;
  work = m_work;
  dpi = m_dpi;
  return true;
}

void CHeadlessScreen::SetMonitor(const RECT& full, const RECT& work, int dpi) {
  m_monitor = full;
  m_work = work;
  m_dpi = dpi;
}

// Both the window and its top-level ancestor must be enabled, so a child inside the disabled owner
// of a modal window refuses input as well.
bool CHeadlessScreen::Accepts(HWND hwnd) const {
  const WindowState* s = State(hwnd);
  if (s == nullptr || !s->enabled || !platform::IsWindow(hwnd)) return false;
  const WindowState* top = State(TopOf(hwnd));
  return top != nullptr && top->enabled;
}

void CHeadlessScreen::Activate(HWND hwnd) {
  // A press gives the pressed window the keyboard focus, a no-activate popup (the skin chooser)
  // too: the kit's windows take the focus on a press, so that such a popup can lose it again.
  const HWND top = TopOf(hwnd);
  if (State(top) != nullptr) SetFocus(top);
}

void CHeadlessScreen::MouseDown(HWND hwnd, int x, int y) {
  if (!Accepts(hwnd)) return;
  Activate(hwnd);
  // The focus change in Activate runs handlers that may close this window, as a popup does when it
  // reacts to activation messages.
  if (!platform::IsWindow(hwnd)) return;
  SendMessage(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  if (platform::IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void CHeadlessScreen::MouseMove(HWND hwnd, int x, int y, bool leftDown) {
  if (!Accepts(hwnd)) return;
  SendMessage(hwnd, WM_MOUSEMOVE, leftDown ? WPARAM{MK_LBUTTON} : WPARAM{0}, MAKELPARAM(x, y));
}

void CHeadlessScreen::MouseUp(HWND hwnd, int x, int y) {
  if (!Accepts(hwnd)) return;
  SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void CHeadlessScreen::Click(HWND hwnd, int x, int y) {
  if (!Accepts(hwnd)) return;
  MouseDown(hwnd, x, y);
  // MouseUp tests Accepts again, so a window that the press closed or disabled gets no release.
  MouseUp(hwnd, x, y);
}

void CHeadlessScreen::DoubleClick(HWND hwnd, int x, int y) {
  Click(hwnd, x, y);
  if (!Accepts(hwnd)) return;
  SendMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  if (Accepts(hwnd)) SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void CHeadlessScreen::MouseHover(HWND hwnd, int x, int y) {
  if (!Accepts(hwnd)) return;
  SendMessage(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(x, y));
}

void CHeadlessScreen::MouseLeave(HWND hwnd) {
  if (!platform::IsWindow(hwnd)) return;
  SendMessage(hwnd, WM_MOUSELEAVE, 0, 0);
}

void CHeadlessScreen::RightClick(HWND hwnd, int x, int y) {
  if (!Accepts(hwnd)) return;
  Activate(hwnd);
  if (!platform::IsWindow(hwnd)) return;
  SendMessage(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  if (platform::IsWindow(hwnd)) SendMessage(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

void CHeadlessScreen::Wheel(HWND hwnd, int x, int y, int notches) {
  if (!Accepts(hwnd)) return;
  // One notch is 120. The casts keep the sign within 16 bits: -1 notch gives -120, which is
  // 0xFF88, and shifts to 0xFF880000, whose high word reads back as -120. Beyond 273 notches
  // either way the product no longer fits a short.
  const WPARAM delta = static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(notches * 120))) << 16;
  SendMessage(hwnd, WM_MOUSEWHEEL, delta, MAKELPARAM(x, y));
}

void CHeadlessScreen::Type(const std::wstring& text) {
  for (const wchar_t ch : text) {
    // The focus is read again for each character: if typing "a" of "abc" moves the focus, "b" and
    // "c" go to the new holder, and if no window has it the rest is dropped.
    if (m_focus == nullptr || !Accepts(m_focus)) return;
    SendMessage(m_focus, WM_CHAR, static_cast<WPARAM>(ch), 1);
  }
}

void CHeadlessScreen::KeyDown(UINT vk, bool ctrl) {
  if (m_focus == nullptr || !Accepts(m_focus)) return;
  // Held over both messages so that handlers asking IsKeyDown(VK_CONTROL) see it, then cleared. No
  // WM_CHAR is sent from here; text has to come through Type.
  m_ctrlDown = ctrl;
  SendMessage(m_focus, WM_KEYDOWN, vk, 1);
  // The key-up goes to whichever window has the focus by now. Its lParam is 0xC0000001: repeat
  // count 1, with bits 30 and 31 set as for a released key.
  if (m_focus != nullptr && Accepts(m_focus)) SendMessage(m_focus, WM_KEYUP, vk, 1 | (3u << 30));
  m_ctrlDown = false;
}

bool CHeadlessScreen::IsKeyDown(UINT vk) const { return vk == VK_CONTROL && m_ctrlDown; }

CHeadlessScreen& GetHeadlessScreen() {
  static CHeadlessScreen screen;
  return screen;
}

namespace {
// Not owned: whoever installs a screen keeps it alive until SetUIScreen replaces it.
IUIScreen* g_screen = nullptr;
}

IUIScreen& GetUIScreen() { return g_screen != nullptr ? *g_screen : GetHeadlessScreen(); }

void SetUIScreen(IUIScreen* screen) { g_screen = screen; }

}  // namespace DuiLib
