// Time from the program's start to its first painted, visible main window: fonts, skin index,
// control classes, the main skin with the device pages, the first scan pass and the paint. The
// program runs in this process on the headless screen with an empty simulated bus and private
// folders, as the whole-program tests run it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/ProgramEntry.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "platform/RecordingTray.h"
#include "platform/Window.h"
#include "sim/SimBus.h"
#include "uikit/UITrayIcon.h"

namespace {

void UsePrivateFolders() {
  const std::filesystem::path root =
      std::filesystem::path(LOMAR_BINARY_DIR) / "bench-scratch" / std::to_string(getpid());
  std::filesystem::remove_all(root);
  for (const char* sub : {"run", "data", "config"}) std::filesystem::create_directories(root / sub);
  std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("LOMAR_PROGRAM_DIR", (std::filesystem::path(LOMAR_BINARY_DIR) / "src/app/resources").c_str(), 1);
  unsetenv("LOMAR_SIMULATED_DEVICES");
  DuiLib::CTrayIcon::SetTrayFactory([] { return std::make_unique<platform::CRecordingTray>(true); });
}

void BM_StartToFirstPaintedWindow(benchmark::State& state) {
  UsePrivateFolders();
  sim::CSimBus sim;
  hid::CHidBus bus;
  bus.AddBackend(std::make_shared<hid::CHidBackendSim>(sim));
  ProgramOptions options;
  options.window.bus = &bus;
  for (auto _ : state) {
    CProgram program;
    if (program.Start(options) != kExitOk || program.MainWnd() == nullptr) {
      state.SkipWithError("the program did not start");
      return;
    }
    CMainWnd* wnd = program.MainWnd();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    platform::RunModalLoop([&] {
      return (wnd->FirstPassSeen() && wnd->IsWindowVisible()) || std::chrono::steady_clock::now() > deadline;
    });
    state.PauseTiming();
    ::PostMessage(wnd->GetHWND(), WM_CLOSE, 0, 0);
    program.Run();
    program.Shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstPaintedWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
