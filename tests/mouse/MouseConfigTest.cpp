// The on-board configuration block on the simulated mouse, on its cable and through its
// receiver: what is written, what is read back, the link probe before every step, and failures.
#include <gtest/gtest.h>

#include "MouseTestSupport.h"
#include "mouse/MouseConfigBlock.h"

namespace {

using mousetest::Commands;
using mousetest::Light;

// Extends the shared mouse fixture with a loaded profile and a direct view of the simulated
// device's memory, so a test can compare what the page sent with what the device holds.
class MouseConfigTest : public mousetest::MouseFixture {
 protected:
  // Writes the light list to disk before the page reads it, then loads the profile. The ASSERT
  // leaves only this helper when it fails; the calling test goes on.
  void Load() {
    WriteDefaultLightList(13);
    m_page->LoadNameLists();
    ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  }
  // Changes the profile in memory only. The device sees the new light at the next
  // WriteConfigBlock.
  void SetProfileLight(const LightInfoRecord& info) {
    m_page->ProfileData().SetLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  }
  // Reads the simulated memory without going through the page. Profiles lie 128 bytes apart and
  // the block uses the first 71 of them, so profile 2 covers bytes 256 to 326.
  std::vector<std::uint8_t> DeviceBlock(int profile = 0) {
    const auto mem = m_mouse->Region(sim::SimRegion::Config);
    return std::vector<std::uint8_t>(mem.begin() + profile * 128, mem.begin() + profile * 128 + 71);
  }
};

TEST_F(MouseConfigTest, ThroughTheReceiverEveryStepOfAWriteFollowsAProbe) {
  Plug(true);
  Load();
  m_receiver->ClearLog();
  // One probe precedes the begin, one the whole run of three chunks (24 + 24 + 23 bytes) and one
  // the end; the chunks are not probed singly.
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 1, 1920, 1080), 1);
  // 71 bytes in 24-byte chunks through the receiver.
  EXPECT_EQ(Commands(*m_receiver), (std::vector<int>{0xAA, 0x01, 0xAA, 0x06, 0x06, 0x06, 0xAA, 0x02}));
  const auto b = DeviceBlock();
  EXPECT_EQ(b[59], 1);
  // 16-bit values are stored low byte first: 1920 is 0x0780, so byte 60 holds 0x80 and byte 61
  // holds 0x07.
  EXPECT_EQ(b[60] | b[61] << 8, 1920);
  EXPECT_EQ(b[62] | b[63] << 8, 1080);
}

TEST_F(MouseConfigTest, OnTheCableNoProbeIsSent) {
  Plug(false);
  Load();
  m_mouse->ClearLog();
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 1, 800, 600), 1);
  // Here the 71 bytes fit in two 0x06 packets, where the receiver needs three.
  EXPECT_EQ(Commands(*m_mouse), (std::vector<int>{0x01, 0x06, 0x06, 0x02}));
}

TEST_F(MouseConfigTest, AReadThroughTheReceiverIsProbedFirstAndALostLinkReadsNothing) {
  Plug(true);
  Load();
  m_receiver->ClearLog();
  int profile = -1;
  EXPECT_EQ(m_page->ReadConfigBlock(profile), 1);
  EXPECT_EQ(profile, 0);
  EXPECT_EQ(Commands(*m_receiver), (std::vector<int>{0xAA, 0x05, 0x05, 0x05, 0x05}));
  m_receiver->SetLinked(false);
  m_receiver->ClearLog();
  // Copied before the failing read, to show that a lost link leaves the page's cached block as it
  // was.
  const MouseConfigBlock before = m_page->ConfigBlock();
  EXPECT_EQ(m_page->ReadConfigBlock(profile), 0);
  EXPECT_EQ(Commands(*m_receiver), (std::vector<int>{0xAA}));
  EXPECT_EQ(m_page->ConfigBlock().bytes, before.bytes);
}

TEST_F(MouseConfigTest, ALinkLostInTheMiddleEndsTheTransferAtThatStep) {
  Plug(true);
  Load();
  struct Case {
    int probe;  // the probe that finds the device gone: 0 before the begin, 1 before the write, 2 before the end
    std::vector<int> sent;
  };
  const Case cases[] = {
      {0, {0xAA}},
      {1, {0xAA, 0x01, 0xAA}},
      {2, {0xAA, 0x01, 0xAA, 0x06, 0x06, 0x06, 0xAA}},
  };
  for (const Case& c : cases) {
    m_receiver->ClearLog();
    // The receiver answers the probe with a failed status: the device is not reached.
    const int skip = c.probe == 0 ? 0 : c.probe == 1 ? 2 : 6;
    m_receiver->InjectFault({sim::SimFaultKind::StatusFF, skip, 1});
    // A failed probe gives 0 and no closing 0x02 is sent, unlike a refused command, which returns
    // its own status.
    EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 0) << "probe " << c.probe;
    EXPECT_EQ(Commands(*m_receiver), c.sent) << "probe " << c.probe;
    m_receiver->ClearFaults();
  }
}

TEST_F(MouseConfigTest, AFailedWriteIsReported) {
  Plug(false);
  Load();
  m_mouse->InjectFault({sim::SimFaultKind::StatusFF, 1, 1});  // the first chunk of 0x06
  // The begin is answered and the first chunk fails, so the caller gets the device's status. With
  // the channels closed the result is 0 instead.
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), CMD_STATUS_FF);
  m_page->CloseCommandChannels();
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 0);
}

TEST_F(MouseConfigTest, SpeedIsWrittenReversedAndReadBackTheSame) {
  Plug(false);
  Load();
  for (int speed = 0; speed <= 4; ++speed) {
    SetProfileLight(Light(3, static_cast<std::uint8_t>(speed)));
    ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
    // The device byte is 4 minus the speed: speed 1 is stored as 3, and the read turns 3 back into
    // 1 for both the light state and the profile.
    EXPECT_EQ(DeviceBlock()[3], 4 - speed) << "speed " << speed;
    int profile = 0;
    ASSERT_EQ(m_page->ReadConfigBlock(profile), 1);
    EXPECT_EQ(m_page->ConfigLightState().speed, speed);
    EXPECT_EQ(m_page->ProfileData().GetLightInfo().Speed(), speed);
  }
}

TEST_F(MouseConfigTest, LightModesAreWrittenAsDeviceCodesAndModesFromTwelveAsEntryZero) {
  Plug(false);
  Load();
  struct Case {
    std::uint8_t mode;
    std::uint8_t code;
    std::uint8_t readBack;
  };
  // Modes 0 to 11 come back unchanged. Mode 12 and above are sent as entry 0's code, so the
  // original number is lost and the read gives 0.
  const Case cases[] = {{0, 0x40, 0}, {5, 0x45, 5}, {11, 0x4B, 11}, {12, 0x40, 0}, {200, 0x40, 0}};
  for (const Case& c : cases) {
    SetProfileLight(Light(c.mode));
    ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
    EXPECT_EQ(DeviceBlock()[1], c.code) << "mode " << int(c.mode);
    int profile = 0;
    ASSERT_EQ(m_page->ReadConfigBlock(profile), 1);
    EXPECT_EQ(m_page->ConfigLightState().mode, c.readBack) << "mode " << int(c.mode);
  }
}

TEST_F(MouseConfigTest, WithoutALightListTheCodeIsZeroAndACodeWithoutEntryReadsAsItself) {
  EXPECT_EQ(LightModeCode({}, 3), 0);
  // Index 5 is past a list of two, which gives code 0. In the other direction code 8 is found at
  // position 1, while 9 is not in the list and is returned unchanged.
  EXPECT_EQ(LightModeCode({7, 8}, 5), 0);
  EXPECT_EQ(LightModeIndex({7, 8}, 8), 1);
  EXPECT_EQ(LightModeIndex({7, 8}, 9), 9);
}

TEST_F(MouseConfigTest, TheSelectedCorrectionGivesBytes64And65AndNoneGivesZeros) {
  Plug(false);
  Load();  // the shipped profile selects its second correction: min 4, threshold 2
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(DeviceBlock()[64], 4);
  EXPECT_EQ(DeviceBlock()[65], 2);
  WriteProfile([](Json::Value& e) {
    for (auto& c : e["CorrectInfo"]) c["CorrectSelect"] = 0;
  });
  // WriteProfile changes the file, so the profile has to be loaded again before the next write can
  // show it.
  ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(DeviceBlock()[64], 0);
  EXPECT_EQ(DeviceBlock()[65], 0);
}

TEST_F(MouseConfigTest, TheDpiStagesAreWrittenAndTheDeviceStateIsReadFromTheCurrentProfile) {
  Plug(false);
  Load();
  std::vector<DpiStageRecord> stages(5);
  for (int s = 0; s < 5; ++s) stages[static_cast<size_t>(s)] = {1, 0, static_cast<std::uint16_t>(10 + s), 300, 1, 2, 3};
  m_page->SetDpiStages(stages);
  m_page->ProfileData().SetActiveDpiStage(3);
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  const auto b = DeviceBlock();
  EXPECT_EQ(b[12], 3);
  // Stages take 9 bytes each from byte 14. The last one, stage 4, starts at 50: its register 10 +
  // 4 is at 52 and the 300 at 54 and 55. The five stages end at 58, just before the byte 59
  // checked in the receiver test.
  EXPECT_EQ(b[14 + 9 * 4 + 2], 14);
  EXPECT_EQ(b[14 + 9 * 4 + 4] | b[14 + 9 * 4 + 5] << 8, 300);
  EXPECT_EQ(b[0], 0);  // the page always writes profile 0 as the current one

  // The device switched to its on-board profile 2: the block is read from there.
  std::vector<std::uint8_t> other(71, 0);
  other[1] = 0x42;
  other[2] = 9;   // a brightness the page has no level for
  other[3] = 7;   // a speed byte past the table
  other[9] = 0x55;
  other[12] = 1;
  m_mouse->SetRegion(sim::SimRegion::Config, 2 * 128, other);
  // The first byte of the whole region names the current profile. Profile 2's own first byte stays
  // 0, yet the block read back must carry 2 there.
  m_mouse->SetRegion(sim::SimRegion::Config, 0, {2});
  int profile = 0;
  ASSERT_EQ(m_page->ReadConfigBlock(profile), 1);
  EXPECT_EQ(profile, 2);
  const MouseConfigBlock read = m_page->ConfigBlock();
  EXPECT_EQ(read.bytes[0], 2);
  EXPECT_EQ(read.bytes[1], 2);  // device code 0x42 is list entry 2
  // The 0x55 stored in byte 9 does not come through the read.
  EXPECT_EQ(read.bytes[9], 0);
  const MouseLightState state = m_page->ConfigLightState();
  // Values outside the page's tables are replaced: brightness 9 becomes level 4 and speed byte 7
  // becomes speed 0.
  EXPECT_EQ(state.brightness, 4);
  EXPECT_EQ(state.speed, 0);
  // A read also updates the profile in memory and the light snapshot, not just the cached block.
  EXPECT_EQ(m_page->ProfileData().GetActiveDpiStage(), 1);
  EXPECT_EQ(m_page->LightInfoSnapshot().Mode(), 2);
}

}  // namespace
