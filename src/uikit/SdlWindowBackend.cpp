#include "uikit/SdlWindowBackend.h"

#include "uikit/SdlBackend.h"

namespace DuiLib {

CSdlWindowBackend::~CSdlWindowBackend() {
  m_screen.SetRepaintSink(m_hWnd, nullptr);
  Release();
}

void CSdlWindowBackend::SetRepaintSink(RepaintSink sink) {
  m_repaint = std::move(sink);
  m_screen.SetRepaintSink(m_hWnd, m_repaint);
}

bool CSdlWindowBackend::CreateSurface(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  Release();
  m_width = width;
  m_height = height;
  m_lostPixels = false;
  return Acquire();
}

cairo_surface_t* CSdlWindowBackend::GetSurface() const {
  if (m_surface == nullptr && m_lostPixels && m_width > 0 && m_screen.HasWindow(m_hWnd)) {
    m_lostPixels = false;
    // What was painted went with the old pixels: the whole window is painted into the new ones.
    if (Acquire() && m_repaint) m_repaint(RECT{0, 0, m_width, m_height});
  }
  return m_surface;
}

bool CSdlWindowBackend::Acquire() const {
  CSdlBackend::LentPixels pixels;
  if (m_screen.LendSurface(m_hWnd, m_width, m_height, [this] { OnPixelsLost(); }, pixels)) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data),
                                                                   CAIRO_FORMAT_ARGB32, pixels.width, pixels.height,
                                                                   pixels.stride);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
      m_surface = surface;
      m_onScreen = true;
      return true;
    }
    // A row layout cairo does not take: paint into a picture of our own instead.
    cairo_surface_destroy(surface);
    m_screen.ReturnSurface(m_hWnd);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  m_surface = surface;
  m_onScreen = false;
  // The screen reads the window's pixels here when it must show them again; it keeps no copy.
  m_screen.SetPictureSource(m_hWnd, reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)),
                            m_width, m_height, cairo_image_surface_get_stride(surface));
  return true;
}

void CSdlWindowBackend::Release() const {
  if (m_surface == nullptr) return;
  // The screen forgets the pixels before they go, then cairo lets go of them.
  if (m_onScreen) {
    m_screen.ReturnSurface(m_hWnd);
  } else {
    m_screen.SetPictureSource(m_hWnd, nullptr, 0, 0, 0);
  }
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  m_onScreen = false;
}

void CSdlWindowBackend::OnPixelsLost() const {
  if (m_surface == nullptr || !m_onScreen) return;
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  m_onScreen = false;
  m_lostPixels = true;
}

void CSdlWindowBackend::Present(const std::vector<RECT>& dirty) {
  if (m_surface == nullptr || dirty.empty()) return;
  cairo_surface_flush(m_surface);
  m_screen.PresentRects(m_hWnd, reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_surface)),
                        cairo_image_surface_get_width(m_surface), cairo_image_surface_get_height(m_surface),
                        cairo_image_surface_get_stride(m_surface), dirty);
  ++m_presentCount;
}

void CSdlWindowBackend::SetTitle(const std::wstring& title) { m_screen.SetTitle(m_hWnd, title); }

}  // namespace DuiLib
