// The device scan over the HID layer with simulated devices plugged and unplugged, as the
// program sees them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DeviceScan.h"
#include "hid/HidBackendSim.h"
#include "sim/SimBus.h"
#include "sim/SimCatalog.h"

namespace {

// Passes everything to the simulator backend and counts the opens.
class CCountingBackend : public hid::CHidBackend {
 public:
  explicit CCountingBackend(sim::CSimBus& bus) : m_inner(bus) {}
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override { return m_inner.Enumerate(out); }
  bool OwnsPath(const std::wstring& path) const override { return m_inner.OwnsPath(path); }
  int Open(const std::wstring& path, unsigned access, std::unique_ptr<hid::CHidHandle>& out) override {
    ++opens;
    return m_inner.Open(path, access, out);
  }
  int opens = 0;

 private:
  hid::CHidBackendSim m_inner;
};

class DeviceScanSimTest : public ::testing::Test {
 protected:
  DeviceScanSimTest() : m_backend(std::make_shared<CCountingBackend>(m_sim)), m_source(m_bus), m_scan(m_rows, m_source) {
    m_bus.AddBackend(m_backend);
    m_rows.AssignTable();
  }

  sim::CSimBus m_sim;
  std::shared_ptr<CCountingBackend> m_backend;
  hid::CHidBus m_bus;
  CHidBusInterfaceSource m_source;
  CHidRowList m_rows;
  CDeviceScan m_scan;
};

TEST_F(DeviceScanSimTest, EachSimulatedKindBindsItsRowsAndOpensNothing) {
  struct Case {
    const char* device;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"keyboard", {0, 1}},
      {"keyboard-receiver", {2, 3}},
      {"mouse-receiver", {6, 7}},
      {"mousepad", {8, 9}},
      {"headset", {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    m_rows.AssignTable();
    const auto devices = sim::PlugNamedDevices(m_sim, c.device);
    ASSERT_EQ(devices.size(), 1u);
    const ScanPassResult arrived = m_scan.RunPass();
    EXPECT_TRUE(arrived.enumerated);
    EXPECT_EQ(arrived.arrived, c.rows);
    EXPECT_TRUE(m_scan.RunPass().arrived.empty());

    m_sim.Unplug(devices[0]);
    const ScanPassResult removed = m_scan.RunPass();
    EXPECT_EQ(removed.removed, c.rows);
    EXPECT_TRUE(removed.arrived.empty());
  }
  // The collections no row names (the boot keyboard, system control, ...) were never opened,
  // and neither were the wanted ones: listing tells presence and usage.
  EXPECT_EQ(m_backend->opens, 0);
}

TEST_F(DeviceScanSimTest, TwoDevicesAtOnceArriveInRowOrder) {
  const auto devices = sim::PlugNamedDevices(m_sim, "headset,keyboard");
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(m_scan.RunPass().arrived, (std::vector<int>{0, 1, 10}));
  m_sim.Unplug(devices[1]);
  const ScanPassResult pass = m_scan.RunPass();
  EXPECT_EQ(pass.removed, (std::vector<int>{0, 1}));
  HidInterfaceRow headset;
  ASSERT_TRUE(m_rows.GetRow(10, headset));
  EXPECT_EQ(headset.attached, 1);
}

}  // namespace
