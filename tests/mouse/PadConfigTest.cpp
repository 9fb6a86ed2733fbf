// The pad page's on-board light block and its sync interface against the simulated pad.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <filesystem>

#include "device/DeviceFolders.h"
#include "device/TempDir.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "mouse/MorvantaMousePadDevice.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"

namespace {

// Drives the pad page against a simulated pad and compares the page's copy of the light block with
// the bytes in the pad's memory. The fixture builds bus, pad and page but leaves the channel
// closed; a test that needs the device calls Plug first. Reads turn a device mode code into its
// list index and turn the speed round, and writes undo both. The sync tests send events from the
// pad and poll the page's counters, because a thread of the page receives them. The last test
// fills the same copy from a profile file, with no device.
template <class F>
bool WaitUntil(F done) {
  // Up to 400 rounds of 5 ms give a limit of about two seconds; the call after the loop catches a
  // change during the last sleep.
  for (int i = 0; i < 400; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

class PadConfigTest : public ::testing::Test {
 protected:
  PadConfigTest() {
    m_hid.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus));
    m_pad = std::make_shared<sim::CSimMousePad>();
    m_page = std::make_unique<CMorvantaMousePadDevice>(&m_hid);
    // Code 3 stands at entries 1 and 3 so that a test can tell which of two equal codes a read
    // picks.
    m_page->SetDeviceModeCodes({0x10, 3, 7, 3});
  }
  // Finds the first interface of this pad with the given usage pair. The result is empty while the
  // pad is unplugged, so callers check it before opening.
  std::wstring PathOf(int usagePage, int usage) {
    std::vector<hid::HidInterfaceInfo> list;
    m_hid.Enumerate(list);
    for (const auto& i : list) {
      if (i.vendorId == m_pad->VendorId() && i.usagePage == usagePage && i.usage == usage) return i.path;
    }
    return {};
  }
  // Returns void because the ASSERT macros need that. Plugging comes before the lookup, since the
  // path exists only once the bus lists the pad.
  void Plug() {
    m_simBus.Plug(m_pad);
    const std::wstring path = PathOf(0xFF1C, 0x92);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(m_page->OpenCommandChannel(path.c_str(), CommandLink::Cable));
  }
  // Copies one profile's block straight from the pad's memory, so a write is judged without the
  // page's own read. Blocks start 50 bytes apart: profile 1 begins at byte 50.
  std::vector<std::uint8_t> Block(int profile) {
    const auto mem = m_pad->Region(sim::SimRegion::Config);
    return {mem.begin() + profile * 50, mem.begin() + profile * 50 + MousePadConfigBlock::kSize};
  }

  sim::CSimBus m_simBus;
  hid::CHidBus m_hid;
  std::shared_ptr<sim::CSimMousePad> m_pad;
  // Declared after m_hid, whose address it is given, so it is destroyed first.
  std::unique_ptr<CMorvantaMousePadDevice> m_page;
};

TEST_F(PadConfigTest, ReadConvertsModeCodeAndSpeedOfTheCurrentProfile) {
  Plug();
  std::vector<std::uint8_t> mem = m_pad->Region(sim::SimRegion::Config);
  // Byte 0 of the region names the current profile. With 2 there, the block read starts at 2 * 50
  // = 100, which is why the next values go to 100 and up.
  mem[0] = 2;
  mem[100 + 1] = 7;
  mem[100 + 3] = 0;
  mem[100 + 8] = 0x55;
  m_pad->SetRegion(sim::SimRegion::Config, 0, mem);
  int profile = -1;
  ASSERT_EQ(m_page->ReadConfigBlock(profile), 1);
  EXPECT_EQ(profile, 2);
  const MousePadConfigBlock copy = m_page->ConfigCopy();
  EXPECT_EQ(copy.bytes[MousePadConfigBlock::kMode], 2) << "code 7 is entry 2 of the code list";
  EXPECT_EQ(copy.bytes[MousePadConfigBlock::kSpeed], 4) << "device speed 0 is index 4";
  EXPECT_EQ(copy.bytes[8], 0x55);
}

TEST_F(PadConfigTest, ModeCodesAsATable) {
  struct Case {
    std::uint8_t wire;
    std::uint8_t index;
  };
  // The lowest matching entry wins; an unknown code stays as it is.
  const Case cases[] = {{0x10, 0}, {3, 1}, {7, 2}, {0x42, 0x42}};
  Plug();
  for (const Case& c : cases) {
    // Offset 1 is the mode byte of profile 0's block, so the cases rely on the pad still having
    // profile 0 as its current one.
    m_pad->SetRegion(sim::SimRegion::Config, 1, {c.wire});
    int profile = -1;
    ASSERT_EQ(m_page->ReadConfigBlock(profile), 1);
    EXPECT_EQ(m_page->ConfigCopy().bytes[MousePadConfigBlock::kMode], c.index) << int(c.wire);
  }
}

TEST_F(PadConfigTest, ReadWithAClosedChannelFailsAndLeavesTheCopy) {
  MousePadConfigBlock block;
  block.bytes[MousePadConfigBlock::kMode] = 2;
  block.bytes[MousePadConfigBlock::kSpeed] = 1;
  m_page->SetConfigCopy(block);
  // A speed index of 1 would become 4 - 1 = 3 if a failed read still converted the copy. The
  // second pass shows that repeated failures do not add up either.
  for (int pass = 0; pass < 2; ++pass) {
    int profile = 9;
    EXPECT_EQ(m_page->ReadConfigBlock(profile), 0);
    EXPECT_EQ(profile, 9);
    EXPECT_EQ(m_page->ConfigCopy().bytes, block.bytes) << "the speed index is not converted again";
    EXPECT_EQ(m_page->PreviousConfigCopy().bytes, block.bytes);
  }
}

TEST_F(PadConfigTest, WriteSendsDeviceCodesAtTheProfileOffsetAndKeepsTheCopy) {
  Plug();
  MousePadConfigBlock block;
  // A different value in each byte makes a shifted or swapped byte show up in the comparison.
  for (int i = 0; i < MousePadConfigBlock::kSize; ++i) block.bytes[i] = static_cast<std::uint8_t>(0x20 + i);
  block.bytes[MousePadConfigBlock::kMode] = 2;
  block.bytes[MousePadConfigBlock::kSpeed] = 3;
  m_page->SetConfigCopy(block);
  ASSERT_EQ(m_page->WriteConfigBlock(1, 0, 0, 0, 0), 1);
  std::vector<std::uint8_t> expected(block.bytes.begin(), block.bytes.end());
  // Index 2 goes out as code 7, and speed index 3 as 4 - 3 = 1. The page's own copy must keep the
  // index form, or the next write would convert it twice.
  expected[MousePadConfigBlock::kMode] = 7;
  expected[MousePadConfigBlock::kSpeed] = 1;
  EXPECT_EQ(Block(1), expected);
  EXPECT_EQ(m_page->ConfigCopy().bytes, block.bytes);
  int profile = -1;
  // Makes profile 1 the current one, so that the read fetches the block just written.
  m_pad->SetRegion(sim::SimRegion::Config, 0, {1});
  ASSERT_EQ(m_page->ReadConfigBlock(profile), 1);
  EXPECT_EQ(m_page->ConfigCopy().bytes, block.bytes) << "a written block reads back as the same copy";
}

TEST_F(PadConfigTest, WriteChecksTheModeIndexAndTheSpeed) {
  Plug();
  MousePadConfigBlock block;
  block.bytes[MousePadConfigBlock::kMode] = 9;   // past the code list
  block.bytes[MousePadConfigBlock::kSpeed] = 200;  // past the fastest speed
  m_page->SetConfigCopy(block);
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 0, 0, 0), 1);
  // The list has four entries, so index 9 has no code and goes out unchanged. Speed 200 would fall
  // below zero in 4 - speed and is held at 0.
  EXPECT_EQ(Block(0)[MousePadConfigBlock::kMode], 9);
  EXPECT_EQ(Block(0)[MousePadConfigBlock::kSpeed], 0);
}

TEST_F(PadConfigTest, WriteWithAClosedChannelSendsNothing) {
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 0, 0, 0), 0);
}

TEST_F(PadConfigTest, SyncEventsAsATable) {
  struct Case {
    std::uint16_t code;
    std::uint32_t syncRequests;
    std::uint32_t counted;
  };
  // Each code must raise the event count, even the last two, which raise neither of the other
  // counters.
  const Case cases[] = {{0x0401, 1, 0}, {0x0404, 0, 1}, {0x0403, 0, 0}, {0x1123, 0, 0}};
  Plug();
  const std::wstring sync = PathOf(0x0C, 0x01);
  ASSERT_FALSE(sync.empty());
  m_page->OpenSyncInterface(sync.c_str(), CMorvantaMousePadDevice::kPadKind);
  ASSERT_TRUE(m_page->IsSyncThreadRunning());
  for (const Case& c : cases) {
    // The counters are taken before the event is sent, because the sync thread may handle it at
    // once. The other two are compared right after the event count rises, so the page must have
    // updated them by then.
    const std::uint32_t events = m_page->SyncEventCount();
    const std::uint32_t requests = m_page->DeviceSyncRequests();
    const std::uint32_t counted = m_page->CountedSyncReports();
    m_pad->SendSyncEvent(c.code);
    ASSERT_TRUE(WaitUntil([&] { return m_page->SyncEventCount() > events; })) << std::hex << c.code;
    EXPECT_EQ(m_page->DeviceSyncRequests() - requests, c.syncRequests) << std::hex << c.code;
    EXPECT_EQ(m_page->CountedSyncReports() - counted, c.counted) << std::hex << c.code;
  }
  // The thread must have ended by the time this returns, as the next line checks without waiting.
  m_page->CloseSyncInterface(CMorvantaMousePadDevice::kPadKind);
  EXPECT_FALSE(m_page->IsSyncThreadRunning());
}

TEST_F(PadConfigTest, DeviceSyncReadsTheOnBoardBlock) {
  Plug();
  m_pad->SetRegion(sim::SimRegion::Config, 0, {1});
  m_page->OnDeviceSync();
  EXPECT_EQ(m_page->ConfigCopy().bytes[MousePadConfigBlock::kMode], 1) << "code 3 is entry 1";
  EXPECT_EQ(m_page->ConfigCopy().bytes[MousePadConfigBlock::kSpeed], 3);
}

TEST_F(PadConfigTest, ProfileLightingFillsTheCopyButNotTheDirection) {
  TempDir temp;
  std::filesystem::create_directories(temp.Native("program/DefaultData"));
  std::filesystem::copy_file(std::string(LOMAR_SOURCE_DIR) + "/resources/DefaultData/MousePad.Json",
                             temp.Native("program/DefaultData/MousePad.Json"));
  CDeviceFolders::SetProgramFolder(temp.Path("program") + L"/");
  CDeviceFolders::SetLocalAppDataRoot(temp.Path("appdata") + L"/");
  m_page->SetKindName(L"MousePad");
  m_page->SetLightDocumentName(L"tavix_light");
  MousePadConfigBlock before;
  before.bytes[MousePadConfigBlock::kDirection] = 0x77;
  m_page->SetConfigCopy(before);
  // The id becomes part of a file name, so "../escape" would lead out of the profile folder; the
  // load must return 0 instead.
  for (const wchar_t* id : {L"../escape", L""}) {
    m_page->SetProfileId(id);
    EXPECT_EQ(m_page->LoadDeviceProfile(), 0) << "an id that is no time stamp names no file";
  }
  m_page->SetProfileId(L"2026_01_02_03_04_05_006");
  ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  const LightInfoRecord info = m_page->LightInfoSnapshot();
  const MousePadConfigBlock copy = m_page->ConfigCopy();
  EXPECT_EQ(info.Red(), 255) << "the shipped profile's light record";
  // The copy takes mode and speed just as the profile holds them, in index form; the change to
  // device codes belongs to the write.
  EXPECT_EQ(copy.bytes[MousePadConfigBlock::kMode], info.Mode());
  EXPECT_EQ(copy.bytes[MousePadConfigBlock::kBrightness], info.Brightness());
  EXPECT_EQ(copy.bytes[MousePadConfigBlock::kSpeed], info.Speed());
  EXPECT_EQ(copy.bytes[MousePadConfigBlock::kColourful], info.MultiColour());
  EXPECT_EQ(copy.bytes[MousePadConfigBlock::kRed], 255);
  // The load fills fields of the existing copy and does not replace it whole, so the 0x77 set
  // beforehand survives.
  EXPECT_EQ(copy.bytes[MousePadConfigBlock::kDirection], 0x77);
  // These settings are static and would otherwise outlast the temporary folder.
  CDeviceFolders::SetProgramFolder(L"");
  CDeviceFolders::SetLocalAppDataRoot(L"");
}

}  // namespace
