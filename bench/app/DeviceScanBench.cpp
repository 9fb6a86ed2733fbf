// The device scan runs a pass every 100 ms for as long as the program runs; one pass must cost a
// tiny fraction of that. These measure the matching of one pass over an interface list as a
// desktop machine shows it (a dozen interfaces of other devices), without and with four
// supported devices attached.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/DeviceScan.h"
#include "FakeHidraw.h"
#include "hid/HidBackendHidraw.h"
#include "hid/HidBackendSim.h"
#include "sim/SimDescriptors.h"
#include "sim/SimBus.h"
#include "sim/SimCatalog.h"

namespace {

class CListSource : public IHidInterfaceSource {
 public:
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override {
    out = present;
    return true;
  }
  std::vector<hid::HidInterfaceInfo> present;
};

int g_node = 0;

void Add(std::vector<hid::HidInterfaceInfo>& list, const wchar_t* ids, std::uint16_t vid,
         std::uint16_t pid, std::uint16_t page, std::uint16_t usage) {
  hid::HidInterfaceInfo info;
  info.path = std::wstring(L"\\\\?\\hid#") + ids + L"#hidraw" + std::to_wstring(g_node++);
  info.vendorId = vid;
  info.productId = pid;
  info.usagePage = page;
  info.usage = usage;
  list.push_back(info);
}

std::vector<hid::HidInterfaceInfo> OtherDevices() {
  std::vector<hid::HidInterfaceInfo> list;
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

std::vector<hid::HidInterfaceInfo> FourDevices() {
  std::vector<hid::HidInterfaceInfo> list;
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
  const std::vector<hid::HidInterfaceInfo> ours = FourDevices();
  source.present.insert(source.present.end(), ours.begin(), ours.end());
  CDeviceScan scan(rows, source);
  scan.RunPass();  // the devices are attached from the first pass on
  for (auto _ : state) {
    benchmark::DoNotOptimize(scan.RunPass());
  }
}
BENCHMARK(BM_ScanPassFourDevices);

// The whole pass as the program runs it with simulated devices: the HID layer lists the
// simulator's interfaces (their report descriptors parsed every pass), then the pass matches.
void BM_ScanPassSimulatedBus(benchmark::State& state) {
  sim::CSimBus simBus;
  hid::CHidBus bus;
  bus.AddBackend(std::make_shared<hid::CHidBackendSim>(simBus));
  if (state.range(0) > 0) {
    sim::PlugNamedDevices(simBus, "keyboard,mouse-receiver,mousepad,headset");
  }
  CHidBusInterfaceSource source(bus);
  CHidRowList rows;
  rows.AssignTable();
  CDeviceScan scan(rows, source);
  scan.RunPass();
  for (auto _ : state) {
    benchmark::DoNotOptimize(scan.RunPass());
  }
}
BENCHMARK(BM_ScanPassSimulatedBus)->Arg(0)->Arg(4);

// The whole pass over hidraw as on a real machine: sysfs read for every node (uevent, report
// descriptor, the USB interface folders), on a tree in a temporary folder. Four other devices
// (seven nodes) are always there; the argument adds our four devices (seven more nodes).
void BM_ScanPassHidraw(benchmark::State& state) {
  hidtest::CFakeHidrawTree tree;
  int node = 0;
  tree.AddNode(node++, 0x046D, 0xC52B, 0, 3, sim::BootKeyboardDescriptor());
  tree.AddNode(node++, 0x046D, 0xC52B, 1, 3, sim::BootMouseDescriptor());
  tree.AddNode(node++, 0x046D, 0xC52B, 2, 3, sim::VendorInterfaceDescriptor());
  tree.AddNode(node++, 0x0B05, 0x1866, 0, 2, sim::BootKeyboardDescriptor());
  tree.AddNode(node++, 0x0B05, 0x1866, 1, 2, sim::VendorInterfaceDescriptor());
  tree.AddNode(node++, 0x1050, 0x0407, 0, 1, sim::BootKeyboardDescriptor());
  tree.AddNode(node++, 0x8087, 0x0029, 0, 1, sim::HeadsetDescriptor());
  if (state.range(0) > 0) {
    for (std::uint16_t pid : {std::uint16_t{0x5055}, std::uint16_t{0x221D}, std::uint16_t{0x1004}}) {
      tree.AddNode(node++, 0x320F, pid, 0, 2, sim::BootKeyboardDescriptor());
      tree.AddNode(node++, 0x320F, pid, 1, 2, sim::VendorInterfaceDescriptor());
    }
    tree.AddNode(node++, 0x0C76, 0x1630, 3, 4, sim::HeadsetDescriptor());
  }
  hid::CHidBus bus;
  bus.AddBackend(std::make_shared<hid::CHidBackendHidraw>(tree.SysRoot(), tree.DevRoot(), tree.Opener()));
  CHidBusInterfaceSource source(bus);
  CHidRowList rows;
  rows.AssignTable();
  CDeviceScan scan(rows, source);
  const ScanPassResult first = scan.RunPass();
  if (first.arrived.size() != (state.range(0) > 0 ? 7u : 0u)) {
    state.SkipWithError("the devices did not bind their rows");
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(scan.RunPass());
  }
}
BENCHMARK(BM_ScanPassHidraw)->Arg(0)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
