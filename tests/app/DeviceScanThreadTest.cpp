// The scan's worker thread against a real message loop: what reaches the owner window, in what
// order, and how the thread ends.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <chrono>
#include <memory>
#include <vector>

#include "app/DeviceScan.h"
#include "app/PrivateMessages.h"
#include "hid/HidBackendSim.h"
#include "platform/Sync.h"
#include "platform/Window.h"
#include "sim/SimBus.h"
#include "sim/SimCatalog.h"

namespace {

constexpr UINT kActivate = 0xC123;  // stands for the registered activation message
constexpr UINT_PTR kTickTimer = 7;

// Counts the listings and can fail them.
class CCountingSource : public IHidInterfaceSource {
 public:
  explicit CCountingSource(hid::CHidBus& bus) : m_inner(bus) {}
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override {
    ++calls;
    if (failuresLeft > 0) {
      --failuresLeft;
      return false;
    }
    return m_inner.Enumerate(out);
  }
  std::atomic<int> calls{0};
  std::atomic<int> failuresLeft{0};

 private:
  CHidBusInterfaceSource m_inner;
};

struct Received {
  UINT msg;
  WPARAM wParam;
  bool rowAttached;  // the row's state while the window handled the message
};

class DeviceScanThreadTest : public ::testing::Test {
 protected:
  DeviceScanThreadTest() : m_source(m_bus), m_scan(m_rows, m_source) {
    m_bus.AddBackend(std::make_shared<hid::CHidBackendSim>(m_sim));
    m_rows.AssignTable();
    m_scan.SetActivateMessage(kActivate);
    m_scan.SetIntervalMs(5);
  }

  void SetUp() override {
    m_wnd = platform::CreatePlatformWindow(
        [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
          if (msg == UWM_DEVICE_ARRIVED || msg == UWM_DEVICE_REMOVED || msg == kActivate) {
            HidInterfaceRow row;
            const bool attached = m_rows.GetRow(wParam, row) && row.attached == 1;
            m_received.push_back({msg, wParam, attached});
            return 0;
          }
          return platform::DefWindowProc(hwnd, msg, wParam, lParam);
        },
        L"ScanTestWnd", L"scan test");
    ASSERT_NE(m_wnd, nullptr);
    SetTimer(m_wnd, kTickTimer, 5);  // wakes the loop so that conditions are looked at again
  }

  void TearDown() override {
    m_slot.Stop(1000);
    m_slot.Join();
    KillTimer(m_wnd, kTickTimer);
    platform::DestroyPlatformWindow(m_wnd);
  }

  // Runs the loop until the condition holds or five seconds have passed.
  bool PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    platform::RunModalLoop([&] { return condition() || std::chrono::steady_clock::now() > deadline; });
    return condition();
  }

  std::vector<Received> Of(UINT msg) const {
    std::vector<Received> out;
    for (const Received& r : m_received) {
      if (r.msg == msg) {
        out.push_back(r);
      }
    }
    return out;
  }

  sim::CSimBus m_sim;
  hid::CHidBus m_bus;
  CCountingSource m_source;
  CHidRowList m_rows;
  CDeviceScan m_scan;
  platform::WorkerSlot m_slot;
  HWND m_wnd = nullptr;
  std::vector<Received> m_received;
};

TEST_F(DeviceScanThreadTest, FirstPassPostsActivationOnceAndPlugAndUnplugReportEachRow) {
  ASSERT_TRUE(m_slot.Start("lomar-scan", &DeviceScanThreadProc, m_wnd, &m_scan));
  ASSERT_TRUE(PumpUntil([&] { return !Of(kActivate).empty(); }));
  EXPECT_TRUE(Of(UWM_DEVICE_ARRIVED).empty());

  const auto devices = sim::PlugNamedDevices(m_sim, "keyboard");
  ASSERT_TRUE(PumpUntil([&] { return Of(UWM_DEVICE_ARRIVED).size() >= 2; }));
  const int seen = m_source.calls;
  ASSERT_TRUE(PumpUntil([&] { return m_source.calls >= seen + 3; }));
  const auto arrived = Of(UWM_DEVICE_ARRIVED);
  ASSERT_EQ(arrived.size(), 2u);
  // In the order the interfaces are listed: interface 0 (row 1) before interface 1 (row 0).
  EXPECT_EQ(arrived[0].wParam, 1u);
  EXPECT_EQ(arrived[1].wParam, 0u);
  EXPECT_TRUE(arrived[0].rowAttached);  // bound before the window hears of it
  EXPECT_TRUE(arrived[1].rowAttached);

  m_sim.Unplug(devices[0]);
  ASSERT_TRUE(PumpUntil([&] { return Of(UWM_DEVICE_REMOVED).size() >= 2; }));
  const auto removed = Of(UWM_DEVICE_REMOVED);
  EXPECT_EQ(removed[0].wParam, 0u);
  EXPECT_EQ(removed[1].wParam, 1u);
  EXPECT_FALSE(removed[0].rowAttached);  // freed before the window hears of it
  EXPECT_EQ(Of(kActivate).size(), 1u);

  EXPECT_TRUE(m_slot.Stop(1000));
  EXPECT_FALSE(m_slot.Running());
}

TEST_F(DeviceScanThreadTest, FailedListingsDoNotEndDiscovery) {
  m_source.failuresLeft = 3;
  ASSERT_TRUE(m_slot.Start("lomar-scan", &DeviceScanThreadProc, m_wnd, &m_scan));
  // The window still appears after a first pass whose listing failed.
  ASSERT_TRUE(PumpUntil([&] { return !Of(kActivate).empty(); }));
  sim::PlugNamedDevices(m_sim, "headset");
  ASSERT_TRUE(PumpUntil([&] { return !Of(UWM_DEVICE_ARRIVED).empty(); }));
  EXPECT_EQ(Of(UWM_DEVICE_ARRIVED)[0].wParam, 10u);
  EXPECT_GE(m_source.calls, 4);
  EXPECT_TRUE(m_slot.Running());
}

TEST_F(DeviceScanThreadTest, StopReleasesAWorkerBlockedSendingToTheWindow) {
  ASSERT_TRUE(m_slot.Start("lomar-scan", &DeviceScanThreadProc, m_wnd, &m_scan));
  ASSERT_TRUE(PumpUntil([&] { return !Of(kActivate).empty(); }));
  sim::PlugNamedDevices(m_sim, "keyboard");
  // Without pumping, the worker's next pass blocks in its send of the arrival. The pass that
  // finds the keyboard may have begun already, so wait for one more listing or half a second.
  const int seen = m_source.calls;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (m_source.calls < seen + 1 && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
  EXPECT_TRUE(m_slot.Stop(1000));
  EXPECT_FALSE(m_slot.Running());
}

}  // namespace
