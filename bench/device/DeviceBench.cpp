// What the light threads and the profile commands cost: one frame of each base light step for
// the keyboard's 170 LEDs, and loading and saving a full keyboard profile.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "device/KeyboardProfiledata.h"
#include "device/LightSteps.h"
#include "platform/Text.h"

namespace {

// Fills the state the steps work on before any timing starts: 170 LED colours and one stored light
// record, the same for every benchmark that creates this type.
class BenchSteps : public CLightSteps {
 public:
  BenchSteps() {
    ResizeLedColours(170);
    LightInfoRecord r;
    r.bytes = {1, 4, 4, 1, 1, 200, 100, 50, 0, 0, 0, 0, 0, 0};
    StoreLightInfo(r);
  }
};

// The step is a template argument, so each registration below gets its own instance and its own
// fresh object. That object lives through the whole loop, so whatever a step keeps in it carries
// over from one frame to the next.
template <int (CLightSteps::*Step)()>
void BM_LightStep(benchmark::State& state) {
  BenchSteps steps;
  for (auto _ : state) {
    benchmark::DoNotOptimize((steps.*Step)());
    // Makes the compiler treat memory as read here, so it can't drop a step's writes because
    // nothing uses them.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LightStep<&CLightSteps::BreathingStep>)->Name("LightStep/Breathing/170");
BENCHMARK(BM_LightStep<&CLightSteps::BreathingFourColoursStep>)->Name("LightStep/BreathingFourColours/170");
BENCHMARK(BM_LightStep<&CLightSteps::StaticStep>)->Name("LightStep/Static/170");
BENCHMARK(BM_LightStep<&CLightSteps::ColourCycleStep>)->Name("LightStep/ColourCycle/170");
BENCHMARK(BM_LightStep<&CLightSteps::BlinkStep>)->Name("LightStep/Blink/170");
BENCHMARK(BM_LightStep<&CLightSteps::BlinkFourColoursStep>)->Name("LightStep/BlinkFourColours/170");
BENCHMARK(BM_LightStep<&CLightSteps::LightsOffStep>)->Name("LightStep/LightsOff/170");

void BM_FadeAllKeys(benchmark::State& state) {
  BenchSteps steps;
  for (auto _ : state) {
    // One iteration covers every key position, so the reported time is for the whole keyboard, not
    // for one key. The brightness goes back to 255 before each fade; otherwise later iterations
    // would start from what the earlier ones left.
    for (int k = 0; k < CLightSteps::kKeyPositions; ++k) {
      steps.SetKeyBrightness(k, 255);
      steps.FadeKeyStep(static_cast<std::uint8_t>(k), 0);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FadeAllKeys);

// Works on a copy of the shipped default profile in a temporary folder, so that saving never
// writes into the source tree. The random suffix keeps concurrent runs apart.
struct ProfileFiles {
  ProfileFiles() {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("lomar-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    defaults = std::string(LOMAR_SOURCE_DIR) + "/resources/DefaultData/keyboard.Json";
    profile = (folder / "2024_01_05_09_05_07_004.Json").string();
    std::filesystem::copy_file(defaults, profile);
  }
  ~ProfileFiles() {
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  static CDuiString Wide(const std::string& s) { return CDuiString(platform::Utf8ToWide(s)); }
  std::filesystem::path folder;
  std::string defaults;
  std::string profile;
};

void BM_LoadKeyboardProfile(benchmark::State& state) {
  ProfileFiles files;
  for (auto _ : state) {
    // A new object for each iteration, so no load finds data from the one before; its construction
    // and destruction are part of the measured time.
    CKeyboardProfiledata data;
    data.SetDefaultProfilePath(ProfileFiles::Wide(files.defaults));
    data.LoadProfile(ProfileFiles::Wide(files.profile));
    benchmark::DoNotOptimize(data.GetLightInfo());
    benchmark::DoNotOptimize(data.GetKeyList());
    benchmark::DoNotOptimize(data.GetCustomLightColors(data.GetCustomLightGroupIndex(), 170));
  }
}
BENCHMARK(BM_LoadKeyboardProfile)->Unit(benchmark::kMicrosecond);

void BM_SaveKeyboardProfile(benchmark::State& state) {
  ProfileFiles files;
  CKeyboardProfiledata data;
  data.SetProfilePath(ProfileFiles::Wide(files.profile));
  data.LoadProfile(data.GetProfilePath());
  std::uint32_t n = 0;
  for (auto _ : state) {
    // The counter changes the first value on each iteration, so consecutive saves don't store
    // identical light data.
    data.SetLightInfo(++n, 0, 0, 0);
    benchmark::DoNotOptimize(data.SaveProfile());
  }
}
BENCHMARK(BM_SaveKeyboardProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
