// The whole program with a simulated keyboard and mouse: the selected device's lighting is copied
// to both, both follow the one effect the light-sync worker renders, and leaving the multi-device
// mode ends it.
#include <gtest/gtest.h>

#include "ProgramTestSupport.h"
#include "app/LightSync.h"
#include "device/DeviceRecords.h"
#include "device/LightTables.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKind.h"
#include "sim/SimCatalog.h"

using namespace e2e;

namespace {

class LightSyncProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
    m_devices = sim::PlugNamedDevices(m_f.sim, "keyboard,mouse");
    ASSERT_TRUE(m_f.PumpUntil([&] {
      return Page(kDeviceKindKeyboard) != nullptr && Page(kDeviceKindKeyboard)->IsCommandOpen() &&
             Page(kDeviceKindMouse) != nullptr && Page(kDeviceKindMouse)->IsCommandOpen() &&
             m_f.Wnd().GetSelectedDevice() != nullptr;
    }));
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }
  CMorvantaUSBDevice* Page(int kind) {
    const auto& pages = m_f.Wnd().PagesOf(kind);
    return pages.empty() ? nullptr : pages[0];
  }

  CProgramFixture m_f;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
};

TEST_F(LightSyncProgramTest, KeyboardAndMouseFollowOneSteadyColourUntilMultiDeviceModeEnds) {
  CMorvantaUSBDevice* source = m_f.Wnd().GetSelectedDevice();
  LightInfoRecord rec = source->LightInfoSnapshot();
  rec.bytes[0] = static_cast<std::uint8_t>(SyncModeOfType(source->GetDeviceKind(), kSyncStatic));
  rec.bytes[1] = 4;  // brightness level
  rec.bytes[2] = 4;  // speed level
  rec.bytes[5] = 12;
  rec.bytes[6] = 34;
  rec.bytes[7] = 56;
  source->SetLightSettings(rec.Word(0), rec.Word(1), rec.Word(2), rec.Word3());

  m_f.Wnd().Forwarders().CopyLightModeToAll();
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

}  // namespace
