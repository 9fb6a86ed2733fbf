// The whole program with a simulated keyboard: its device-list entry runs the keyboard page's
// connect sequence, which reads the keyboard out, builds the key maps and writes the
// configuration block back with the PC clock; the page's key buttons are all bound.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramTestSupport.h"
#include "app/MainWnd.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"

namespace e2e {
namespace {

class KeyboardConnectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    g_keyboardPagesConnect = true;
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_NE(m_f.Program().MainWnd(), nullptr);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
    g_keyboardPagesConnect = false;
  }
  CRecordingKeyboard* Page() { return m_f.Wnd().keyboard; }

  CProgramFixture m_f;
};

TEST_F(KeyboardConnectTest, ThePluggedKeyboardIsReadOutAndItsBlockWrittenBack) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_EQ(devices.size(), 1u);
  const auto& keyboard = devices[0];
  ASSERT_TRUE(m_f.PumpUntil([&] {
    const auto packets = keyboard->Packets();
    return std::any_of(packets.begin(), packets.end(), [](const auto& p) { return p.bytes[3] == 0x06; });
  }));
  ASSERT_NE(Page(), nullptr);
  EXPECT_GE(Page()->opened, 1);
  // The commands of the connect sequence, in order, before the block went back.
  std::vector<int> order;
  for (const auto& p : keyboard->Packets()) {
    if (order.empty() || order.back() != p.bytes[3]) order.push_back(p.bytes[3]);
    if (p.bytes[3] == 0x06) break;
  }
  const std::vector<int> expected = {0x01, 0x03, 0x07, 0x1B, 0x02, 0x05, 0x01, 0x06};
  ASSERT_GE(order.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), order.end() - static_cast<std::ptrdiff_t>(expected.size())));
  // Maps built from the keyboard's tables; every key button of the skin bound.
  EXPECT_NE(Page()->KeySlotOf(0), CMorvantaKeyboardDevice::kNoSlot);
  EXPECT_EQ(Page()->KeySlotOf(18), CMorvantaKeyboardDevice::kNoSlot);
  for (int i = 0; i < 170; ++i) {
    EXPECT_NE(Page()->GetKeyButton(i), nullptr) << i;
    EXPECT_NE(Page()->GetLightButton(i), nullptr) << i;
  }
  // The block went to offset 0 with byte 0 = 0 and this year's clock.
  const auto config = keyboard->Region(sim::SimRegion::Config);
  EXPECT_EQ(config[0], 0);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(config[41], KeyboardConfigBlock::ToBcd((local.tm_year + 1900) % 100));
  EXPECT_EQ(Page()->GetFrameInterval(), 100);
}

}  // namespace
}  // namespace e2e
