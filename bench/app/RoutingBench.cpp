// The cost of routing one notification through the main window's tables: a name near the end
// of the click table, an indexed name, and a name that matches nothing.
#include <benchmark/benchmark.h>

#include "app/MainWndRouting.h"
#include "uikit/UIControl.h"

using namespace DuiLib;

namespace {

void RouteOne(benchmark::State& state, const wchar_t* type, const wchar_t* name) {
  CMainWndOperations ops;
  CMainWndRouting routing(ops);
  CControlUI sender;
  sender.SetName(name);
  TNotifyUI msg;
  msg.sType = type;
  msg.pSender = &sender;
  for (auto _ : state) benchmark::DoNotOptimize(routing.Route(msg));
}

void BM_RouteLastClickRow(benchmark::State& state) { RouteOne(state, L"click", L"Bkground_Color_Opation"); }
void BM_RouteIndexedSlider(benchmark::State& state) { RouteOne(state, L"valuechanged", L"DPI_slider_3"); }
void BM_RouteUnknownClick(benchmark::State& state) { RouteOne(state, L"click", L"no_such_control"); }

}  // namespace

BENCHMARK(BM_RouteLastClickRow);
BENCHMARK(BM_RouteIndexedSlider);
BENCHMARK(BM_RouteUnknownClick);
BENCHMARK_MAIN();
