// The real screen: one SDL window per top-level window of the kit.
//
// A top-level window paints straight into its own surface (no GPU renderer: SDL's framebuffer for
// the window, shared memory with the X server where it can), which the screen lends to the
// window's owner; Present then only shows the changed rectangles. A window whose surface cannot
// be lent (another pixel format, a child) paints into a picture of its own, and Present copies the
// changed rectangles of it into the surface. SDL's input becomes the window
// messages the kit already handles (mouse, keys, text as WM_CHAR, focus, size, SC_CLOSE) and is
// delivered through the sink, on the UI thread. Text arrives through SDL's text events, so input
// methods (Chinese among them) work. Child windows (the screen editor inside the main window)
// have no SDL window of their own: their picture is drawn over the parent's at their place, and
// the parent's mouse input inside that place goes to the child.
//
// The loop of the UI thread waits in Wait; Wake ends a wait from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/Window.h"

union SDL_Event;
struct SDL_Rect;
struct SDL_Surface;

namespace DuiLib {

class CUICursor;

// How a window is made. Mirrors the few window styles the program's windows use.
struct SdlWindowStyle {
  bool popup = false;       // no frame (menus, drop lists, the skin chooser, dialogs)
  bool toolWindow = false;  // not in the taskbar
  bool topmost = false;
  bool noActivate = false;  // showing it does not take the keyboard focus
  bool resizable = false;
  HWND parent = nullptr;    // set: a child window drawn inside this parent
};

class CSdlBackend : public platform::ILoopSource {
 public:
  using Sink = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

  CSdlBackend();
  ~CSdlBackend() override;
  CSdlBackend(const CSdlBackend&) = delete;
  CSdlBackend& operator=(const CSdlBackend&) = delete;

  // Starts SDL's video. False when there is no display (then no window can be made).
  bool Init();
  bool IsReady() const { return m_ready; }
  void SetSink(Sink sink) { m_sink = std::move(sink); }

  // Windows. Rectangles are in screen pixels for top-level windows and in the parent's client
  // pixels for child windows.
  bool CreateNativeWindow(HWND hwnd, const std::wstring& title, const RECT& rect, const SdlWindowStyle& style);
  void DestroyNativeWindow(HWND hwnd);
  bool HasWindow(HWND hwnd) const;
  void Show(HWND hwnd, bool show, bool activate = true);
  void Minimize(HWND hwnd);
  void Maximize(HWND hwnd);
  void Restore(HWND hwnd);
  bool IsVisible(HWND hwnd) const;
  bool IsMinimized(HWND hwnd) const;
  bool IsMaximized(HWND hwnd) const;
  void Raise(HWND hwnd);
  void SetTopmost(HWND hwnd, bool topmost);
  void SetTitle(HWND hwnd, const std::wstring& title);
  std::wstring GetTitle(HWND hwnd) const;
  void SetIcon(HWND hwnd, const std::uint32_t* argb, int width, int height);
  void Move(HWND hwnd, const RECT& rect);
  RECT GetWindowRect(HWND hwnd) const;
  // A disabled window takes no mouse or key input (the owner of a modal window).
  void EnableInput(HWND hwnd, bool enable);
  bool IsInputEnabled(HWND hwnd) const;
  // Moves the keyboard focus to the window (WM_KILLFOCUS to the old one, WM_SETFOCUS to it).
  void SetFocus(HWND hwnd);
  HWND GetFocus() const { return m_focus; }

  // The pixels of a top-level window's own surface, lent to the window's owner to paint into:
  // premultiplied ARGB32 rows as cairo lays them out (the screen ignores the alpha byte).
  struct LentPixels {
    std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes a row
  };
  // Lends the window's own surface when it is a top-level window whose surface is width × height
  // with 32-bit xRGB or ARGB pixels; it is then the window's one picture (no copy of it is kept)
  // and Present shows the rectangles painted there. lost runs before those pixels go away (SDL
  // makes a new surface, the window is destroyed): the owner stops using them at once and does
  // nothing else there; the screen then asks, through the repaint sink, for the window to be
  // painted whole. False (nothing lent) when the surface does not fit.
  bool LendSurface(HWND hwnd, int width, int height, std::function<void()> lost, LentPixels& out);
  // The owner is done with the lent pixels (it paints elsewhere or goes).
  void ReturnSurface(HWND hwnd);
  // Whether the window paints straight into its surface.
  bool PaintsOnScreen(HWND hwnd) const;
  // Where the screen asks the owner to paint a part of the window again (window pixels), when
  // what the owner painted there is gone: a child drawn over it moved, hid or went away, or the
  // window's surface was made anew.
  void SetRepaintSink(HWND hwnd, std::function<void(const RECT&)> repaint);

  // Names the picture the window paints into and keeps (its window backend's surface): the
  // screen then reads the window's pixels there whenever it must show them again (exposed, a
  // child moved away) and keeps no copy of its own. argb nullptr forgets it; the owner calls
  // that before the picture goes away.
  void SetPictureSource(HWND hwnd, const std::uint32_t* argb, int width, int height, int stride);
  // Shows the window's picture: argb is width × height pixels, stride bytes a row; only dirty
  // (in window pixels) reaches the screen. A picture that is not the window's named source is
  // copied, as the caller may free it. A child's picture is drawn at its place in the parent.
  void Present(HWND hwnd, const std::uint32_t* argb, int width, int height, int stride, const RECT& dirty);
  void PresentRects(HWND hwnd, const std::uint32_t* argb, int width, int height, int stride,
                    const std::vector<RECT>& dirty);
  // Reads back what the window shows on the screen (for tests and screenshots): width × height
  // opaque ARGB pixels.
  bool ReadBack(HWND hwnd, std::vector<std::uint32_t>& argb, int& width, int& height);

  // The cursor shown over the window: a picture, or nullptr for the arrow.
  void SetCursor(HWND hwnd, const CUICursor* cursor);
  // Where the window can be dragged by the mouse (its caption); nullptr: nowhere.
  void SetDragArea(HWND hwnd, std::function<bool(int x, int y)> inCaption);
  // Whether a virtual key (VK_SHIFT, VK_CONTROL, VK_MENU) is held now.
  bool IsKeyDown(int vk) const;
  // Text input (an edit has the focus): enables the input method at the given place.
  void StartTextInput(HWND hwnd, const RECT& caret);
  void StopTextInput();

  // The monitor of the window (or the primary one): its full rectangle, its work area and DPI.
  bool GetMonitor(HWND hwnd, RECT& full, RECT& work, int& dpi) const;
  POINT GetCursorPos() const;

  // ILoopSource
  void Wait(DWORD timeoutMs) override;
  void Wake() override;
  // Dispatches what is ready now; returns how many events were handled.
  int Pump();

  struct Native;

 private:
  void Dispatch(const SDL_Event& e);
  void DispatchWindowEvent(const SDL_Event& e);
  void DispatchMouse(const SDL_Event& e);
  void ForwardButtonToHook(const SDL_Event& e, bool down);
  void DispatchKey(const SDL_Event& e);
  void DispatchText(const SDL_Event& e);
  void UpdateHover(HWND hwnd, int x, int y);
  HWND FromSdlId(std::uint32_t id) const;
  // The child of top at the point (client pixels of top), or top itself; point made local.
  HWND RouteMouse(HWND top, int& x, int& y) const;
  LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Shows the part area (window pixels) of a top-level window's picture with its children.
  void Render(Native& n, const RECT& area);
  void RenderAll(Native& n);
  void DrawArea(const Native& n, SDL_Surface* surface, const RECT& area, std::vector<SDL_Rect>& shown);
  // Shows again what a child covers of its parent.
  void RenderInParent(const Native& child, const RECT& place);
  // A child no longer covers place (parent pixels): the parent's picture shows there again.
  void Uncover(Native& parent, const RECT& place);
  // The window's surface as SDL has it now. When SDL has made a new one, the lent pixels are
  // taken back from the owner and the window is asked to be painted whole.
  SDL_Surface* Surface(Native& n);
  // Takes the lent pixels back (their owner is told) and asks for a whole repaint later.
  void TakeBack(Native& n);
  // Asks the owner for the repaint a lost surface needs, if one is due.
  void RequestDueRepaint(Native& n);
  // Sees SDL's events as they are made (on any thread), before they are queued.
  static int WatchEvent(void* self, SDL_Event* e);
  Native* Find(HWND hwnd) const;
  Native* TopOf(HWND hwnd) const;

  bool m_ready = false;
  std::uint32_t m_wakeEvent = 0;
  Sink m_sink;
  std::map<HWND, std::unique_ptr<Native>> m_windows;
  HWND m_focus = nullptr;
  HWND m_capture = nullptr;  // the window that got the button-down, until all buttons are up
  HWND m_hover = nullptr;    // the window the mouse is over
  unsigned m_buttons = 0;    // MK_ flags of the buttons held down
  HWND m_lastPress = nullptr;  // where the last press went: a double click needs both in one window
};

}  // namespace DuiLib
