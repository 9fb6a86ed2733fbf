// The headset page's live colours against a simulated headset: the twelve light output reports
// reach the headset through the command channel, and none while host light control is off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../hid/SimFixture.h"
#include "headset/HeadsetLightFrame.h"
#include "headset/MorvantaHS6533Device.h"
#include "sim/SimKinds.h"

namespace {

// The headset is plugged in before its path is looked up, because the lookup can find just what is
// on the simulated bus. The page works on the fixture's bus object, which as a base class member
// outlives it.
class HeadsetLightReportsTest : public hidtest::CSimFixture {
 protected:
  void SetUp() override {
    m_simBus.Plug(m_headset);
    const std::wstring path = FindPath(0x0C76, 0x1630, 0x0C, 0x01);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(m_page.CommandTransport().Open(path.c_str(), CommandLink::Cable));
  }
  void TearDown() override { m_page.CommandTransport().Close(); }

  std::shared_ptr<sim::CSimHeadset> m_headset = std::make_shared<sim::CSimHeadset>();
  CMorvantaHS6533Device m_page{&m_hid};
};

}  // namespace

TEST_F(HeadsetLightReportsTest, LiveColoursGoOutAsTwelveReportsInOrder) {
  m_page.SetLightControl(true);
  // LED 0 white at full brightness, LED 12 pure blue at half brightness.
  m_page.SetLedColour(0, 0xFFFFFFFF);
  // The top byte of the word is the brightness, 0x80, and the byte below it is blue, 0xFF.
  m_page.SetLedColour(12, 0x80FF0000);
  m_page.SendLiveColours();
  const auto reports = m_headset->OtherReports();
  ASSERT_EQ(reports.size(), 12u);
  const std::uint8_t codes[12] = {0xAA, 0xAD, 0xAA, 0xAD, 0xAB, 0xAE, 0xAB, 0xAE, 0xAC, 0xAF, 0xAC, 0xAF};
  for (size_t r = 0; r < 12; ++r) {
    ASSERT_EQ(reports[r].bytes.size(), 17u) << r;
    EXPECT_EQ(reports[r].bytes[0], 0xFF) << r;
    // The code changes after each pair of reports: 0 and 1 carry 0x22, 2 and 3 carry 0x44, then
    // 0x22 again.
    EXPECT_EQ(reports[r].bytes[1], (r / 2) % 2 == 0 ? 0x22 : 0x44) << r;
    EXPECT_EQ(reports[r].bytes[2], codes[r]) << r;
    if (r % 2 == 0) EXPECT_EQ(reports[r].bytes[4], 247) << "255 at brightness 255 is sent as 247";
  }
  // Report 9 is the first second part of blue. Its LEDs start with number 7 at byte 4, so LED 12
  // is at 4 + 5, with 255 * 128 >> 8 = 127.
  EXPECT_EQ(reports[9].bytes[4 + 5], (0xFF * 0x80) >> 8) << "LED 12's blue in the blue second part";
  EXPECT_EQ(reports[1].bytes[4 + 5], 0) << "LED 12 has no red";
  EXPECT_EQ(m_headset->PacketCount(), 0u) << "light reports are not command packets";
}

TEST_F(HeadsetLightReportsTest, NoReportsWhileLightControlIsOff) {
  m_page.SetLightControl(false);
  // A lit LED is set so that there would be something to send if the switch were ignored.
  m_page.SetLedColour(0, 0xFFFFFFFF);
  m_page.SendLiveColours();
  EXPECT_TRUE(m_headset->OtherReports().empty());
}

TEST_F(HeadsetLightReportsTest, NothingIsWrittenOnAClosedChannel) {
  m_page.CommandTransport().Close();
  // Light control is on, which leaves the closed channel as the one reason for nothing being sent.
  // The direct call below shows that the transport itself reports the failure.
  m_page.SetLightControl(true);
  m_page.SendLiveColours();
  EXPECT_TRUE(m_headset->OtherReports().empty());
  std::uint8_t report[17] = {0xFF};
  EXPECT_FALSE(m_page.CommandTransport().SendOutputReport(report, sizeof report));
}
