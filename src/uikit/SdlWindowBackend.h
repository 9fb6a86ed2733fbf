// CSdlWindowBackend: the paint manager's backend for a window on the SDL screen. A top-level
// window is painted straight into its own on-screen surface, which the screen lends: the window
// has one picture, and Present only tells the screen which rectangles to show. Where the screen
// cannot lend it (a child window, another pixel format, a surface of another size for a moment)
// the window is painted into a cairo image surface of its own, and the screen copies the painted
// rectangles from it.
#pragma once

#include <string>

#include "uikit/UIBackend.h"

namespace DuiLib {

class CSdlBackend;

class CSdlWindowBackend : public IWindowBackend {
 public:
  CSdlWindowBackend(CSdlBackend& screen, HWND hWnd) : m_screen(screen), m_hWnd(hWnd) {}
  ~CSdlWindowBackend() override;
  CSdlWindowBackend(const CSdlWindowBackend&) = delete;
  CSdlWindowBackend& operator=(const CSdlWindowBackend&) = delete;

  bool CreateSurface(int width, int height) override;
  // The surface to paint into. After the screen took its lent pixels back, the window gets a new
  // surface here (and is painted whole).
  cairo_surface_t* GetSurface() const override;
  void Present(const std::vector<RECT>& dirty) override;
  void SetTitle(const std::wstring& title) override;
  void SetVisible(bool visible) override { m_visible = visible; }
  bool IsVisible() const override { return m_visible; }
  void SetInputSink(InputSink sink) override { m_sink = std::move(sink); }
  void SetRepaintSink(RepaintSink sink) override;
  int GetPresentCount() const { return m_presentCount; }
  // Whether the window is painted straight into its on-screen surface (no picture of its own).
  bool PaintsOnScreen() const { return m_surface != nullptr && m_onScreen; }

 private:
  // Makes the surface for the current size: the screen's lent pixels, else an image of our own.
  bool Acquire() const;
  // Lets go of the surface (lent pixels go back to the screen).
  void Release() const;
  // The screen takes its lent pixels back: stop using them, touch nothing else.
  void OnPixelsLost() const;

  CSdlBackend& m_screen;
  HWND m_hWnd;
  int m_width = 0;
  int m_height = 0;
  // The surface is made again on demand once the screen took its pixels back.
  mutable cairo_surface_t* m_surface = nullptr;
  mutable bool m_onScreen = false;
  mutable bool m_lostPixels = false;
  bool m_visible = false;
  InputSink m_sink;
  RepaintSink m_repaint;
  int m_presentCount = 0;
};

}  // namespace DuiLib
