#include "uikit/SdlWindowBackend.h"

#include "uikit/SdlBackend.h"

namespace DuiLib {

CSdlWindowBackend::~CSdlWindowBackend() {
  m_screen.SetPictureSource(m_hWnd, nullptr, 0, 0, 0);
  if (m_surface != nullptr) cairo_surface_destroy(m_surface);
}

bool CSdlWindowBackend::CreateSurface(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  if (m_surface != nullptr) cairo_surface_destroy(m_surface);
  m_surface = surface;
  // The screen reads the window's pixels here when it must show them again; it keeps no copy.
  m_screen.SetPictureSource(m_hWnd, reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)), width,
                            height, cairo_image_surface_get_stride(surface));
  return true;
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
