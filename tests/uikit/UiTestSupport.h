// Helpers shared by the kit's tests: a scratch skin folder with small PNG fixtures, and a
// notifier that records what it hears.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "uikit/UIlib.h"

namespace uitest {

// A fresh folder under the build tree, made the kit's resource folder for the test's life.
class ScratchSkin {
 public:
  explicit ScratchSkin(const std::string& name);
  ~ScratchSkin();
  const std::filesystem::path& Dir() const { return m_dir; }
  void Write(const std::string& file, const std::string& text) const;
  // A PNG of w x h whose pixels come from colourAt(x, y) (0xAARRGGBB).
  template <typename F>
  void WritePng(const std::string& file, int w, int h, F colourAt) const {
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
    cairo_surface_write_to_png(s, (m_dir / file).c_str());
    cairo_surface_destroy(s);
  }

 private:
  std::filesystem::path m_dir;
  DuiLib::CDuiString m_oldResourcePath;
};

struct Heard {
  std::wstring type;
  std::wstring sender;
  WPARAM wParam = 0;
};

class RecordingNotifier : public DuiLib::INotifyUI {
 public:
  void Notify(DuiLib::TNotifyUI& msg) override {
    heard.push_back(Heard{msg.sType.str(), msg.pSender != nullptr ? msg.pSender->GetName().str() : L"", msg.wParam});
  }
  // The notifications of one type, as "sender" names in order.
  std::vector<std::wstring> Senders(const std::wstring& type) const;
  std::vector<Heard> heard;
};

std::string Wide2Utf8(const std::wstring& text);

}  // namespace uitest
