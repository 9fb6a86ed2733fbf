// The keyboard's on-board configuration block: the clock and frame interval bytes, the mode
// mapping, the bytes the PC does not interpret, failed reads and writes.
#include "KeyboardPageFixture.h"
#include "keyboard/KeyboardConfigBlock.h"
#include "platform/Tick.h"

namespace kbtest {
namespace {

// Checks how the 48-byte configuration block travels between the simulated keyboard, the page's
// copy of it, the light state and the profile with its file. The first tests set bytes on a bare
// KeyboardConfigBlock; the others seed the keyboard's block, call Read or WriteConfigBlock on an
// open page and compare both ends. At turns a plain date into a std::tm, which counts years from
// 1900 and months from 0. The fixture clears the packet log after its setup, so Commands lists
// only what a test itself caused.
std::tm At(int year, int month, int day, int hour, int minute, int second, int weekday) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_wday = weekday;
  return t;
}

TEST(KeyboardConfigBlockBytes, ClockIsWrittenInBcd) {
  struct Case {
    std::tm time;
    std::array<std::uint8_t, 7> bytes;  // second, minute, hour, weekday, day, month, year
  };
  // Each decimal digit takes four bits, so 59 becomes 0x59, and only the last two digits of the
  // year are kept. The weekday is copied from tm_wday and not worked out from the date: 19
  // September 2099 is a Saturday, yet the 3 given here comes out as 3.
  const Case cases[] = {
      {At(2023, 12, 31, 21, 5, 9, 0), {0x09, 0x05, 0x21, 0x00, 0x31, 0x12, 0x23}},
      {At(2000, 1, 1, 0, 0, 0, 6), {0x00, 0x00, 0x00, 0x06, 0x01, 0x01, 0x00}},
      {At(2099, 9, 19, 23, 59, 58, 3), {0x58, 0x59, 0x23, 0x03, 0x19, 0x09, 0x99}},
  };
  for (const Case& c : cases) {
    KeyboardConfigBlock block;
    block.SetClock(c.time);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(block[35 + i], c.bytes[static_cast<std::size_t>(i)]) << i;
  }
}

TEST(KeyboardConfigBlockBytes, FrameIntervalIsLittleEndian) {
  // 0xFFFF is the largest interval two bytes can hold; it must read back as 65535 and not as a
  // negative number.
  for (const auto& [ms, low, high] : {std::tuple{100, 0x64, 0x00}, std::tuple{0x1234, 0x34, 0x12}, std::tuple{0, 0, 0},
                                      std::tuple{0xFFFF, 0xFF, 0xFF}}) {
    KeyboardConfigBlock block;
    block.SetFrameInterval(ms);
    EXPECT_EQ(block[43], low);
    EXPECT_EQ(block[44], high);
    EXPECT_EQ(block.FrameInterval(), ms);
  }
}

class KeyboardBlockTest : public KeyboardPageTest {
 protected:
  void SetUp() override {
    AddPanels();
    ASSERT_TRUE(Open());
    m_page->LoadDeviceProfile();  // the profile: static mode 1 as the default file gives it
    m_keyboard->ClearLog();
  }
  int Read() {
    // Starts at -1 so that a read which sets no profile can be told from one that reports profile
    // 0.
    int profile = -1;
    const int result = m_page->ReadConfigBlock(profile);
    m_lastProfile = profile;
    return result;
  }
  int m_lastProfile = -1;
};

TEST_F(KeyboardBlockTest, WrittenBlockCarriesTheClockAndTheFrameInterval) {
  m_page->SetFrameInterval(100);
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  // These bytes are 21:05:09 on Sunday 31 December 2023, so the test relies on the page seeing a
  // clock fixed at that moment.
  const auto block = DeviceBlock(0);
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 35, block.begin() + 42),
            (std::vector<std::uint8_t>{0x09, 0x05, 0x21, 0x00, 0x31, 0x12, 0x23}));
  EXPECT_EQ(block[43], 0x64);
  EXPECT_EQ(block[44], 0x00);
  EXPECT_EQ(Commands(), (std::vector<int>{0x01, 0x06, 0x02}));
}

TEST_F(KeyboardBlockTest, ModeCodesMapBothWays) {
  struct Case {
    const char* what;
    std::uint8_t deviceCode;
    std::uint8_t pcModeBefore;
    std::uint8_t modeAfter;
    std::uint8_t writtenCode;
  };
  // Reading and writing are not exact inverses. Device code 3 is not in the list, so it becomes
  // mode 3 and goes out as 13; 0xFE read while the PC is in mode 4 keeps mode 4 and goes out as
  // 14.
  const Case cases[] = {
      {"a code of the list becomes its index", 17, 2, 7, 17},
      {"the first equal entry wins; its code 29 goes out as 0xFE", 29, 3, 19, 0xFE},
      {"0xFE keeps the PC's mode", 0xFE, 29, 29, 0xFE},
      {"0xFE keeps the other host mode", 0xFE, 30, 30, 0xFE},
      {"0xFE keeps an ordinary mode", 0xFE, 4, 4, 14},
      {"a code the list lacks is used as the index", 3, 2, 3, 13},
      {"an unknown index goes out unchanged", 200, 1, 200, 200},
  };
  for (const Case& c : cases) {
    // The record is taken from the profile and only its mode byte is changed, so the other light
    // settings pass through unchanged.
    LightInfoRecord pc = m_page->Profile().GetLightInfo();
    pc.bytes[0] = c.pcModeBefore;
    m_page->SetLightSettings(pc.Word(0), pc.Word(1), pc.Word(2), pc.Word3());
    m_keyboard->SetRegion(sim::SimRegion::Config, 1, {c.deviceCode});
    ASSERT_EQ(Read(), 1) << c.what;
    EXPECT_EQ(m_page->LightState()[KeyboardLightState::kMode], c.modeAfter) << c.what;
    EXPECT_EQ(m_page->Profile().GetLightInfo().Mode(), c.modeAfter) << c.what;
    // The copy holds the translated mode, except that 0xFE stays as it came. The write therefore
    // cannot send the copy's byte 1 as it is: in the mode 4 case the copy holds 0xFE while 14 goes
    // out.
    EXPECT_EQ(m_page->ConfigBlockCopy()[1], c.deviceCode == 0xFE ? 0xFE : c.modeAfter) << c.what;
    ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1) << c.what;
    EXPECT_EQ(DeviceBlock(0)[1], c.writtenCode) << c.what;
  }
}

TEST_F(KeyboardBlockTest, ReadFillsTheLightStateTheSettingsAndTheProfile) {
  m_page->SetSystemSettings(5 | 2 << 16, 0 | 4 << 16, 0);  // Repeat 5, delay 2, polling rate 4
  std::vector<std::uint8_t> block(48, 0);
  block[1] = 12;  // mode 2
  block[2] = 9;   // brightness beyond the levels: the highest
  block[3] = 7;   // speed beyond the levels: the fastest
  block[4] = 1;
  block[5] = 1;
  block[6] = 10;
  block[7] = 20;
  block[8] = 30;
  block[16] = 0x77;
  block[18] = 2;
  block[19] = 1;
  block[20] = 1;
  block[21] = 1;
  block[22] = 0;  // the polling rate is never read back
  block[25] = 3;
  block[34] = 6;
  block[43] = 0x2C;
  block[44] = 0x01;
  // The blocks of the profiles lie 50 bytes apart, so profile 3, chosen by byte 0 of the region,
  // is read from offset 150.
  SetDeviceBlock(150, block);
  m_keyboard->SetRegion(sim::SimRegion::Config, 0, {3});
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(m_lastProfile, 3);
  const KeyboardLightState& s = m_page->LightState();
  EXPECT_EQ(s[KeyboardLightState::kProfile], 3);
  EXPECT_EQ(s[KeyboardLightState::kMode], 2);
  EXPECT_EQ(s[KeyboardLightState::kBrightness], 4);
  // Speed runs the other way on the PC: device speed 7 is first limited to 4 and then becomes 4 -
  // 4 = 0. The write below turns 0 back into 4.
  EXPECT_EQ(s[KeyboardLightState::kSpeed], 0);
  EXPECT_EQ(s[KeyboardLightState::kZzccMode], 2);
  EXPECT_EQ(s[KeyboardLightState::kCustomGroup], 3);
  // The device block has 0 in byte 0; the 3 comes from the separate read of the profile byte.
  EXPECT_EQ(m_page->ConfigBlockCopy()[0], 3);
  EXPECT_EQ(m_page->ConfigBlockCopy()[16], 0);
  EXPECT_EQ(m_page->ReportedFrameCount(), 6);
  EXPECT_EQ(m_page->GetFrameInterval(), 300);
  const KeyboardSystemSettings settings = m_page->GetSystemSettings();
  EXPECT_EQ(settings.a, 5u | 2u << 16);
  // Each settings word packs two values, one in each half. The read changes the low half of b from
  // 0 to 1 and leaves the polling rate 4 in the high half, although byte 22 of the block is 0.
  EXPECT_EQ(settings.b, 1u | 4u << 16);
  EXPECT_EQ(settings.c, 1u | 1u << 16);
  const LightInfoRecord info = m_page->Profile().GetLightInfo();
  EXPECT_EQ(info.Mode(), 2);
  EXPECT_EQ(info.Red(), 10);
  EXPECT_EQ(info.Blue(), 30);
  EXPECT_EQ(info.ZzccMode(), 2);
  EXPECT_EQ(info.CustomGroup(), 3);
  // The profile file on disk holds it.
  CKeyboardProfiledata stored;
  // A separate object loads the file, so values held only in the page's memory cannot satisfy
  // these checks.
  stored.LoadProfile(Wide(ProfileFile()));
  EXPECT_EQ(stored.GetFrameIntervalTime(), 300);
  EXPECT_EQ(stored.GetLightInfo().Mode(), 2);
  EXPECT_EQ(stored.GetSystemStages().c, 1u | 1u << 16);
  // Written back: the profile's polling rate, and the speed in the keyboard's sense.
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(DeviceBlock(0)[22], 4);
  EXPECT_EQ(DeviceBlock(0)[3], 4);
  EXPECT_EQ(DeviceBlock(0)[2], 4);
}

TEST_F(KeyboardBlockTest, BytesThePcDoesNotInterpretRoundTrip) {
  std::vector<std::uint8_t> block(48, 0);
  // Each offset gets a different value, from 0xA0 to 0xCF, so a byte that lands in the wrong place
  // shows. Bytes 0 to 3 are then given values that are in range.
  for (int i = 0; i < 48; ++i) block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xA0 + i);
  block[0] = 0;
  block[1] = 11;
  for (int i : {2, 3}) block[static_cast<std::size_t>(i)] = 2;
  SetDeviceBlock(0, block);
  ASSERT_EQ(Read(), 1);
  // The copy is what later writes start from: the screen upload's bytes change there.
  m_page->ConfigBlockCopy()[33] = 2;
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  const auto written = DeviceBlock(0);
  // The offsets left out are the ones the PC fills itself, such as the clock in 35 to 41 and the
  // interval in 43 and 44, together with 16 and 33, which are checked below.
  for (int i : {9, 10, 11, 12, 13, 14, 15, 17, 23, 24, 26, 27, 28, 29, 30, 31, 32, 34, 42, 45, 46, 47}) {
    EXPECT_EQ(written[static_cast<std::size_t>(i)], block[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(written[33], 2);
  EXPECT_EQ(written[16], 0);
}

TEST_F(KeyboardBlockTest, AFailedReadChangesNothing) {
  ASSERT_EQ(Read(), 1);
  const KeyboardConfigBlock copy = m_page->ConfigBlockCopy();
  const KeyboardLightState state = m_page->LightState();
  const LightInfoRecord info = m_page->Profile().GetLightInfo();
  const int interval = m_page->GetFrameInterval();
  const std::string file = [&] {
    std::ifstream in(ProfileFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The new block differs from the one read before, so a read applied only in part would show in
  // one of the comparisons.
  std::vector<std::uint8_t> other(48, 0x33);
  other[0] = 0;
  SetDeviceBlock(0, other);
  for (int skip : {0, 1}) {  // the profile byte's read, then the block's
    // With skip 1 the profile byte arrives and only the block fails, so nothing may be taken over
    // until both reads have succeeded.
    m_keyboard->InjectFault(sim::SimFault{sim::SimFaultKind::StatusFF, skip, 1});
    EXPECT_EQ(Read(), 0) << skip;
    EXPECT_EQ(m_page->ConfigBlockCopy().bytes, copy.bytes);
    EXPECT_EQ(m_page->LightState(), state);
    EXPECT_EQ(m_page->Profile().GetLightInfo(), info);
    EXPECT_EQ(m_page->GetFrameInterval(), interval);
    std::ifstream in(ProfileFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), file);
  }
}

TEST_F(KeyboardBlockTest, WriteResultsReachTheCaller) {
  struct Case {
    int skip;  // packets let through: 0 the begin, 1 the write, 2 the end
    sim::SimFaultKind fault;
    int result;
  };
  // Status FF at the begin or the end gives -102 and FE on the write gives -103. A failed begin
  // does not stop the sequence: the write and the end are still sent.
  for (const Case c : {Case{0, sim::SimFaultKind::StatusFF, -102}, Case{1, sim::SimFaultKind::StatusFE, -103},
                       Case{2, sim::SimFaultKind::StatusFF, -102}}) {
    m_keyboard->ClearLog();
    m_keyboard->InjectFault(sim::SimFault{c.fault, c.skip, 1});
    EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), c.result) << c.skip;
    EXPECT_EQ(Commands(), (std::vector<int>{0x01, 0x06, 0x02})) << c.skip;  // the transfer always ends
  }
  m_page->CloseCommandChannels();
  // A closed channel gives 0, distinct from the 1 of success and the negative results of a refused
  // packet.
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 0);
}

TEST_F(KeyboardBlockTest, RestoringDefaultsKeepsTheFrameInterval) {
  m_page->SetFrameInterval(250);
  LightInfoRecord changed = m_page->Profile().GetLightInfo();
  changed.bytes[0] = 7;
  m_page->SetLightSettings(changed.Word(0), changed.Word(1), changed.Word(2), changed.Word3());
  // Mode 7 is saved first so that the file differs from the defaults; otherwise finding mode 1 in
  // it at the end would prove nothing.
  m_page->SaveDeviceProfile();
  m_page->RestoreDefaultProfile();
  EXPECT_EQ(m_page->GetFrameInterval(), 250);
  EXPECT_EQ(m_page->Profile().GetLightInfo().Mode(), 1);
  CKeyboardProfiledata stored;
  stored.LoadProfile(Wide(ProfileFile()));
  EXPECT_EQ(stored.GetLightInfo().Mode(), 1);
}

// Live colours: only the host-rendered modes 29 and 30 stream them; a failed send makes the next
// sends wait 200 ms without stopping the caller.
TEST_F(KeyboardBlockTest, LiveColoursStreamInHostModesAndWaitAfterAFailure) {
  platform::ManualClock clock(10000);
  // The LED map is filled here, and KeyLedOf has no LED to give for a key before that.
  ASSERT_TRUE(m_page->ReadDeviceInfo());
  const int esc = m_page->KeyLedOf(0);
  ASSERT_NE(esc, CMorvantaKeyboardDevice::kNoSlot);
  m_page->SetLedColour(0, 0x80FF4020u);  // red 0x20, green 0x40, blue 0xFF at brightness 0x80
  auto streamed = [&] {
    int n = 0;
    for (int c : Commands()) n += c == 0x12;
    return n;
  };
  LightInfoRecord info = m_page->Profile().GetLightInfo();
  info.bytes[0] = 3;
  m_page->SetLightSettings(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  m_keyboard->ClearLog();
  m_page->SendLiveColours();
  EXPECT_EQ(streamed(), 0);
  info.bytes[0] = 29;
  m_page->SetLightSettings(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  m_page->SendLiveColours();
  ASSERT_GT(streamed(), 0);
  const auto live = m_keyboard->Region(sim::SimRegion::LiveColours);
  // The colour is scaled by the brightness byte before it is sent: 0x20 * 0x80 >> 8 is 0x10, 0x40
  // gives 0x20 and 0xFF gives 0x7F. The three bytes sit at three times the LED index, not the key
  // position.
  EXPECT_EQ(live[3u * esc], 0x20 * 0x80 >> 8);
  EXPECT_EQ(live[3u * esc + 1], 0x40 * 0x80 >> 8);
  EXPECT_EQ(live[3u * esc + 2], 0xFF * 0x80 >> 8);

  m_keyboard->InjectFault(sim::SimFault{sim::SimFaultKind::StatusFF, 0, 1});
  const std::uint64_t before = platform::NowMs();
  m_page->SendLiveColours();  // fails
  EXPECT_EQ(platform::NowMs(), before);  // nothing slept
  m_keyboard->ClearLog();
  // The clock moves only when told to. 100 ms after the failure is still inside the 200 ms wait;
  // the further 150 ms make 250 and end it.
  clock.Advance(100);
  m_page->SendLiveColours();
  EXPECT_EQ(streamed(), 0);
  clock.Advance(150);
  m_page->SendLiveColours();
  EXPECT_GT(streamed(), 0);
}

}  // namespace
}  // namespace kbtest
