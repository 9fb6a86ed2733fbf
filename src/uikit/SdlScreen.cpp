/*
 * Puts the kit's windows on a display by passing screen calls to one CSdlBackend, keyed by window
 * handle. After Install, input runs the other way: the message loop takes the backend as its
 * source, and the backend's sink sends messages on to the window's procedure. CreateWindowBackend
 * makes the native window first, then the object the kit paints through; that object refers to
 * m_backend, so it must not outlive the screen. Clipboard text goes straight to SDL, converted
 * between wide strings and UTF-8.
 */
#include "uikit/SdlScreen.h"

#include <SDL.h>

#include "platform/Text.h"
#include "platform/Window.h"
#include "uikit/SdlWindowBackend.h"
#include "uikit/UICursor.h"
#include "uikit/UIWindowDefs.h"
#include "uikit/WindowImplBase.h"

namespace DuiLib {

CSdlScreen::CSdlScreen() = default;

// The body runs before m_backend is destroyed, so the loop and the kit have let go of it by then.
CSdlScreen::~CSdlScreen() { Uninstall(); }

bool CSdlScreen::Install() {
  if (m_installed) return true;
  // Init comes first, so a failure returns with neither the screen nor the loop source changed.
  if (!m_backend.Init()) return false;
  m_backend.SetSink([](HWND h, UINT m, WPARAM w, LPARAM l) { return ::SendMessage(h, m, w, l); });
  SetUIScreen(this);
  platform::SetLoopSource(&m_backend);
  m_installed = true;
  return true;
}

void CSdlScreen::Uninstall() {
  if (!m_installed) return;
  platform::SetLoopSource(nullptr);
  SetUIScreen(nullptr);
  m_installed = false;
}

std::unique_ptr<IWindowBackend> CSdlScreen::CreateWindowBackend(HWND hwnd, const UIWindowCreateInfo& info) {
  SdlWindowStyle style;
  // The kit draws every window's caption itself: top-level windows have no system frame.
  style.popup = true;
  style.toolWindow = (info.exStyle & WS_EX_TOOLWINDOW) != 0;
  style.topmost = (info.exStyle & WS_EX_TOPMOST) != 0;
  style.noActivate = (info.exStyle & WS_EX_NOACTIVATE) != 0;
  style.resizable = (info.style & WS_THICKFRAME) != 0;
  // Only a WS_CHILD window passes its parent on; for other windows info.parent is dropped.
  style.parent = (info.style & WS_CHILD) ? info.parent : nullptr;
  if (!m_backend.CreateNativeWindow(hwnd, info.title, info.rect, style)) return nullptr;
  return std::make_unique<CSdlWindowBackend>(m_backend, hwnd);
}

void CSdlScreen::ForgetWindow(HWND hwnd) { m_backend.DestroyNativeWindow(hwnd); }

void CSdlScreen::ShowWindow(HWND hwnd, bool show, bool activate) { m_backend.Show(hwnd, show, activate); }

void CSdlScreen::MoveWindow(HWND hwnd, const RECT& rect) { m_backend.Move(hwnd, rect); }

void CSdlScreen::SetMinimized(HWND hwnd, bool minimized) {
  // Restore is called only for a minimized window, so clearing the flag on a normal one does
  // nothing.
  if (minimized) {
    m_backend.Minimize(hwnd);
  } else if (m_backend.IsMinimized(hwnd)) {
    m_backend.Restore(hwnd);
  }
}

void CSdlScreen::SetMaximized(HWND, bool) {
  // The kit sizes a maximised window to the work area itself.
}

void CSdlScreen::SetTopmost(HWND hwnd, bool topmost) { m_backend.SetTopmost(hwnd, topmost); }

void CSdlScreen::RaiseWindow(HWND hwnd) { m_backend.Raise(hwnd); }

void CSdlScreen::EnableInput(HWND hwnd, bool enable) { m_backend.EnableInput(hwnd, enable); }

bool CSdlScreen::IsInputEnabled(HWND hwnd) const { return m_backend.IsInputEnabled(hwnd); }

void CSdlScreen::SetFocus(HWND hwnd) { m_backend.SetFocus(hwnd); }

HWND CSdlScreen::GetFocus() const { return m_backend.GetFocus(); }

void CSdlScreen::SetIcon(HWND hwnd, const CUICursor& picture) {
  m_backend.SetIcon(hwnd, picture.argb.data(), picture.width, picture.height);
}

void CSdlScreen::SetCursor(HWND hwnd, const CUICursor* cursor) { m_backend.SetCursor(hwnd, cursor); }

void CSdlScreen::SetCaptionArea(HWND hwnd, const RECT& caption) {
  // Both extents must be empty to remove the drag area, because right 0 alone means full width:
  // {0, 0, 0, 30} is kept.
  if (caption.bottom <= caption.top && caption.right <= caption.left) {
    m_backend.SetDragArea(hwnd, nullptr);
    return;
  }
  // A caption rectangle as skins give it: right 0 means the whole width. The buttons and
  // options in it (the title buttons) take their clicks; the rest of it drags the window.
  m_backend.SetDragArea(hwnd, [hwnd, caption](int x, int y) {
    const bool inX = x >= caption.left && (caption.right <= 0 || x < caption.right);
    if (!inX || y < caption.top || y >= caption.bottom) return false;
    // The window is looked up by handle at each test, so the callback holds no pointer that could
    // go stale. With no WindowImplBase behind the handle, the whole strip drags.
    auto* window = dynamic_cast<WindowImplBase*>(CWindowWnd::FromHandle(hwnd));
    if (window == nullptr) return true;
    CControlUI* control = window->GetPaintManager().FindControl(POINT{x, y});
    return control == nullptr || control->GetInterface(L"Button") == nullptr;
  });
}

void CSdlScreen::StartTextInput(HWND hwnd, const RECT& caret) { m_backend.StartTextInput(hwnd, caret); }

void CSdlScreen::StopTextInput(HWND) { m_backend.StopTextInput(); }

bool CSdlScreen::GetMonitor(HWND hwnd, RECT& full, RECT& work, int& dpi) const {
  return m_backend.GetMonitor(hwnd, full, work, dpi);
}

POINT CSdlScreen::GetCursorPos() const { return m_backend.GetCursorPos(); }

bool CSdlScreen::IsKeyDown(UINT vk) const { return m_backend.IsKeyDown(static_cast<int>(vk)); }

void CSdlScreen::SetClipboardText(const std::wstring& text) {
  SDL_SetClipboardText(platform::WideToUtf8(text).c_str());
}

std::wstring CSdlScreen::GetClipboardText() const {
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::wstring out = platform::Utf8ToWide(text);
  // SDL allocated the text, so it goes back through SDL_free, after the conversion has read it.
  SDL_free(text);
  return out;
}

}  // namespace DuiLib
