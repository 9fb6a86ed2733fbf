// The whole program with simulated devices: the selected device's lighting is copied to every
// device, all follow the one effect the light-sync worker renders, and leaving the multi-device
// mode ends it. The worker runs only while some device follows the synchronised lighting.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ProgramTestSupport.h"
#include "app/LightSync.h"
#include "device/DeviceRecords.h"
#include "device/LightTables.h"
#include "device/MorvantaUSBDevice.h"
#include "headset/HeadsetLightFrame.h"
#include "panels/DeviceKind.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "support/ThreadNames.h"

using namespace e2e;

namespace {

// Whether the lighting-sync worker runs now.
bool HasLightSyncThread() { return testsupport::ThreadsNamed("lomar-lightsync") > 0; }

class LightSyncProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }
  // Plugs the named devices and waits until the page of each of the kinds is open and
  // something is selected.
  void Connect(const char* names, std::vector<int> kinds) {
    m_devices = sim::PlugNamedDevices(m_f.sim, names);
    ASSERT_TRUE(m_f.PumpUntil([&] {
      for (int kind : kinds) {
        if (Page(kind) == nullptr || !Page(kind)->IsCommandOpen()) return false;
      }
      return m_f.Wnd().GetSelectedDevice() != nullptr;
    }));
    m_kinds = std::move(kinds);
  }
  CMorvantaUSBDevice* Page(int kind) {
    const auto& pages = m_f.Wnd().PagesOf(kind);
    return pages.empty() ? nullptr : pages[0];
  }
  // The selected device gets a steady colour at full brightness and speed, and is copied to all.
  void SyncSteady(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    CMorvantaUSBDevice* source = m_f.Wnd().GetSelectedDevice();
    ASSERT_NE(source, nullptr);
    LightInfoRecord rec = source->LightInfoSnapshot();
    rec.bytes[0] = static_cast<std::uint8_t>(SyncModeOfType(source->GetDeviceKind(), kSyncStatic));
    rec.bytes[1] = 4;  // brightness level
    rec.bytes[2] = 4;  // speed level
    rec.bytes[5] = red;
    rec.bytes[6] = green;
    rec.bytes[7] = blue;
    source->SetLightSettings(rec.Word(0), rec.Word(1), rec.Word(2), rec.Word3());
    m_f.Wnd().Forwarders().CopyLightModeToAll();
  }
  bool WorkerRunning() { return m_f.Wnd().IsWorkerRunning(CMainWnd::kLightSyncSlot); }
  bool Synced(int kind) { return Page(kind)->CommandTransport().IsLightSynced(); }
  // Runs the loop for ms.
  void PumpFor(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    m_f.PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
  }

  CProgramFixture m_f;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
  std::vector<int> m_kinds;
};

TEST_F(LightSyncProgramTest, KeyboardAndMouseFollowOneSteadyColourUntilMultiDeviceModeEnds) {
  Connect("keyboard,mouse", {kDeviceKindKeyboard, kDeviceKindMouse});
  SyncSteady(12, 34, 56);
  const std::uint32_t steady = MakeLedWord(12, 34, 56, BrightnessOfLevel(4));
  for (int kind : {kDeviceKindKeyboard, kDeviceKindMouse}) {
    CMorvantaUSBDevice* page = Page(kind);
    EXPECT_TRUE(page->CommandTransport().IsLightSynced()) << kind;
    const LightInfoRecord now = page->LightInfoSnapshot();
    EXPECT_EQ(now.Mode(), SyncModeOfType(kind, kSyncStatic)) << kind;
    EXPECT_EQ(now.Red(), 12) << kind;
    EXPECT_EQ(now.Blue(), 56) << kind;
  }
  ASSERT_TRUE(m_f.PumpUntil([&] {
    return Page(kDeviceKindKeyboard)->GetLedColour(0) == steady && Page(kDeviceKindMouse)->GetLedColour(0) == steady;
  }));

  m_f.Wnd().SetMultiDeviceMode(false);
  EXPECT_FALSE(Page(kDeviceKindKeyboard)->CommandTransport().IsLightSynced());
  EXPECT_FALSE(Page(kDeviceKindMouse)->CommandTransport().IsLightSynced());
  EXPECT_FALSE(m_f.Wnd().LightSync().HasSyncedDevice());
}

// The value the headset's last whole frame of streamed reports carries for one colour channel
// (0 red, 1 green, 2 blue) of one LED; -1 when no whole frame has come.
int StreamedChannel(const std::vector<sim::SimLoggedPacket>& reports, int channel, int led) {
  constexpr int kFirstPartLeds = 7;
  for (size_t start = reports.size(); start >= CHeadsetLightFrame::kReportCount; --start) {
    const size_t first = start - CHeadsetLightFrame::kReportCount;
    const std::vector<std::uint8_t>& head = reports[first].bytes;
    if (head.size() != CHeadsetLightFrame::kReportSize || head[1] != 0x22 || head[2] != 0xAA) continue;
    const int part = led < kFirstPartLeds ? 0 : 1;
    const size_t report = first + static_cast<size_t>(channel * 4 + part);
    return reports[report].bytes[static_cast<size_t>(4 + led - part * kFirstPartLeds)];
  }
  return -1;
}

TEST_F(LightSyncProgramTest, TheWorkerRunsOnlyWhileADeviceIsSynchronisedAndItsColoursReachTheDevices) {
  Connect("keyboard,mouse,headset", {kDeviceKindKeyboard, kDeviceKindMouse, kDeviceKindHeadset});
  PumpFor(700);  // the connect sequences run and read the blocks
  EXPECT_FALSE(WorkerRunning());
  EXPECT_FALSE(HasLightSyncThread()) << "nothing is synchronised";

  SyncSteady(12, 34, 56);
  EXPECT_TRUE(WorkerRunning()) << "the copy starts the worker at once";
  EXPECT_TRUE(m_f.PumpUntil(HasLightSyncThread));
  const std::uint32_t steady = MakeLedWord(12, 34, 56, BrightnessOfLevel(4));
  for (int kind : m_kinds) {
    CMorvantaUSBDevice* page = Page(kind);
    EXPECT_TRUE(Synced(kind)) << kind;
    EXPECT_TRUE(m_f.PumpUntil([&] {
      for (int led = 0; led < page->GetLightCount(); ++led) {
        if (page->GetLedColour(static_cast<std::uint32_t>(led)) != steady) return false;
      }
      return true;
    })) << kind << ": every LED shows the synchronised colour";
  }
  // The headset's entry streams what the worker wrote.
  sim::CSimDevice& headset = *m_devices[2];
  headset.ClearLog();
  const int lit = Page(kDeviceKindHeadset)->GetLightCount();
  ASSERT_GT(lit, 0);
  const std::uint8_t level = BrightnessOfLevel(4);
  const int want[3] = {CHeadsetLightFrame::ChannelValue(12, level), CHeadsetLightFrame::ChannelValue(34, level),
                       CHeadsetLightFrame::ChannelValue(56, level)};
  EXPECT_TRUE(m_f.PumpUntil([&] {
    const auto reports = headset.OtherReports();
    for (int led = 0; led < std::min(lit, CHeadsetLightFrame::kLedCount); ++led) {
      for (int channel = 0; channel < 3; ++channel) {
        if (StreamedChannel(reports, channel, led) != want[channel]) return false;
      }
    }
    return true;
  })) << "the headset receives the synchronised colour";

  m_f.Wnd().SetMultiDeviceMode(false);
  EXPECT_FALSE(WorkerRunning()) << "the last device leaving stops the worker at once";
  EXPECT_TRUE(m_f.PumpUntil([] { return !HasLightSyncThread(); }));
  PumpFor(100);
  EXPECT_FALSE(WorkerRunning());

  SyncSteady(1, 2, 3);
  EXPECT_TRUE(WorkerRunning()) << "a second copy starts it again";
  const std::uint32_t second = MakeLedWord(1, 2, 3, BrightnessOfLevel(4));
  EXPECT_TRUE(m_f.PumpUntil([&] { return Page(kDeviceKindMouse)->GetLedColour(0) == second; }));
}

TEST_F(LightSyncProgramTest, EachWayTheLastDeviceLeavesStopsTheWorker) {
  Connect("keyboard,mouse,headset", {kDeviceKindKeyboard, kDeviceKindMouse, kDeviceKindHeadset});
  PumpFor(700);
  struct Way {
    const char* name;
    std::function<int()> remaining;  // the kind that is left to leave last
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"its own read of its block", [] { return kDeviceKindKeyboard; }, [&] { m_devices[0]->RequestResync(); }},
      {"a lighting edit on it", [&] { return m_f.Wnd().GetSelectedDevice()->GetDeviceKind(); },
       [&] { m_f.Wnd().Forwarders().OnBrightnessChanged(); }},
      {"the multi-device mode ending", [] { return kDeviceKindHeadset; }, [&] { m_f.Wnd().SetMultiDeviceMode(false); }},
      {"its removal", [] { return kDeviceKindMouse; }, [&] { m_f.sim.Unplug(m_devices[1]); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    m_f.Wnd().SetMultiDeviceMode(true);
    SyncSteady(12, 34, 56);
    ASSERT_TRUE(WorkerRunning());
    const int last = way.remaining();
    for (int kind : m_kinds) {
      ASSERT_TRUE(Synced(kind)) << kind;
      if (kind != last) Page(kind)->SetLightSynced(false);
    }
    PumpFor(100);
    EXPECT_TRUE(WorkerRunning()) << "one device still follows the synchronised lighting";
    way.leave();
    EXPECT_TRUE(m_f.PumpUntil([&] { return !WorkerRunning() && !HasLightSyncThread(); }));
    EXPECT_FALSE(m_f.Wnd().LightSync().HasSyncedDevice());
  }
}

TEST_F(LightSyncProgramTest, ClosingTheWindowWhileTheWorkerRunsLeavesNoThread) {
  Connect("keyboard,mouse", {kDeviceKindKeyboard, kDeviceKindMouse});
  SyncSteady(12, 34, 56);
  ASSERT_TRUE(WorkerRunning());
  ASSERT_TRUE(m_f.PumpUntil(HasLightSyncThread));
  EXPECT_EQ(m_f.CloseAndRun(), 0);
  EXPECT_FALSE(WorkerRunning());
  EXPECT_FALSE(HasLightSyncThread());
}

}  // namespace
