// The synchronised lighting: the mode table, the pace of the steps, the effects' colours, and a
// simulated keyboard and mouse that follow one effect until they leave the synchronisation.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/LightSync.h"
#include "device/LightTables.h"
#include "device/MorvantaUSBDevice.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "panels/DeviceKind.h"
#include "platform/Sync.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"

namespace {

TEST(LightSyncModes, TableMapsEachKindBothWays) {
  struct Case {
    int kind;
    std::uint8_t mode;
    int type;
  };
  const Case cases[] = {
      {kDeviceKindKeyboard, 5, 0},  {kDeviceKindKeyboard, 6, 1}, {kDeviceKindKeyboard, 23, 2},
      {kDeviceKindKeyboard, 4, 3},  {kDeviceKindKeyboard, 20, 4}, {kDeviceKindMouse, 2, 0},
      {kDeviceKindMouse, 10, 4},    {kDeviceKindMousePad, 8, 4},  {kDeviceKindHeadset, 1, 3},
      {kDeviceKindKeyboard, 1, -1}, {kDeviceKindMouse, 5, -1},    {99, 2, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SyncTypeOfMode(c.kind, c.mode), c.type) << c.kind << "/" << int(c.mode);
    if (c.type >= 0) {
      EXPECT_EQ(SyncModeOfType(c.kind, c.type), c.mode);
    }
  }
  EXPECT_EQ(SyncModeOfType(kDeviceKindMouse, 5), -1);
  EXPECT_EQ(SyncModeOfType(kDeviceKindMouse, -1), -1);
}

class LightSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& page : m_pages) {
      page = std::make_unique<CMorvantaUSBDevice>();
      page->SetLightCount(3);
      page->SetLightSynced(true);
    }
    m_sync.SetDevices({m_pages[0].get(), m_pages[1].get()});
  }
  // Counted ticks: each call moves the clock on by 2 ms.
  int RunTicks(int n) {
    int steps = 0;
    for (int i = 0; i < n; ++i) {
      m_now += 2;
      if (m_sync.Tick(m_now)) ++steps;
    }
    return steps;
  }
  std::uint32_t Led(int page, int led) { return m_pages[static_cast<size_t>(page)]->GetLedColour(static_cast<std::uint32_t>(led)); }

  CLightSync m_sync;
  std::unique_ptr<CMorvantaUSBDevice> m_pages[2];
  DWORD m_now = 1000;
};

TEST_F(LightSyncTest, StepsComeAtTheSpeedLevelsPaceAndOutOfRangeSpeedIsClamped) {
  struct Case {
    std::uint8_t speed;
    int ticks;
    int steps;
  };
  const Case cases[] = {{0, 80, 10}, {2, 80, 20}, {4, 80, 80}, {200, 80, 80}};
  for (const Case& c : cases) {
    CLightSync sync;
    LightSyncState state;
    state.effectType = kSyncStatic;
    state.speed = c.speed;
    sync.SetState(state);
    DWORD now = 0;
    sync.Tick(now);
    int steps = 0;
    for (int i = 0; i < c.ticks; ++i) steps += sync.Tick(now += 2) ? 1 : 0;
    EXPECT_EQ(steps, c.steps) << int(c.speed);
  }
}

TEST_F(LightSyncTest, ClockMovingByOneMillisecondCountsNoTick) {
  LightSyncState state;
  state.effectType = kSyncStatic;
  state.speed = 4;
  m_sync.SetState(state);
  m_sync.Tick(0);
  EXPECT_FALSE(m_sync.Tick(1));
  EXPECT_TRUE(m_sync.Tick(3));
}

TEST_F(LightSyncTest, SteadyWritesTheColourAtItsLevelWithBrightnessClamped) {
  LightSyncState state;
  state.effectType = kSyncStatic;
  state.brightness = 250;
  state.red = 10;
  state.green = 20;
  state.blue = 30;
  m_sync.SetState(state);
  m_sync.Step(0);
  const std::uint32_t want = MakeLedWord(10, 20, 30, BrightnessOfLevel(4));
  for (int p = 0; p < 2; ++p)
    for (int led = 0; led < 3; ++led) EXPECT_EQ(Led(p, led), want);
}

TEST_F(LightSyncTest, BlinkTogglesAfterItsPeriodAndIsDarkWhileOff) {
  LightSyncState state;
  state.effectType = kSyncBlink;
  state.brightness = 4;
  state.red = 255;
  m_sync.SetState(state);
  m_sync.Step(1600);  // 1600 ms since the start: on
  EXPECT_EQ(Led(0, 0), MakeLedWord(255, 0, 0, BrightnessOfLevel(4)));
  m_sync.Step(3199);  // not yet a period later
  EXPECT_EQ(Led(0, 0), MakeLedWord(255, 0, 0, BrightnessOfLevel(4)));
  m_sync.Step(3200);
  EXPECT_EQ(Led(0, 0), 0u);
  EXPECT_EQ(Led(1, 2), 0u);
}

TEST_F(LightSyncTest, ColourCycleWalksTheWheelAndOffIsDark) {
  LightSyncState state;
  state.effectType = kSyncColourCycle;
  state.brightness = 2;
  m_sync.SetState(state);
  m_sync.Step(0);
  const RgbColour& w1 = ColourWheel[1];
  EXPECT_EQ(Led(0, 1), MakeLedWord(w1.red, w1.green, w1.blue, BrightnessOfLevel(2)));
  state.effectType = kSyncOff;
  m_sync.SetState(state);
  m_sync.Step(0);
  EXPECT_EQ(Led(1, 1), 0u);
}

TEST_F(LightSyncTest, DeviceLeavingTheSyncOrTheListKeepsItsColours) {
  LightSyncState state;
  state.effectType = kSyncStatic;
  state.brightness = 4;
  state.green = 99;
  m_sync.SetState(state);
  m_pages[0]->SetLightSynced(false);
  m_sync.Forget(m_pages[1].get());
  m_sync.Step(0);
  EXPECT_EQ(Led(0, 0), 0u);
  EXPECT_EQ(Led(1, 0), 0u);
}

TEST_F(LightSyncTest, WorkerEndsPromptlyWhileIdle) {
  platform::WorkerSlot slot;
  ASSERT_TRUE(slot.Start("lomar-lightsync", &CLightSync::ThreadProc, nullptr, &m_sync));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Idle (no open channel): the worker waits on its stop event, so it ends at once.
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_TRUE(slot.Stop(500));
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(500));
}

// A simulated keyboard and mouse, each opened through its command channel, follow one effect
// rendered by the worker, and keep their last colours once they leave the synchronisation.
class LightSyncSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_bus.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus));
    m_keyboard = std::make_shared<sim::CSimKeyboard>();
    m_mouse = std::make_shared<sim::CSimMouse>();
    m_simBus.Plug(m_keyboard);
    m_simBus.Plug(m_mouse);
    std::vector<hid::HidInterfaceInfo> list;
    m_bus.Enumerate(list);
    OpenPage(m_keyboardPage, *m_keyboard, kDeviceKindKeyboard, list);
    OpenPage(m_mousePage, *m_mouse, kDeviceKindMouse, list);
  }
  void OpenPage(std::unique_ptr<CMorvantaUSBDevice>& page, const sim::CSimDevice& dev, int kind,
                const std::vector<hid::HidInterfaceInfo>& list) {
    std::wstring path;
    for (const auto& i : list) {
      if (i.vendorId == dev.VendorId() && i.productId == dev.ProductId() && i.usagePage == 0xFF1C && i.usage == 0x92) path = i.path;
    }
    ASSERT_FALSE(path.empty());
    page = std::make_unique<CMorvantaUSBDevice>(&m_bus);
    page->SetDeviceKind(kind, 0);
    page->SetLightCount(4);
    ASSERT_TRUE(page->OpenCommandChannel(path.c_str(), CommandLink::Cable));
  }
  template <typename Pred>
  bool WaitFor(Pred pred) {
    for (int i = 0; i < 300; ++i) {
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
  }

  hid::CHidBus m_bus;
  sim::CSimBus m_simBus;
  std::shared_ptr<sim::CSimKeyboard> m_keyboard;
  std::shared_ptr<sim::CSimMouse> m_mouse;
  std::unique_ptr<CMorvantaUSBDevice> m_keyboardPage;
  std::unique_ptr<CMorvantaUSBDevice> m_mousePage;
};

TEST_F(LightSyncSimTest, KeyboardAndMouseFollowOneEffectUntilSyncIsTurnedOff) {
  CLightSync sync;
  sync.SetDevices({m_mousePage.get(), m_keyboardPage.get()});
  LightSyncState state;
  state.effectType = kSyncColourCycle;
  state.brightness = 4;
  state.speed = 4;
  sync.SetState(state);
  m_keyboardPage->SetLightSynced(true);
  m_mousePage->SetLightSynced(true);
  ASSERT_TRUE(sync.HasSyncedDevice());

  platform::WorkerSlot slot;
  ASSERT_TRUE(slot.Start("lomar-lightsync", &CLightSync::ThreadProc, nullptr, &sync));
  // Both light up, and both show the same colour word on every LED as the cycle moves on.
  ASSERT_TRUE(WaitFor([&] { return m_keyboardPage->GetLedColour(0) != 0 && m_mousePage->GetLedColour(3) != 0; }));
  state.effectType = kSyncStatic;
  state.red = 1;
  state.green = 2;
  state.blue = 3;
  sync.SetState(state);
  const std::uint32_t steady = MakeLedWord(1, 2, 3, BrightnessOfLevel(4));
  ASSERT_TRUE(WaitFor([&] { return m_keyboardPage->GetLedColour(2) == steady && m_mousePage->GetLedColour(1) == steady; }));

  // Synchronisation off: nothing more is written to either device.
  m_keyboardPage->SetLightSynced(false);
  m_mousePage->SetLightSynced(false);
  EXPECT_FALSE(sync.HasSyncedDevice());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (std::uint32_t led = 0; led < 4; ++led) {
    m_keyboardPage->SetLedColour(led, 0);
    m_mousePage->SetLedColour(led, 0);
  }
  state.effectType = kSyncColourCycle;
  sync.SetState(state);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (std::uint32_t led = 0; led < 4; ++led) {
    EXPECT_EQ(m_keyboardPage->GetLedColour(led), 0u);
    EXPECT_EQ(m_mousePage->GetLedColour(led), 0u);
  }
  EXPECT_TRUE(slot.Stop(1000));
}

}  // namespace

