// CHeadlessBackend: a window backend without a screen. The window is painted into an image
// surface in memory; Present only records what was shown, so tests and benchmarks can look at
// the pixels and at the rectangles each paint touched. Input is injected as window messages.
#pragma once

#include <vector>

#include "uikit/UIBackend.h"
#include "uikit/UIString.h"

namespace DuiLib {

class CHeadlessBackend : public IWindowBackend {
 public:
  CHeadlessBackend() = default;
  ~CHeadlessBackend() override;
  CHeadlessBackend(const CHeadlessBackend&) = delete;
  CHeadlessBackend& operator=(const CHeadlessBackend&) = delete;

  bool CreateSurface(int width, int height) override;
  cairo_surface_t* GetSurface() const override;
  void Present(const std::vector<RECT>& dirty) override;
  void SetTitle(const std::wstring& title) override;
  void SetVisible(bool visible) override;
  bool IsVisible() const override;
  void SetInputSink(InputSink sink) override;

  // Delivers one input message to the sink; 0 when there is none.
  LRESULT Inject(UINT uMsg, WPARAM wParam, LPARAM lParam);

  std::wstring GetTitle() const;
  int GetWidth() const;
  int GetHeight() const;
  // The pixel at x, y as 0xAARRGGBB (not premultiplied); 0 outside the surface.
  DWORD GetPixel(int x, int y) const;
  bool SavePng(const CDuiString& path) const;

  // What the last Present showed, and how many presents there were.
  const std::vector<RECT>& GetLastPresented() const;
  int GetPresentCount() const;

 private:
  cairo_surface_t* m_surface = nullptr;
  std::wstring m_title;
  bool m_visible = false;
  InputSink m_sink;
  std::vector<RECT> m_lastPresented;
  int m_presentCount = 0;
};

}  // namespace DuiLib
