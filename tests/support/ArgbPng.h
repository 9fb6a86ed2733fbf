// Small PNG pictures for the tests, drawn pixel by pixel.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace testsupport {

// Writes a PNG of w x h to path whose pixels come from colourAt(x, y) (0xAARRGGBB, not
// premultiplied).
template <typename F>
void WriteArgbPng(const std::filesystem::path& path, int w, int h, F colourAt) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colourAt(x, y);
      const std::uint32_t a = c >> 24;
      auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
      row[x] = (a << 24) | (pre((c >> 16) & 0xFF) << 16) | (pre((c >> 8) & 0xFF) << 8) | pre(c & 0xFF);
    }
  }
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

}  // namespace testsupport
