// What one pass of the keyboard's light thread costs when the mode's step runs: every light mode
// from 1 to 30 rendering the keyboard's 170 LEDs, with the state a running effect has (ripples
// under way, audio frames arriving).
#include <benchmark/benchmark.h>

#include <array>

#include "keyboard/MorvantaKeyboardDevice.h"

namespace {

class CBenchKeyboard : public CMorvantaKeyboardDevice {
 public:
  CBenchKeyboard(std::uint8_t mode, std::uint8_t audioMode) {
    ResizeLedColours(170);
    LightInfoRecord r;
    r.bytes = {mode, 4, 2, 1, 1, 200, 100, 50, 0, 0, 0, 2, 0, 0};
    StoreLightInfo(r);
    AudioLightRecord a;
    a.bytes = {audioMode, 1, 2, 3, 200, 150, 100, 1, 0};
    SetAudioLightSettings(a.A(), a.B(), a.C());
    StartLightMode(mode, 0);
    for (int key = 0; key < 126; key += 9) m_keySlotMap[key] = key;
  }
};

// Mode 29's sub-mode rides in the second argument.
void BM_LightPass(benchmark::State& state) {
  const auto mode = static_cast<std::uint8_t>(state.range(0));
  const auto audioMode = static_cast<std::uint8_t>(state.range(1));
  CBenchKeyboard page(mode, audioMode);
  std::array<std::int32_t, 25> levels{};
  int pass = 0;
  for (auto _ : state) {
    // Keep the reactive and audio modes busy: a key press or an audio frame every few passes.
    if (++pass % 8 == 0) {
      state.PauseTiming();
      page.OnKeyEvent(pass % 126 / 9 * 9, 1);
      page.StartRipple(52, 1);
      for (std::size_t b = 0; b < levels.size(); ++b) levels[b] = static_cast<std::int32_t>((pass * 37 + b * 211) % 2400);
      page.OnAudioLevels(levels.data(), 25);
      state.ResumeTiming();
    }
    page.RunModeStep(mode);
    benchmark::ClobberMemory();
  }
}

void LightModes(benchmark::internal::Benchmark* b) {
  for (int mode = 1; mode <= 30; ++mode) {
    if (mode == 28) continue;  // plays the light sequence, not a step of its own
    if (mode == 29) {
      for (int audioMode = 0; audioMode <= 6; ++audioMode) b->Args({mode, audioMode});
      continue;
    }
    b->Args({mode, 0});
  }
}
BENCHMARK(BM_LightPass)->Apply(LightModes)->ArgNames({"mode", "audio"});

// The whole pass as the light thread makes it: the tick read, the timing decision and the step
// under the effect lock (mode 2 at speed index 3 steps on every pass).
void BM_LightThreadPass(benchmark::State& state) {
  CBenchKeyboard page(2, 0);
  page.BeginLightTicks();
  for (auto _ : state) {
    benchmark::DoNotOptimize(page.LightPass(2, 3));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LightThreadPass);

}  // namespace

BENCHMARK_MAIN();
