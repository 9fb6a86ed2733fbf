// CPU cost of the command transport against the simulated keyboard, beside the floor: a bare
// loop that writes and reads the same packets on the same simulator without the HID layer.
#include <benchmark/benchmark.h>

#include <vector>

#include "device/CommandPacket.h"
#include "hid/HidBackendSim.h"
#include "device/HidTransport.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"

namespace {

constexpr int kScreenBytes = 30720;

// Builds the chain from the simulated keyboard up to an opened transport, afresh for each
// benchmark run. The keyboard is plugged in before the bus is enumerated, since the path and the
// node number both come out of that list.
struct Rig {
  Rig() {
    keyboard = std::make_shared<sim::CSimKeyboard>();
    simBus.Plug(keyboard);
    hidBus.AddBackend(std::make_shared<hid::CHidBackendSim>(simBus));
    std::vector<hid::HidInterfaceInfo> list;
    hidBus.Enumerate(list);
    for (const auto& i : list) {
      if (i.usagePage == 0xFF1C && i.usage == 0x92) {
        path = i.path;
        // The number behind the last "#sim" names the node: a path ending in "#sim3" gives 3, the
        // 4 being the marker's length. The floor benchmarks open the simulator directly by this
        // number.
        nodeId = std::stoi(i.path.substr(i.path.rfind(L"#sim") + 4));
      }
    }
    transport = std::make_unique<CHidTransport>(&hidBus);
    transport->Open(path.c_str(), CommandLink::Cable);
    transport->SetSleepFunction([](DWORD) {});  // the device's 500 ms pause is left out
  }
  // The simulator keeps every packet; keep its log from growing without end.
  void Trim() {
    if (keyboard->PacketCount() > 100000) keyboard->ClearLog();
  }

  // Members are destroyed in reverse order, so the transport goes before the HID bus it points to,
  // and that bus before the simulator its backend was built on.
  sim::CSimBus simBus;
  hid::CHidBus hidBus;
  std::shared_ptr<sim::CSimKeyboard> keyboard;
  std::wstring path;
  int nodeId = 0;
  std::unique_ptr<CHidTransport> transport;
};

// Cuts the frame into 56-byte pieces, each packet carrying its byte offset: 548 full ones cover
// 30688 bytes and the last takes the remaining 32, 549 in all. The frame must hold at least
// kScreenBytes.
std::vector<CommandPacket> ScreenPackets(const std::vector<std::uint8_t>& frame) {
  std::vector<CommandPacket> packets;
  for (int pos = 0; pos < kScreenBytes; pos += 56) {
    const int len = std::min(56, kScreenBytes - pos);
    packets.push_back(CommandPacket::Build(CommandId::WriteScreenData, static_cast<std::uint8_t>(len), static_cast<std::uint32_t>(pos),
                                           frame.data() + pos, static_cast<std::size_t>(len), OffsetWidth::Bits24));
  }
  return packets;
}

void BM_CommandExchange(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.transport->BeginTransfer());
    rig.Trim();
  }
}
BENCHMARK(BM_CommandExchange);

void BM_CommandExchangeFloor(benchmark::State& state) {
  Rig rig;
  auto port = rig.simBus.Open(rig.nodeId);
  // Built once outside the loop, so the floor contains no packet-building cost.
  const CommandPacket request = CommandPacket::Build(0x01, 0, 0, nullptr, 0);
  std::vector<std::uint8_t> reply;
  for (auto _ : state) {
    port->Write(request.bytes.data(), CommandPacket::kSize);
    benchmark::DoNotOptimize(port->Read(reply));
    rig.Trim();
  }
}
BENCHMARK(BM_CommandExchangeFloor);

void BM_ScreenTransfer(benchmark::State& state) {
  Rig rig;
  const std::vector<std::uint8_t> frame(kScreenBytes, 0x5A);
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.transport->WriteScreenData(frame.data(), kScreenBytes));
    rig.Trim();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kScreenBytes);
}
BENCHMARK(BM_ScreenTransfer);

void BM_ScreenTransferFloor(benchmark::State& state) {
  Rig rig;
  auto port = rig.simBus.Open(rig.nodeId);
  const std::vector<std::uint8_t> frame(kScreenBytes, 0x5A);
  const auto packets = ScreenPackets(frame);
  std::vector<std::uint8_t> reply;
  for (auto _ : state) {
    // One read follows each write, which makes 549 exchanges per frame.
    for (const auto& p : packets) {
      port->Write(p.bytes.data(), CommandPacket::kSize);
      benchmark::DoNotOptimize(port->Read(reply));
    }
    rig.Trim();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kScreenBytes);
}
BENCHMARK(BM_ScreenTransferFloor);

}  // namespace

BENCHMARK_MAIN();
