// The seam between a paint manager and the thing that shows its window.
//
// A backend owns the surface the window is painted into and shows it: the headless backend keeps
// it in memory for tests, a screen backend copies the dirty rectangles to a real window. Input
// travels the other way, as window messages (WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR,
// WM_SIZE, ... with the Windows parameter layouts and client coordinates in device pixels) handed
// to the input sink. The sink is the window's procedure when a window object owns the paint
// manager, or the paint manager's MessageHandler itself; either way all input takes the same path.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace DuiLib {

using InputSink = std::function<LRESULT(UINT uMsg, WPARAM wParam, LPARAM lParam)>;
// Asks for a rectangle of the window (device pixels) to be painted again.
using RepaintSink = std::function<void(const RECT& rc)>;

class IWindowBackend {
 public:
  virtual ~IWindowBackend() = default;

  // Makes the surface for a client area of this size (device pixels), replacing any earlier one.
  // The paint manager calls it whenever its client size changes: after WM_SIZE, and when a DPI
  // change scales the window (SetDPI), in which case a screen backend gives its window that
  // client size. The whole surface is painted right after. False when it cannot.
  virtual bool CreateSurface(int width, int height) = 0;
  // The ARGB32 surface the paint manager draws into; nullptr before CreateSurface.
  virtual cairo_surface_t* GetSurface() const = 0;
  // Shows the given rectangles of the surface, which have just been painted.
  virtual void Present(const std::vector<RECT>& dirty) = 0;

  virtual void SetTitle(const std::wstring& title) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;

  // Where the backend delivers input messages.
  virtual void SetInputSink(InputSink sink) = 0;
  // Where the backend asks for a part of the surface to be painted again because what was
  // painted there is gone (a screen backend whose surface is the screen's own memory loses it
  // when the screen makes a new one, or when a child window drawn over it moves off). The paint
  // manager points it at its own invalidation. A backend that keeps its pixels never asks.
  virtual void SetRepaintSink(RepaintSink sink) { (void)sink; }
};

}  // namespace DuiLib
