// The device scan runs a pass every 100 ms for as long as the program runs; one pass must cost a
// tiny fraction of that. These measure the matching of one pass over an interface list as a
// desktop machine shows it (a dozen interfaces of other devices), without and with four
// supported devices attached.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/DeviceScan.h"

namespace {

class CListSource : public IHidInterfaceSource {
 public:
  bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
    out = present;
    return true;
  }
  std::vector<HidInterfaceInfo> present;
};

int g_node = 0;

void Add(std::vector<HidInterfaceInfo>& list, const wchar_t* ids, std::uint16_t vid,
         std::uint16_t pid, std::uint16_t page, std::uint16_t usage) {
  list.push_back({std::wstring(L"\\\\?\\hid#") + ids + L"#hidraw" + std::to_wstring(g_node++), vid,
                  pid, page, usage});
}

std::vector<HidInterfaceInfo> OtherDevices() {
  std::vector<HidInterfaceInfo> list;
  Add(list, L"vid_046d&pid_c52b&mi_00", 0x046D, 0xC52B, 1, 6);
  Add(list, L"vid_046d&pid_c52b&mi_01&col01", 0x046D, 0xC52B, 1, 2);
  Add(list, L"vid_046d&pid_c52b&mi_01&col02", 0x046D, 0xC52B, 0x0C, 1);
  Add(list, L"vid_046d&pid_c52b&mi_01&col03", 0x046D, 0xC52B, 1, 0x80);
  Add(list, L"vid_046d&pid_c52b&mi_02&col01", 0x046D, 0xC52B, 0xFF00, 1);
  Add(list, L"vid_046d&pid_c52b&mi_02&col02", 0x046D, 0xC52B, 0xFF00, 2);
  Add(list, L"vid_0b05&pid_1866&mi_00", 0x0B05, 0x1866, 1, 6);
  Add(list, L"vid_0b05&pid_1866&mi_01&col01", 0x0B05, 0x1866, 0x0C, 1);
  Add(list, L"vid_0b05&pid_1866&mi_01&col02", 0x0B05, 0x1866, 1, 0x80);
  Add(list, L"vid_8087&pid_0029", 0x8087, 0x0029, 0xFF00, 1);
  Add(list, L"vid_1050&pid_0407&mi_00", 0x1050, 0x0407, 1, 6);
  Add(list, L"vid_1050&pid_0407&mi_01", 0x1050, 0x0407, 0xF1D0, 1);
  return list;
}

std::vector<HidInterfaceInfo> FourDevices() {
  std::vector<HidInterfaceInfo> list;
  Add(list, L"vid_320f&pid_5055&mi_00", 0x320F, 0x5055, 1, 6);
  for (int col = 1; col <= 5; ++col) {
    const std::uint16_t page = col == 4 ? 0xFF1C : col == 3 ? 0x0C : 1;
    const std::uint16_t usage = col == 4 ? 0x92 : 1;
    Add(list, (L"vid_320f&pid_5055&mi_01&col0" + std::to_wstring(col)).c_str(), 0x320F, 0x5055,
        page, usage);
  }
  Add(list, L"vid_320f&pid_221d&mi_00", 0x320F, 0x221D, 1, 2);
  Add(list, L"vid_320f&pid_221d&mi_01&col03", 0x320F, 0x221D, 0x0C, 1);
  Add(list, L"vid_320f&pid_221d&mi_01&col04", 0x320F, 0x221D, 0xFF1C, 0x92);
  Add(list, L"vid_320f&pid_1004&mi_01&col03", 0x320F, 0x1004, 0x0C, 1);
  Add(list, L"vid_320f&pid_1004&mi_01&col04", 0x320F, 0x1004, 0xFF1C, 0x92);
  Add(list, L"vid_0c76&pid_1630&mi_03", 0x0C76, 0x1630, 0x0C, 1);
  return list;
}

void BM_ScanPassNoDevice(benchmark::State& state) {
  CHidRowList rows;
  rows.AssignTable();
  CListSource source;
  source.present = OtherDevices();
  CDeviceScan scan(rows, source);
  for (auto _ : state) {
    benchmark::DoNotOptimize(scan.RunPass());
  }
}
BENCHMARK(BM_ScanPassNoDevice);

void BM_ScanPassFourDevices(benchmark::State& state) {
  CHidRowList rows;
  rows.AssignTable();
  CListSource source;
  source.present = OtherDevices();
  const std::vector<HidInterfaceInfo> ours = FourDevices();
  source.present.insert(source.present.end(), ours.begin(), ours.end());
  CDeviceScan scan(rows, source);
  scan.RunPass();  // the devices are attached from the first pass on
  for (auto _ : state) {
    benchmark::DoNotOptimize(scan.RunPass());
  }
}
BENCHMARK(BM_ScanPassFourDevices);

}  // namespace

BENCHMARK_MAIN();
