// The kit's costs: building a skin of about 300 controls, repainting a main-window-sized
// window (800 x 572) in full and after one control changed, and repainting a keyboard-like
// picture of 170 keys drawn from nine-slice pictures, plain and tinted.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

// 12 rows of 24 controls (buttons, options, labels in turn) under a title bar: 301 controls.
std::wstring BigSkin() {
  std::wstring xml =
      L"<Window size='800,572'><Font id='0' name='DejaVu Sans' size='13' default='true'/>"
      L"<VerticalLayout name='root' bkcolor='#FF15171C' inset='8,8,8,8' childpadding='4'>"
      L"<HorizontalLayout height='40' bkcolor='#FF1D2027'><Label text='Title' textcolor='#FFE6E8EC'/></HorizontalLayout>";
  for (int row = 0; row < 12; ++row) {
    xml += L"<HorizontalLayout height='36' childpadding='2'>";
    for (int col = 0; col < 24; ++col) {
      // Names count on across the rows, so c_150 is row 6, column 6 (6 * 24 + 6).
      const std::wstring name = L"c_" + std::to_wstring(row * 24 + col);
      switch (col % 3) {
        case 0:
          xml += L"<Button name='" + name + L"' text='B' bkcolor='#FF2A2E37' hotbkcolor='#FF343945' textcolor='#FFE6E8EC'/>";
          break;
        case 1:
          // Each row has a group of its own, g0 to g11, so selecting an option affects only its
          // own row.
          xml += L"<Option name='" + name + L"' group='g" + std::to_wstring(row) +
                 L"' text='O' bkcolor='#FF2A2E37' selectedbkcolor='#FF00B4D8'/>";
          break;
        default:
          xml += L"<Label name='" + name + L"' text='Label' textcolor='#FF9AA1AD' bordersize='1' bordercolor='#FF3A3F4B'/>";
          break;
      }
    }
    xml += L"</HorizontalLayout>";
  }
  xml += L"</VerticalLayout></Window>";
  return xml;
}

// The XML text is made before the loop, so only parsing and building are timed, together with the
// delete of the finished tree. Without that delete each iteration would leave a whole tree behind.
void BM_BuildSkin300Controls(benchmark::State& state) {
  const std::wstring xml = BigSkin();
  CPaintManagerUI pm;
  for (auto _ : state) {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(xml.c_str(), nullptr, nullptr, &pm);
    benchmark::DoNotOptimize(root);
    delete root;
  }
}
BENCHMARK(BM_BuildSkin300Controls)->Unit(benchmark::kMicrosecond);

void BM_RepaintFullWindow(benchmark::State& state) {
  CHeadlessHost host;
  host.Load(BigSkin().c_str());
  for (auto _ : state) {
    // Asks for the whole window again before each paint. The one-control benchmark leaves this
    // call out and relies on the control's own change.
    host.Manager().Invalidate();
    benchmark::DoNotOptimize(host.Manager().Paint());
  }
}
BENCHMARK(BM_RepaintFullWindow)->Unit(benchmark::kMicrosecond);

void BM_RepaintAfterOneControlChanged(benchmark::State& state) {
  CHeadlessHost host;
  host.Load(BigSkin().c_str());
  // Column 6 is a multiple of 3, so c_150 is one of the buttons.
  CControlUI* button = host.Manager().FindControl(L"c_150");
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    // The first pass moves away from the skin's own colour and each later one swaps back or forth,
    // so no paint follows an unchanged value.
    button->SetBkColor(flip ? 0xFF00B4D8 : 0xFF2A2E37);
    benchmark::DoNotOptimize(host.Manager().Paint());
  }
}
BENCHMARK(BM_RepaintAfterOneControlChanged)->Unit(benchmark::kMicrosecond);

// A key's light picture: an opaque 2-pixel rim round a faint middle, 20 x 20, as the skins ship it.
void WriteKeyPicture(const std::filesystem::path& file) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_paint(cr);
  // SOURCE replaces the pixels, alpha included. With the default OVER, quarter-opaque white on
  // opaque white would stay opaque and the faint middle would be lost.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  // Starting at 2 with a side of 16 leaves 2 pixels of the 20 on each side as the rim.
  cairo_rectangle(cr, 2, 2, 16, 16);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
}

class CTintedKeyUI : public CButtonUI {
 public:
  // The tinted picture goes on after the button's own status image, so it lies on top. The 4-pixel
  // corners keep their size, and on a 32-pixel key the 12-pixel middle is stretched to 24.
  void PaintStatusImage(HDC hDC) override {
    CButtonUI::PaintStatusImage(hDC);
    DrawTintedImage(hDC, L"file='key.png' corner='4,4,4,4'", 0x00FF2020, 200);
  }
};

// Answers only the exact tag "Key" and gives null for any other.
struct CKeyFactory : IDialogBuilderCallback {
  CControlUI* CreateControl(LPCTSTR tag) override { return wcscmp(tag, L"Key") == 0 ? new CTintedKeyUI : nullptr; }
};

// 10 rows of 17 keys, most at the picture's own size and every fourth one wider, on a panel
// whose frame is a stretched nine-slice picture.
std::wstring KeySkin() {
  std::wstring xml =
      L"<Window size='640,320'><Font id='0' name='DejaVu Sans' size='10' default='true'/>"
      L"<VerticalLayout bkcolor='#FF15171C' bkimage=\"file='key.png' corner='4,4,4,4'\" childpadding='2' inset='4,4,4,4'>";
  for (int row = 0; row < 10; ++row) {
    xml += L"<HorizontalLayout height='20' childpadding='2'>";
    for (int col = 0; col < 17; ++col) {
      // Columns 3, 7, 11 and 15 are the wide ones. A row then takes 13 * 20 + 4 * 32 plus 16 gaps
      // of 2, 420 pixels, which fits the 640-pixel window.
      xml += L"<Key width='" + std::to_wstring(col % 4 == 3 ? 32 : 20) +
             L"' text='K' bkcolor='#FF2A2E37' textcolor='#FFE6E8EC' bordersize='1' bordercolor='#FF3A3F4B'/>";
    }
    xml += L"</HorizontalLayout>";
  }
  xml += L"</VerticalLayout></Window>";
  return xml;
}

void BM_RepaintKeyPicture(benchmark::State& state) {
  // The process id keeps two runs at the same time out of each other's directory, which is removed
  // at the end.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("uikit-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  WriteKeyPicture(dir / "key.png");
  // The resource path is shared by the whole process, so the old value is kept and put back after
  // the run.
  const CDuiString oldPath = CPaintManagerUI::GetResourcePath();
  CPaintManagerUI::SetResourcePath((dir.wstring() + L"/").c_str());
  {
    // This scope ends the host, then the factory it was loaded with, before the path is restored
    // and the picture's directory is deleted.
    CKeyFactory factory;
    CHeadlessHost host;
    host.Load(KeySkin().c_str(), &factory, 640, 320);
    for (auto _ : state) {
      host.Manager().Invalidate();
      benchmark::DoNotOptimize(host.Manager().Paint());
    }
  }
  CPaintManagerUI::SetResourcePath(oldPath);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RepaintKeyPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
