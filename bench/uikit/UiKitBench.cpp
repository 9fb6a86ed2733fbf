// The kit's costs: building a skin of about 300 controls, and repainting a main-window-sized
// window (800 x 572) in full and after one control changed.
#include <benchmark/benchmark.h>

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
      const std::wstring name = L"c_" + std::to_wstring(row * 24 + col);
      switch (col % 3) {
        case 0:
          xml += L"<Button name='" + name + L"' text='B' bkcolor='#FF2A2E37' hotbkcolor='#FF343945' textcolor='#FFE6E8EC'/>";
          break;
        case 1:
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
    host.Manager().Invalidate();
    benchmark::DoNotOptimize(host.Manager().Paint());
  }
}
BENCHMARK(BM_RepaintFullWindow)->Unit(benchmark::kMicrosecond);

void BM_RepaintAfterOneControlChanged(benchmark::State& state) {
  CHeadlessHost host;
  host.Load(BigSkin().c_str());
  CControlUI* button = host.Manager().FindControl(L"c_150");
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    button->SetBkColor(flip ? 0xFF00B4D8 : 0xFF2A2E37);
    benchmark::DoNotOptimize(host.Manager().Paint());
  }
}
BENCHMARK(BM_RepaintAfterOneControlChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
