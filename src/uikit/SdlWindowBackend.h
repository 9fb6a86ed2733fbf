// CSdlWindowBackend: the paint manager's backend for a window on the SDL screen. The window is
// painted into a cairo image surface, which stays the window's one picture; Present hands the
// painted rectangles to the screen, which copies just those into the window's surface.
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
  cairo_surface_t* GetSurface() const override { return m_surface; }
  void Present(const std::vector<RECT>& dirty) override;
  void SetTitle(const std::wstring& title) override;
  void SetVisible(bool visible) override { m_visible = visible; }
  bool IsVisible() const override { return m_visible; }
  void SetInputSink(InputSink sink) override { m_sink = std::move(sink); }
  int GetPresentCount() const { return m_presentCount; }

 private:
  CSdlBackend& m_screen;
  HWND m_hWnd;
  cairo_surface_t* m_surface = nullptr;
  bool m_visible = false;
  InputSink m_sink;
  int m_presentCount = 0;
};

}  // namespace DuiLib
