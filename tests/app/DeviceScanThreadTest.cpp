// The scan's worker thread against a real message loop: what reaches the owner window, in what
// order, and how the thread ends.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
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

// Counts the listings and can fail them. Its waits are the plain timed ones unless waitOnBus
// is set; then they are the bus source's, which follow the bus's change notices.
class CCountingSource : public IHidInterfaceSource {
 public:
  explicit CCountingSource(hid::CHidBus& bus) : m_inner(bus) {}
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_times.push_back(std::chrono::steady_clock::now());
    }
    ++calls;
    if (failuresLeft > 0) {
      --failuresLeft;
      return false;
    }
    return m_inner.Enumerate(out);
  }
  bool WaitForNextListing(platform::CEvent& stop, DWORD intervalMs) override {
    return waitOnBus ? m_inner.WaitForNextListing(stop, intervalMs)
                     : IHidInterfaceSource::WaitForNextListing(stop, intervalMs);
  }
  CHidBusInterfaceSource& Inner() { return m_inner; }
  // When the n-th listing (from 0) began.
  std::chrono::steady_clock::time_point TimeOf(int n) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_times.at(static_cast<std::size_t>(n));
  }

  std::atomic<int> calls{0};
  std::atomic<int> failuresLeft{0};
  bool waitOnBus = false;  // set before the thread starts

 private:
  CHidBusInterfaceSource m_inner;
  std::mutex m_mutex;
  std::vector<std::chrono::steady_clock::time_point> m_times;
};

// The simulated devices as the HID layer shows them, with two ways to play a real system's
// timing: a listing can lag behind the notice that announced it (the kernel takes a hidraw node
// out of /dev before its sysfs entry), and something can change on the bus while a listing runs.
class CHookedSimBackend : public hid::CHidBackend {
 public:
  explicit CHookedSimBackend(sim::CSimBus& bus) : m_inner(bus) {}
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override {
    if (m_staleLeft > 0) {
      --m_staleLeft;
      out.insert(out.end(), m_last.begin(), m_last.end());
      return true;
    }
    std::vector<hid::HidInterfaceInfo> fresh;
    const bool listed = m_inner.Enumerate(fresh);
    out.insert(out.end(), fresh.begin(), fresh.end());
    m_last = std::move(fresh);
    if (onListed && onListed(m_last)) onListed = nullptr;
    return listed;
  }
  bool OwnsPath(const std::wstring& path) const override { return m_inner.OwnsPath(path); }
  int Open(const std::wstring& path, unsigned access, std::unique_ptr<hid::CHidHandle>& out) override {
    return m_inner.Open(path, access, out);
  }
  int ChangeFd() const override { return silent ? -1 : m_inner.ChangeFd(); }
  bool DrainChanges() override {
    const bool changed = m_inner.DrainChanges();
    if (changed) m_staleLeft = staleListingsAfterNotice;
    return changed;
  }

  // Set before the scan starts; used on the scan thread only.
  bool silent = false;               // cannot tell of changes
  int staleListingsAfterNotice = 0;  // listings after a notice that still show the old state
  // Called after a fresh listing with what it found; true when it has done its part.
  std::function<bool(const std::vector<hid::HidInterfaceInfo>&)> onListed;

 private:
  hid::CHidBackendSim m_inner;
  std::vector<hid::HidInterfaceInfo> m_last;
  int m_staleLeft = 0;
};

struct Received {
  UINT msg;
  WPARAM wParam;
  bool rowAttached;  // the row's state while the window handled the message
};

class DeviceScanThreadTest : public ::testing::Test {
 protected:
  DeviceScanThreadTest()
      : m_backend(std::make_shared<CHookedSimBackend>(m_sim)), m_source(m_bus), m_scan(m_rows, m_source) {
    m_bus.AddBackend(m_backend);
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

  // Runs the loop until the condition holds or the time (five seconds unless given) has passed.
  bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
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

  // Starts the scan on the bus's change notices, the fast pace after a notice set to settleMs.
  void StartOnNotices(DWORD settleMs) {
    m_source.waitOnBus = true;
    m_source.Inner().SetSettleMs(settleMs);
    ASSERT_TRUE(m_slot.Start("lomar-scan", &DeviceScanThreadProc, m_wnd, &m_scan));
    ASSERT_TRUE(PumpUntil([&] { return !Of(kActivate).empty(); }));
  }

  // Milliseconds from since until the condition holds (pumping), or -1 after five seconds.
  long long MsUntil(std::chrono::steady_clock::time_point since, const std::function<bool()>& condition) {
    if (!PumpUntil(condition)) return -1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
  }

  sim::CSimBus m_sim;
  std::shared_ptr<CHookedSimBackend> m_backend;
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

// Well under the re-list period: only a reaction to the notice explains a change seen this soon.
constexpr long long kPromptMs = 1000;
static_assert(kPromptMs < CHidBusInterfaceSource::kRelistMs);

TEST_F(DeviceScanThreadTest, OnNoticesPlugAndUnplugAreSeenAtOnceWithOnePassEach) {
  StartOnNotices(0);
  ASSERT_EQ(m_source.calls, 1);

  const auto plugged = std::chrono::steady_clock::now();
  const auto devices = sim::PlugNamedDevices(m_sim, "keyboard");
  const long long arrivedMs = MsUntil(plugged, [&] { return Of(UWM_DEVICE_ARRIVED).size() >= 2; });
  EXPECT_GE(arrivedMs, 0);
  EXPECT_LT(arrivedMs, kPromptMs);
  EXPECT_EQ(m_source.calls, 2);

  const auto unplugged = std::chrono::steady_clock::now();
  m_sim.Unplug(devices[0]);
  const long long removedMs = MsUntil(unplugged, [&] { return Of(UWM_DEVICE_REMOVED).size() >= 2; });
  EXPECT_GE(removedMs, 0);
  EXPECT_LT(removedMs, kPromptMs);
  EXPECT_EQ(m_source.calls, 3);
  // What the window hears is what it heard from the timed scan.
  EXPECT_EQ(Of(UWM_DEVICE_ARRIVED)[0].wParam, 1u);
  EXPECT_EQ(Of(UWM_DEVICE_REMOVED)[0].wParam, 0u);
  EXPECT_FALSE(Of(UWM_DEVICE_REMOVED)[0].rowAttached);
  EXPECT_EQ(Of(kActivate).size(), 1u);
}

TEST_F(DeviceScanThreadTest, AnIdleScanListsOnlyAtTheRelist) {
  StartOnNotices(CHidBusInterfaceSource::kSettleMs);
  const auto firstPass = m_source.TimeOf(0);
  PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
  EXPECT_EQ(m_source.calls, 1);  // the timed scan would have listed about 300 times by now

  ASSERT_TRUE(PumpUntil([&] { return m_source.calls >= 2; }));
  const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(m_source.TimeOf(1) - firstPass).count();
  EXPECT_GE(gap, CHidBusInterfaceSource::kRelistMs - 10);
  EXPECT_TRUE(Of(UWM_DEVICE_ARRIVED).empty());
}

TEST_F(DeviceScanThreadTest, ABusWithABackendThatCannotTellKeepsThePlainInterval) {
  m_backend->silent = true;
  StartOnNotices(0);
  // At 5 ms a listing, ten come well within a second; on the re-list alone none would.
  EXPECT_TRUE(PumpUntil([&] { return m_source.calls >= 11; }, std::chrono::milliseconds(kPromptMs)));
  const auto plugged = std::chrono::steady_clock::now();
  sim::PlugNamedDevices(m_sim, "headset");
  const long long arrivedMs = MsUntil(plugged, [&] { return !Of(UWM_DEVICE_ARRIVED).empty(); });
  EXPECT_GE(arrivedMs, 0);
  EXPECT_LT(arrivedMs, kPromptMs);
}

TEST_F(DeviceScanThreadTest, AListingThatLagsBehindItsNoticeIsTakenAgainSoon) {
  m_backend->staleListingsAfterNotice = 2;
  StartOnNotices(CHidBusInterfaceSource::kSettleMs);
  const auto plugged = std::chrono::steady_clock::now();
  const auto devices = sim::PlugNamedDevices(m_sim, "keyboard");
  const long long arrivedMs = MsUntil(plugged, [&] { return Of(UWM_DEVICE_ARRIVED).size() >= 2; });
  EXPECT_GE(arrivedMs, 0);
  EXPECT_LT(arrivedMs, kPromptMs);

  const auto unplugged = std::chrono::steady_clock::now();
  m_sim.Unplug(devices[0]);
  const long long removedMs = MsUntil(unplugged, [&] { return Of(UWM_DEVICE_REMOVED).size() >= 2; });
  EXPECT_GE(removedMs, 0);
  EXPECT_LT(removedMs, kPromptMs);

  // Once settled, the scan is quiet again until the next change or the re-list.
  PumpUntil([] { return false; }, std::chrono::milliseconds(CHidBusInterfaceSource::kSettleMs + 100));
  const int settled = m_source.calls;
  PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(m_source.calls, settled);
}

TEST_F(DeviceScanThreadTest, AChangeWhileAListingRunsIsNotLost) {
  std::vector<std::shared_ptr<sim::CSimDevice>> late;
  // The headset is plugged while the listing that finds the keyboard is running.
  m_backend->onListed = [&](const std::vector<hid::HidInterfaceInfo>& listed) {
    if (listed.empty()) return false;
    late = sim::PlugNamedDevices(m_sim, "headset");
    return true;
  };
  StartOnNotices(0);
  const auto plugged = std::chrono::steady_clock::now();
  sim::PlugNamedDevices(m_sim, "keyboard");
  const long long arrivedMs = MsUntil(plugged, [&] { return Of(UWM_DEVICE_ARRIVED).size() >= 3; });
  EXPECT_GE(arrivedMs, 0);
  EXPECT_LT(arrivedMs, kPromptMs);
  EXPECT_EQ(Of(UWM_DEVICE_ARRIVED).back().wParam, 10u);  // the headset's row
  EXPECT_EQ(late.size(), 1u);
}

TEST_F(DeviceScanThreadTest, AFailedListingOnNoticesIsRetriedAtThePlainInterval) {
  sim::PlugNamedDevices(m_sim, "headset");
  m_bus.DrainChanges();  // no notice is pending: only the retry can find the headset
  m_source.failuresLeft = 1;
  const auto started = std::chrono::steady_clock::now();
  StartOnNotices(0);
  const long long arrivedMs = MsUntil(started, [&] { return !Of(UWM_DEVICE_ARRIVED).empty(); });
  EXPECT_GE(arrivedMs, 0);
  EXPECT_LT(arrivedMs, kPromptMs);
  EXPECT_EQ(m_source.calls, 2);
}

}  // namespace
