#include "uikit/UIHeadlessBackend.h"

#include "uikit/UIRender.h"

namespace DuiLib {

CHeadlessBackend::~CHeadlessBackend() {
  if (m_surface != nullptr) cairo_surface_destroy(m_surface);
}

bool CHeadlessBackend::CreateSurface(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  if (m_surface != nullptr) cairo_surface_destroy(m_surface);
  m_surface = surface;
  return true;
}

cairo_surface_t* CHeadlessBackend::GetSurface() const { return m_surface; }

void CHeadlessBackend::Present(const std::vector<RECT>& dirty) {
  m_lastPresented = dirty;
  ++m_presentCount;
}

void CHeadlessBackend::SetTitle(const std::wstring& title) { m_title = title; }
void CHeadlessBackend::SetVisible(bool visible) { m_visible = visible; }
bool CHeadlessBackend::IsVisible() const { return m_visible; }
void CHeadlessBackend::SetInputSink(InputSink sink) { m_sink = std::move(sink); }

LRESULT CHeadlessBackend::Inject(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (!m_sink) return 0;
  return m_sink(uMsg, wParam, lParam);
}

std::wstring CHeadlessBackend::GetTitle() const { return m_title; }
int CHeadlessBackend::GetWidth() const { return m_surface != nullptr ? cairo_image_surface_get_width(m_surface) : 0; }
int CHeadlessBackend::GetHeight() const { return m_surface != nullptr ? cairo_image_surface_get_height(m_surface) : 0; }

DWORD CHeadlessBackend::GetPixel(int x, int y) const {
  if (m_surface == nullptr || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return 0;
  cairo_surface_flush(m_surface);
  const unsigned char* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  const auto p = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
  const DWORD a = p >> 24;
  if (a == 0) return 0;
  auto un = [a](DWORD c) { return static_cast<DWORD>((c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

bool CHeadlessBackend::SavePng(const CDuiString& path) const { return CRenderEngine::SavePng(m_surface, path); }

const std::vector<RECT>& CHeadlessBackend::GetLastPresented() const { return m_lastPresented; }
int CHeadlessBackend::GetPresentCount() const { return m_presentCount; }

}  // namespace DuiLib
