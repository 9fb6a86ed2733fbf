#include "uikit/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/InputHook.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "platform/Trace.h"
#include "platform/X11Errors.h"
#include "uikit/SdlKeyMap.h"
#include "uikit/UICursor.h"

namespace DuiLib {

namespace {

// Window-message details that only the screen backend produces.
constexpr UINT kMouseHover = 0x02A1;  // WM_MOUSEHOVER
constexpr WPARAM kMkLButton = 0x0001;
constexpr WPARAM kMkRButton = 0x0002;
constexpr WPARAM kMkShift = 0x0004;
constexpr WPARAM kMkControl = 0x0008;
constexpr WPARAM kMkMButton = 0x0010;
constexpr WPARAM kSizeRestored = 0;
constexpr WPARAM kSizeMinimized = 1;
constexpr WPARAM kSizeMaximized = 2;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12;
constexpr int kVkF4 = 0x73;

LPARAM PackPoint(int x, int y) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(x)),
                                      static_cast<WORD>(static_cast<std::int16_t>(y))));
}

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

struct CSdlBackend::Native {
  HWND hwnd = nullptr;
  SDL_Window* window = nullptr;
  SDL_Cursor* cursor = nullptr;
  // The window's picture, unpremultiplied as given: the owner's surface when it named one, the
  // window's own SDL surface while that is lent to the owner (direct), else the copy below of
  // what was presented.
  const std::uint32_t* source = nullptr;
  int sourceWidth = 0;
  int sourceHeight = 0;
  int sourceStride = 0;
  bool named = false;
  bool direct = false;
  std::vector<std::uint32_t> copy;
  // The SDL surface last seen, with a reference of ours: SDL's next one is then always another
  // object, so a surface made anew is told apart even where it is the same size.
  SDL_Surface* held = nullptr;
  std::function<void()> lost;                  // while the surface is lent
  std::function<void(const RECT&)> repaint;   // the owner's
  bool repaintDue = false;                     // the lent pixels were taken back: paint it whole
  bool destroying = false;
  SdlWindowStyle style;
  RECT rect{};  // children: in the parent's client pixels
  std::vector<HWND> children;
  std::wstring title;
  bool visible = false;
  bool enabled = true;
  std::function<bool(int, int)> dragArea;

  const std::uint32_t* Row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(source) +
                                                  static_cast<std::size_t>(y) * sourceStride);
  }

  // Takes the lent pixels back: the owner stops using them (it is told first, while they are
  // still there).
  void EndLend() {
    if (!direct) return;
    direct = false;
    named = false;
    source = nullptr;
    sourceWidth = sourceHeight = sourceStride = 0;
    const std::function<void()> tell = std::move(lost);
    lost = nullptr;
    if (tell) tell();
  }

  ~Native() {
    EndLend();
    if (cursor != nullptr) SDL_FreeCursor(cursor);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (held != nullptr) SDL_FreeSurface(held);
  }
};

namespace {

RECT Clip(const RECT& r, int width, int height) {
  const int left = std::clamp<int>(r.left, 0, width);
  const int top = std::clamp<int>(r.top, 0, height);
  return RECT{left, top, std::clamp<int>(r.right, left, width), std::clamp<int>(r.bottom, top, height)};
}

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return IsEmptyRect(r) ? RECT{} : r;
}

// Copies a w × h block of ARGB32 pixels into the (locked) window surface at (x, y), in the
// surface's own pixel format. 32-bit xRGB and ARGB surfaces take the rows as they are.
void CopyIntoSurface(SDL_Surface* s, int x, int y, const std::uint32_t* src, int srcStride, int w, int h) {
  if (w <= 0 || h <= 0) return;
  auto* dst = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch +
              static_cast<std::size_t>(x) * s->format->BytesPerPixel;
  const Uint32 format = s->format->format;
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
    for (int row = 0; row < h; ++row) {
      std::memcpy(dst + static_cast<std::size_t>(row) * s->pitch,
                  reinterpret_cast<const std::uint8_t*>(src) + static_cast<std::size_t>(row) * srcStride,
                  static_cast<std::size_t>(w) * 4);
    }
    return;
  }
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, src, srcStride, format, dst, s->pitch);
}

}  // namespace

CSdlBackend::CSdlBackend() = default;

CSdlBackend::~CSdlBackend() {
  StopTextInput();
  if (m_ready) SDL_DelEventWatch(&CSdlBackend::WatchEvent, this);
  m_windows.clear();
  if (m_ready) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CSdlBackend::Init() {
  if (m_ready) return true;
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Closing a window is the window's own business (the main window hides to the tray); the quit
  // event then comes only from SIGINT and SIGTERM, which end the program as its own exit does.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Trace(L"screen: no display (%s)\n", SDL_GetError());
    return false;
  }
  // After SDL's own start-up, which installs a handler that falls back to Xlib's default one.
  if (const char* d = SDL_GetCurrentVideoDriver(); d != nullptr && std::strcmp(d, "x11") == 0) {
    platform::InstallX11ErrorHandler();
  }
  // The kit paints everything with cairo in memory and only needs its pixels on the screen: the
  // window's own surface shows them (shared memory with the X server), with no GPU renderer and so
  // no OpenGL stack with its threads and memory. A display without such surfaces (a Wayland
  // compositor reached directly) gets SDL's software renderer behind the surface instead.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool nativeSurfaces = driver != nullptr && std::strcmp(driver, "x11") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nativeSurfaces ? "0" : "software");
  m_wakeEvent = SDL_RegisterEvents(1);
  // A size change makes SDL drop a window's surface the next time it is asked for: the watch
  // takes lent pixels back as soon as SDL marks them stale, before they can go away.
  SDL_AddEventWatch(&CSdlBackend::WatchEvent, this);
  SDL_StopTextInput();  // text events only while an edit has the focus
  m_ready = true;
  return true;
}

CSdlBackend::Native* CSdlBackend::Find(HWND hwnd) const {
  const auto it = m_windows.find(hwnd);
  return it == m_windows.end() ? nullptr : it->second.get();
}

CSdlBackend::Native* CSdlBackend::TopOf(HWND hwnd) const {
  Native* n = Find(hwnd);
  while (n != nullptr && n->style.parent != nullptr) n = Find(n->style.parent);
  return n;
}

bool CSdlBackend::HasWindow(HWND hwnd) const { return Find(hwnd) != nullptr; }

bool CSdlBackend::CreateNativeWindow(HWND hwnd, const std::wstring& title, const RECT& rect,
                                     const SdlWindowStyle& style) {
  if (!m_ready || hwnd == nullptr || Find(hwnd) != nullptr) return false;
  auto n = std::make_unique<Native>();
  n->hwnd = hwnd;
  n->style = style;
  n->rect = rect;
  n->title = title;
  if (style.parent != nullptr) {
    Native* parent = Find(style.parent);
    if (parent == nullptr) return false;
    parent->children.push_back(hwnd);
    m_windows[hwnd] = std::move(n);
    return true;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (style.popup) flags |= SDL_WINDOW_BORDERLESS;
  if (style.toolWindow) flags |= SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_UTILITY;
  if (style.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (style.resizable) flags |= SDL_WINDOW_RESIZABLE;
  const int w = std::max<int>(1, rect.right - rect.left);
  const int h = std::max<int>(1, rect.bottom - rect.top);
  n->window = SDL_CreateWindow(platform::WideToUtf8(title).c_str(), rect.left, rect.top, w, h, flags);
  if (n->window == nullptr) {
    Trace(L"screen: window not made (%s)\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowData(n->window, "hwnd", hwnd);
  m_windows[hwnd] = std::move(n);
  return true;
}

void CSdlBackend::DestroyNativeWindow(HWND hwnd) {
  Native* n = Find(hwnd);
  if (n == nullptr) return;
  n->destroying = true;
  n->repaint = nullptr;
  const std::vector<HWND> children = n->children;
  for (HWND child : children) DestroyNativeWindow(child);
  if (n->style.parent != nullptr) {
    if (Native* parent = Find(n->style.parent)) {
      auto& list = parent->children;
      list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
      const bool wasVisible = n->visible;
      const RECT place = n->rect;
      m_windows.erase(hwnd);
      if (wasVisible) Uncover(*parent, place);
    } else {
      m_windows.erase(hwnd);
    }
  } else {
    m_windows.erase(hwnd);
  }
  if (m_focus == hwnd) m_focus = nullptr;
  if (m_capture == hwnd) {
    m_capture = nullptr;
    SDL_CaptureMouse(SDL_FALSE);
  }
  if (m_hover == hwnd) m_hover = nullptr;
  if (m_lastPress == hwnd) m_lastPress = nullptr;
}

void CSdlBackend::Show(HWND hwnd, bool show, bool activate) {
  Native* n = Find(hwnd);
  if (n == nullptr) return;
  const bool was = n->visible;
  n->visible = show;
  if (n->style.parent != nullptr) {
    if (was == show) return;
    if (show) {
      RenderInParent(*n, n->rect);
    } else if (Native* parent = Find(n->style.parent)) {
      Uncover(*parent, n->rect);
    }
    return;
  }
  if (!show) {
    SDL_HideWindow(n->window);
    return;
  }
  SDL_ShowWindow(n->window);
  RenderAll(*n);
  if (activate && !n->style.noActivate) {
    SDL_RaiseWindow(n->window);
    SetFocus(hwnd);
  }
}

void CSdlBackend::Minimize(HWND hwnd) {
  if (Native* n = TopOf(hwnd)) SDL_MinimizeWindow(n->window);
}

void CSdlBackend::Maximize(HWND hwnd) {
  if (Native* n = TopOf(hwnd)) SDL_MaximizeWindow(n->window);
}

void CSdlBackend::Restore(HWND hwnd) {
  Native* n = TopOf(hwnd);
  if (n == nullptr) return;
  if (!n->visible) Show(n->hwnd, true);
  SDL_RestoreWindow(n->window);
}

bool CSdlBackend::IsVisible(HWND hwnd) const {
  const Native* n = Find(hwnd);
  return n != nullptr && n->visible;
}

bool CSdlBackend::IsMinimized(HWND hwnd) const {
  const Native* n = TopOf(hwnd);
  return n != nullptr && (SDL_GetWindowFlags(n->window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool CSdlBackend::IsMaximized(HWND hwnd) const {
  const Native* n = TopOf(hwnd);
  return n != nullptr && (SDL_GetWindowFlags(n->window) & SDL_WINDOW_MAXIMIZED) != 0;
}

void CSdlBackend::Raise(HWND hwnd) {
  if (Native* n = TopOf(hwnd)) SDL_RaiseWindow(n->window);
}

void CSdlBackend::SetTopmost(HWND hwnd, bool topmost) {
  Native* n = Find(hwnd);
  if (n == nullptr || n->window == nullptr) return;
  n->style.topmost = topmost;
  SDL_SetWindowAlwaysOnTop(n->window, topmost ? SDL_TRUE : SDL_FALSE);
}

void CSdlBackend::SetTitle(HWND hwnd, const std::wstring& title) {
  Native* n = Find(hwnd);
  if (n == nullptr) return;
  n->title = title;
  if (n->window != nullptr) SDL_SetWindowTitle(n->window, platform::WideToUtf8(title).c_str());
}

std::wstring CSdlBackend::GetTitle(HWND hwnd) const {
  const Native* n = Find(hwnd);
  return n == nullptr ? std::wstring() : n->title;
}

void CSdlBackend::SetIcon(HWND hwnd, const std::uint32_t* argb, int width, int height) {
  Native* n = Find(hwnd);
  if (n == nullptr || n->window == nullptr || argb == nullptr || width <= 0 || height <= 0) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return;
  SDL_SetWindowIcon(n->window, s);
  SDL_FreeSurface(s);
}

void CSdlBackend::Move(HWND hwnd, const RECT& rect) {
  Native* n = Find(hwnd);
  if (n == nullptr) return;
  const RECT old = n->rect;
  n->rect = rect;
  if (n->style.parent != nullptr) {
    if (n->visible) {
      if (Native* parent = Find(n->style.parent)) Uncover(*parent, old);
      RenderInParent(*n, rect);
    }
    return;
  }
  SDL_SetWindowPosition(n->window, rect.left, rect.top);
  SDL_SetWindowSize(n->window, std::max<int>(1, rect.right - rect.left), std::max<int>(1, rect.bottom - rect.top));
}

RECT CSdlBackend::GetWindowRect(HWND hwnd) const {
  const Native* n = Find(hwnd);
  if (n == nullptr) return RECT{};
  if (n->window == nullptr) return n->rect;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  SDL_GetWindowPosition(n->window, &x, &y);
  SDL_GetWindowSize(n->window, &w, &h);
  return RECT{x, y, x + w, y + h};
}

void CSdlBackend::EnableInput(HWND hwnd, bool enable) {
  if (Native* n = Find(hwnd)) n->enabled = enable;
}

bool CSdlBackend::IsInputEnabled(HWND hwnd) const {
  const Native* n = Find(hwnd);
  return n != nullptr && n->enabled;
}

void CSdlBackend::SetFocus(HWND hwnd) {
  if (hwnd == m_focus) return;
  const HWND old = m_focus;
  m_focus = hwnd;
  if (old != nullptr && Find(old) != nullptr) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd != nullptr && Find(hwnd) != nullptr && m_focus == hwnd) {
    Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
}

void CSdlBackend::SetDragArea(HWND hwnd, std::function<bool(int x, int y)> inCaption) {
  Native* n = Find(hwnd);
  if (n == nullptr || n->window == nullptr) return;
  n->dragArea = std::move(inCaption);
  if (!n->dragArea) {
    SDL_SetWindowHitTest(n->window, nullptr, nullptr);
    return;
  }
  SDL_SetWindowHitTest(
      n->window,
      [](SDL_Window*, const SDL_Point* p, void* data) -> SDL_HitTestResult {
        const auto* native = static_cast<Native*>(data);
        if (native->enabled && native->dragArea && native->dragArea(p->x, p->y)) return SDL_HITTEST_DRAGGABLE;
        return SDL_HITTEST_NORMAL;
      },
      n);
}

bool CSdlBackend::IsKeyDown(int vk) const {
  const SDL_Keymod mod = SDL_GetModState();
  if (vk == kVkShift) return (mod & KMOD_SHIFT) != 0;
  if (vk == kVkControl) return (mod & KMOD_CTRL) != 0;
  if (vk == kVkMenu) return (mod & KMOD_ALT) != 0;
  return false;
}

bool CSdlBackend::LendSurface(HWND hwnd, int width, int height, std::function<void()> lost, LentPixels& out) {
  out = LentPixels{};
  Native* n = Find(hwnd);
  if (n == nullptr || n->window == nullptr || n->destroying || width <= 0 || height <= 0) return false;
  ReturnSurface(hwnd);
  SDL_Surface* s = Surface(*n);
  if (s == nullptr || s->w != width || s->h != height || SDL_MUSTLOCK(s) || s->pixels == nullptr) return false;
  const Uint32 format = s->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  if (s->pitch < width * 4 || s->pitch % 4 != 0) return false;
  std::vector<std::uint32_t>().swap(n->copy);
  n->source = static_cast<const std::uint32_t*>(s->pixels);
  n->sourceWidth = width;
  n->sourceHeight = height;
  n->sourceStride = s->pitch;
  n->named = true;
  n->direct = true;
  n->lost = std::move(lost);
  out = LentPixels{static_cast<std::uint32_t*>(s->pixels), width, height, s->pitch};
  return true;
}

void CSdlBackend::ReturnSurface(HWND hwnd) {
  Native* n = Find(hwnd);
  if (n == nullptr || !n->direct) return;
  n->lost = nullptr;  // the owner knows
  n->EndLend();
}

bool CSdlBackend::PaintsOnScreen(HWND hwnd) const {
  const Native* n = Find(hwnd);
  return n != nullptr && n->direct;
}

void CSdlBackend::SetRepaintSink(HWND hwnd, std::function<void(const RECT&)> repaint) {
  if (Native* n = Find(hwnd)) n->repaint = std::move(repaint);
}

SDL_Surface* CSdlBackend::Surface(Native& n) {
  if (n.window == nullptr) return nullptr;
  SDL_Surface* s = SDL_GetWindowSurface(n.window);
  if (s != n.held) {
    // A new surface: what was lent is gone (SDL freed it just now; the owner only lets go of it).
    TakeBack(n);
    if (n.held != nullptr) SDL_FreeSurface(n.held);
    n.held = s;
    if (s != nullptr) ++s->refcount;
  }
  RequestDueRepaint(n);
  return s;
}

void CSdlBackend::TakeBack(Native& n) {
  if (!n.direct) return;
  n.EndLend();
  n.repaintDue = true;
}

void CSdlBackend::RequestDueRepaint(Native& n) {
  if (!n.repaintDue || n.destroying) return;
  n.repaintDue = false;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(n.window, &w, &h);
  if (n.repaint) n.repaint(RECT{0, 0, w, h});
}

int CSdlBackend::WatchEvent(void* self, SDL_Event* e) {
  // Runs on the thread that made the event: only the UI thread makes window events.
  if (e->type != SDL_WINDOWEVENT || e->window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return 1;
  auto* backend = static_cast<CSdlBackend*>(self);
  SDL_Window* window = SDL_GetWindowFromID(e->window.windowID);
  Native* n = window == nullptr ? nullptr : backend->Find(static_cast<HWND>(SDL_GetWindowData(window, "hwnd")));
  // Only the lent pixels are let go here; the repaint is asked for once the event is handled.
  if (n != nullptr) backend->TakeBack(*n);
  return 1;
}

void CSdlBackend::SetPictureSource(HWND hwnd, const std::uint32_t* argb, int width, int height, int stride) {
  Native* n = Find(hwnd);
  if (n == nullptr) return;
  ReturnSurface(hwnd);
  std::vector<std::uint32_t>().swap(n->copy);
  const bool valid = argb != nullptr && width > 0 && height > 0 && stride >= width * 4;
  n->source = valid ? argb : nullptr;
  n->sourceWidth = valid ? width : 0;
  n->sourceHeight = valid ? height : 0;
  n->sourceStride = valid ? stride : 0;
  n->named = valid;
}

void CSdlBackend::Present(HWND hwnd, const std::uint32_t* argb, int width, int height, int stride, const RECT& dirty) {
  PresentRects(hwnd, argb, width, height, stride, std::vector<RECT>{dirty});
}

void CSdlBackend::PresentRects(HWND hwnd, const std::uint32_t* argb, int width, int height, int stride,
                               const std::vector<RECT>& dirty) {
  Native* n = Find(hwnd);
  if (n == nullptr || argb == nullptr || width <= 0 || height <= 0 || stride < width * 4) return;
  if (n->direct) {
    // The owner painted straight into the surface: only its own pixels show here, and only while
    // they are still the surface's (a new surface is painted whole when the owner has it).
    if (argb != n->source) return;
    SDL_Surface* surface = Surface(*n);
    if (surface == nullptr || !n->direct) return;
    if (!n->visible) return;
    std::vector<SDL_Rect> shown;
    shown.reserve(dirty.size());
    for (const RECT& rc : dirty) DrawArea(*n, surface, rc, shown);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(n->window, shown.data(), static_cast<int>(shown.size()));
    return;
  }
  const bool isNamed = n->named && argb == n->source && width == n->sourceWidth && height == n->sourceHeight;
  if (!isNamed) {
    // Somebody else's buffer: keep what it shows, as it may be gone before the next expose.
    if (n->named || n->sourceWidth != width || n->sourceHeight != height) {
      n->copy.assign(static_cast<std::size_t>(width) * height, 0);
      n->named = false;
    }
    n->source = n->copy.data();
    n->sourceWidth = width;
    n->sourceHeight = height;
    n->sourceStride = width * 4;
    for (const RECT& rc : dirty) {
      const RECT r = Clip(rc, width, height);
      for (int y = r.top; y < r.bottom; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(argb) +
                                                                 static_cast<std::size_t>(y) * stride);
        std::memcpy(&n->copy[static_cast<std::size_t>(y) * width + r.left], src + r.left,
                    static_cast<std::size_t>(r.right - r.left) * 4);
      }
    }
  }
  if (!n->visible) return;
  if (n->style.parent != nullptr) {
    for (const RECT& rc : dirty) {
      const RECT r = Clip(rc, width, height);
      if (IsEmptyRect(r)) continue;
      RenderInParent(*n, RECT{n->rect.left + r.left, n->rect.top + r.top, n->rect.left + r.right, n->rect.top + r.bottom});
    }
    return;
  }
  SDL_Surface* surface = Surface(*n);
  if (surface == nullptr) return;
  std::vector<SDL_Rect> shown;
  shown.reserve(dirty.size());
  for (const RECT& rc : dirty) DrawArea(*n, surface, rc, shown);
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(n->window, shown.data(), static_cast<int>(shown.size()));
}

void CSdlBackend::DrawArea(const Native& n, SDL_Surface* surface, const RECT& area, std::vector<SDL_Rect>& shown) {
  const RECT r = Clip(area, std::min(n.sourceWidth, surface->w), std::min(n.sourceHeight, surface->h));
  if (IsEmptyRect(r) || n.source == nullptr) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  // A lent surface already holds the window's picture; any other is copied in.
  if (!n.direct) {
    CopyIntoSurface(surface, r.left, r.top, n.Row(r.top) + r.left, n.sourceStride, r.right - r.left, r.bottom - r.top);
  }
  // Children are drawn over the parent's picture at their places.
  for (HWND childHwnd : n.children) {
    const Native* c = Find(childHwnd);
    if (c == nullptr || !c->visible || c->source == nullptr) continue;
    const RECT place{c->rect.left, c->rect.top, c->rect.left + c->sourceWidth, c->rect.top + c->sourceHeight};
    const RECT part = Intersect(place, r);
    if (IsEmptyRect(part)) continue;
    CopyIntoSurface(surface, part.left, part.top, c->Row(part.top - place.top) + (part.left - place.left),
                    c->sourceStride, part.right - part.left, part.bottom - part.top);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  shown.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
}

void CSdlBackend::Render(Native& n, const RECT& area) {
  if (!n.visible || n.window == nullptr) return;
  SDL_Surface* surface = Surface(n);
  if (surface == nullptr || n.source == nullptr) return;
  std::vector<SDL_Rect> shown;
  DrawArea(n, surface, area, shown);
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(n.window, shown.data(), static_cast<int>(shown.size()));
}

void CSdlBackend::RenderAll(Native& n) { Render(n, RECT{0, 0, n.sourceWidth, n.sourceHeight}); }

void CSdlBackend::Uncover(Native& parent, const RECT& place) {
  if (parent.destroying) return;
  if (!parent.direct) {
    Render(parent, place);
    return;
  }
  // The child's pixels overwrote the parent's there, in the parent's one picture: the parent
  // paints them again (and the children still over that place are drawn over it then).
  const RECT r = Clip(place, parent.sourceWidth, parent.sourceHeight);
  if (IsEmptyRect(r)) return;
  if (parent.repaint) {
    parent.repaint(r);
  } else {
    Render(parent, r);
  }
}

void CSdlBackend::RenderInParent(const Native& child, const RECT& place) {
  if (Native* parent = Find(child.style.parent)) Render(*parent, place);
}

bool CSdlBackend::ReadBack(HWND hwnd, std::vector<std::uint32_t>& argb, int& width, int& height) {
  Native* n = TopOf(hwnd);
  if (n == nullptr || n->window == nullptr || !n->visible) return false;
  SDL_Surface* surface = Surface(*n);
  if (surface == nullptr) return false;
  width = surface->w;
  height = surface->h;
  argb.assign(static_cast<std::size_t>(width) * height, 0);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const int rc = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                   SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (rc != 0) return false;
  // The screen shows no transparency: what is there is opaque.
  for (std::uint32_t& px : argb) px |= 0xFF000000u;
  return true;
}

namespace {

// The SDL cursor nearest a Windows system cursor id; the arrow for ids SDL has no shape for.
SDL_SystemCursor SystemCursorOf(int id) {
  switch (id) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32640:
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

void CSdlBackend::SetCursor(HWND hwnd, const CUICursor* cursor) {
  Native* n = Find(hwnd);
  if (n == nullptr) return;
  if (n->cursor != nullptr) {
    if (SDL_GetCursor() == n->cursor) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(n->cursor);
    n->cursor = nullptr;
  }
  if (cursor != nullptr && cursor->systemId != 0) {
    n->cursor = SDL_CreateSystemCursor(SystemCursorOf(cursor->systemId));
  } else if (cursor != nullptr && !cursor->Empty()) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(cursor->argb.data()), cursor->width,
                                                        cursor->height, 32, cursor->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s != nullptr) {
      n->cursor = SDL_CreateColorCursor(s, cursor->hotX, cursor->hotY);
      SDL_FreeSurface(s);
    }
  }
  if (m_hover == hwnd) SDL_SetCursor(n->cursor != nullptr ? n->cursor : SDL_GetDefaultCursor());
}

void CSdlBackend::StartTextInput(HWND hwnd, const RECT& caret) {
  (void)hwnd;
  SDL_Rect r{caret.left, caret.top, std::max<int>(1, caret.right - caret.left), std::max<int>(1, caret.bottom - caret.top)};
  SDL_SetTextInputRect(&r);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void CSdlBackend::StopTextInput() {
  if (m_ready && SDL_IsTextInputActive()) SDL_StopTextInput();
}

bool CSdlBackend::GetMonitor(HWND hwnd, RECT& full, RECT& work, int& dpi) const {
  if (!m_ready) return false;
  int index = 0;
  if (const Native* n = TopOf(hwnd); n != nullptr && n->window != nullptr) {
    index = std::max(0, SDL_GetWindowDisplayIndex(n->window));
  }
  SDL_Rect b{};
  if (SDL_GetDisplayBounds(index, &b) != 0) return false;
  full = RECT{b.x, b.y, b.x + b.w, b.y + b.h};
  SDL_Rect u{};
  work = SDL_GetDisplayUsableBounds(index, &u) == 0 ? RECT{u.x, u.y, u.x + u.w, u.y + u.h} : full;
  float hdpi = 0;
  dpi = (SDL_GetDisplayDPI(index, nullptr, &hdpi, nullptr) == 0 && hdpi > 1.0f) ? static_cast<int>(hdpi + 0.5f) : 96;
  return true;
}

POINT CSdlBackend::GetCursorPos() const {
  int x = 0;
  int y = 0;
  if (m_ready) SDL_GetGlobalMouseState(&x, &y);
  return POINT{x, y};
}

LRESULT CSdlBackend::Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return m_sink ? m_sink(hwnd, msg, wParam, lParam) : 0;
}

HWND CSdlBackend::FromSdlId(std::uint32_t id) const {
  SDL_Window* w = SDL_GetWindowFromID(id);
  return w == nullptr ? nullptr : static_cast<HWND>(SDL_GetWindowData(w, "hwnd"));
}

HWND CSdlBackend::RouteMouse(HWND top, int& x, int& y) const {
  const Native* n = Find(top);
  if (n == nullptr) return top;
  for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) {
    const Native* c = Find(*it);
    if (c == nullptr || !c->visible || !Inside(c->rect, x, y)) continue;
    x -= c->rect.left;
    y -= c->rect.top;
    return *it;
  }
  return top;
}

void CSdlBackend::Wait(DWORD timeoutMs) {
  if (!m_ready) return;
  SDL_Event e;
  const int got = timeoutMs == INFINITE ? SDL_WaitEvent(&e)
                                        : SDL_WaitEventTimeout(&e, static_cast<int>(std::min<DWORD>(timeoutMs, 0x7FFFFFFF)));
  if (got == 1) Dispatch(e);
  Pump();
}

void CSdlBackend::Wake() {
  if (!m_ready) return;
  SDL_Event e{};
  e.type = m_wakeEvent;
  SDL_PushEvent(&e);
}

int CSdlBackend::Pump() {
  if (!m_ready) return 0;
  int count = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e) == 1) {
    Dispatch(e);
    ++count;
  }
  return count;
}

void CSdlBackend::Dispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      DispatchWindowEvent(e);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      DispatchMouse(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      DispatchKey(e);
      break;
    case SDL_TEXTINPUT:
      DispatchText(e);
      break;
    case SDL_QUIT:
      // Asked to end from outside (a signal, the session closing): leave the message loop, after
      // which the program destroys its windows and stops its threads in the usual order.
      Trace(L"screen: asked to quit\n");
      platform::PostQuitMessage(0);
      break;
    default:
      break;  // the wake event and what the kit has no use for
  }
}

void CSdlBackend::DispatchWindowEvent(const SDL_Event& e) {
  const HWND hwnd = FromSdlId(e.window.windowID);
  Native* n = Find(hwnd);
  if (n == nullptr) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      RenderAll(*n);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const Uint32 flags = SDL_GetWindowFlags(n->window);
      const WPARAM kind = (flags & SDL_WINDOW_MAXIMIZED) ? kSizeMaximized : kSizeRestored;
      Send(hwnd, WM_SIZE, kind, PackPoint(e.window.data1, e.window.data2));
      // Pixels lent before the change were taken back: the window is painted whole again.
      if (Native* still = Find(hwnd)) RequestDueRepaint(*still);
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      Send(hwnd, WM_SIZE, kSizeMinimized, 0);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: {
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(n->window, &w, &h);
      Send(hwnd, WM_SIZE, e.window.event == SDL_WINDOWEVENT_MAXIMIZED ? kSizeMaximized : kSizeRestored,
           PackPoint(w, h));
      break;
    }
    case SDL_WINDOWEVENT_MOVED:
      Send(hwnd, WM_MOVE, 0, PackPoint(e.window.data1, e.window.data2));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Send(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
      if (Find(hwnd) != nullptr) SetFocus(hwnd);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (m_focus == hwnd) SetFocus(nullptr);
      if (Find(hwnd) != nullptr) Send(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      if (m_hover != nullptr && m_capture == nullptr) UpdateHover(nullptr, 0, 0);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // The window manager's close (its button, Alt+F4) is the system close command.
      if (n->enabled) Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    default:
      break;
  }
}

void CSdlBackend::UpdateHover(HWND hwnd, int x, int y) {
  if (hwnd == m_hover) return;
  const HWND old = m_hover;
  m_hover = hwnd;
  if (old != nullptr && Find(old) != nullptr) Send(old, WM_MOUSELEAVE, 0, 0);
  if (hwnd == nullptr) return;
  Native* n = Find(hwnd);
  if (n == nullptr) return;
  SDL_SetCursor(n->cursor != nullptr ? n->cursor : SDL_GetDefaultCursor());
  Send(hwnd, kMouseHover, 0, PackPoint(x, y));
}

void CSdlBackend::DispatchMouse(const SDL_Event& e) {
  const std::uint32_t id = e.type == SDL_MOUSEMOTION ? e.motion.windowID
                           : e.type == SDL_MOUSEWHEEL ? e.wheel.windowID
                                                       : e.button.windowID;
  const HWND top = FromSdlId(id);
  if (Find(top) == nullptr) return;
  int x = 0;
  int y = 0;
  if (e.type == SDL_MOUSEMOTION) {
    x = e.motion.x;
    y = e.motion.y;
  } else if (e.type == SDL_MOUSEWHEEL) {
    SDL_GetMouseState(&x, &y);
  } else {
    x = e.button.x;
    y = e.button.y;
  }
  HWND target = nullptr;
  if (m_capture != nullptr && Find(m_capture) != nullptr) {
    // While a button is held every move goes to the window that got the press, in its pixels.
    target = m_capture;
    const Native* c = Find(m_capture);
    if (c->style.parent != nullptr) {
      x -= c->rect.left;
      y -= c->rect.top;
    }
  } else {
    target = RouteMouse(top, x, y);
  }
  Native* n = Find(target);
  if (n == nullptr) return;
  if (!n->enabled || !TopOf(target)->enabled) return;

  const SDL_Keymod mod = SDL_GetModState();
  WPARAM keys = m_buttons;
  if (mod & KMOD_SHIFT) keys |= kMkShift;
  if (mod & KMOD_CTRL) keys |= kMkControl;

  if (e.type == SDL_MOUSEMOTION) {
    if (m_capture == nullptr) UpdateHover(target, x, y);
    if (Find(target) != nullptr) Send(target, WM_MOUSEMOVE, keys, PackPoint(x, y));
    return;
  }
  if (e.type == SDL_MOUSEWHEEL) {
    const int delta = e.wheel.y * 120;
    int gx = 0;
    int gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    Send(target, WM_MOUSEWHEEL, (static_cast<WPARAM>(static_cast<WORD>(static_cast<std::int16_t>(delta))) << 16) | keys,
         PackPoint(gx, gy));
    return;
  }
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  ForwardButtonToHook(e, down);
  // SDL counts clicks across windows; a second press in another window is a press of its own.
  const bool doubleClick = down && e.button.clicks >= 2 && m_lastPress == target;
  if (down) m_lastPress = target;
  UINT msg = 0;
  WPARAM bit = 0;
  switch (e.button.button) {
    case SDL_BUTTON_LEFT:
      msg = down ? (doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
      bit = kMkLButton;
      break;
    case SDL_BUTTON_RIGHT:
      msg = down ? (doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
      bit = kMkRButton;
      break;
    case SDL_BUTTON_MIDDLE:
      msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      bit = kMkMButton;
      break;
    default:
      return;
  }
  if (down) {
    // A press in another window of ours moves the focus there (a no-activate popup included, as
    // the kit's windows take the focus on a press); an open popup loses the focus and closes.
    const HWND focusTarget = TopOf(target)->hwnd;
    if (m_focus != focusTarget) SetFocus(focusTarget);
    if (Find(target) == nullptr) return;
    m_buttons |= bit;
    if (m_capture == nullptr) {
      m_capture = target;
      SDL_CaptureMouse(SDL_TRUE);
    }
    keys |= bit;
  } else {
    m_buttons &= ~bit;
    keys &= ~bit;
    if (m_buttons == 0 && m_capture != nullptr) {
      m_capture = nullptr;
      SDL_CaptureMouse(SDL_FALSE);
    }
  }
  Send(target, msg, keys, PackPoint(x, y));
}

// The mouse hook sees the program's own button events where the input hook has no global source;
// it never takes them from the window.
void CSdlBackend::ForwardButtonToHook(const SDL_Event& e, bool down) {
  UINT message = 0;
  DWORD data = 0;
  switch (e.button.button) {
    case SDL_BUTTON_LEFT: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
    case SDL_BUTTON_RIGHT: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
    case SDL_BUTTON_MIDDLE: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
    case SDL_BUTTON_X1:
    case SDL_BUTTON_X2:
      message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
      data = static_cast<DWORD>(e.button.button == SDL_BUTTON_X1 ? 1 : 2) << 16;
      break;
    default: return;
  }
  int gx = 0;
  int gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  POINT pt;
  pt.x = gx;
  pt.y = gy;
  platform::OnWindowMouseButton(message, pt, data);
}

void CSdlBackend::DispatchKey(const SDL_Event& e) {
  // Where the input hook takes the program's own key events, a key it takes reaches no window.
  if (platform::OnWindowKeyEvent(static_cast<unsigned>(e.key.keysym.scancode), e.type == SDL_KEYDOWN)) return;
  const HWND top = FromSdlId(e.key.windowID);
  const HWND target = (m_focus != nullptr && Find(m_focus) != nullptr) ? m_focus : top;
  Native* n = Find(target);
  if (n == nullptr || !n->enabled) return;
  const int vk = SdlKeyToVirtualKey(e.key.keysym.sym);
  if (vk == 0) return;
  const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
  const bool down = e.type == SDL_KEYDOWN;
  LPARAM lParam = 1 | (static_cast<LPARAM>(e.key.keysym.scancode & 0xFF) << 16);
  if (e.key.repeat) lParam |= static_cast<LPARAM>(1) << 30;
  if (!down) lParam |= (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
  const UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  Send(target, msg, static_cast<WPARAM>(vk), lParam);
  // Alt+F4 is the system close command of the window, as the system's default handling makes it.
  if (down && alt && vk == kVkF4 && Find(target) != nullptr) Send(TopOf(target)->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CSdlBackend::DispatchText(const SDL_Event& e) {
  const HWND target = m_focus != nullptr ? m_focus : FromSdlId(e.text.windowID);
  Native* n = Find(target);
  if (n == nullptr || !n->enabled) return;
  const std::wstring text = platform::Utf8ToWide(e.text.text);
  for (const wchar_t ch : text) {
    if (Find(target) == nullptr) return;
    Send(target, WM_CHAR, static_cast<WPARAM>(ch), 1);
  }
}

}  // namespace DuiLib
