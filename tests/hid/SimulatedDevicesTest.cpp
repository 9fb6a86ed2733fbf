// The simulated devices as the program sees them: on the default bus through
// LOMAR_SIMULATED_DEVICES, with the interfaces the device tables match, and their own behaviour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SimFixture.h"
#include "sim/SimKinds.h"
#include "sim/SimCatalog.h"
#include "sim/SimReceiver.h"

namespace {

using hidtest::CSimFixture;

// Each test runs in a process of its own, so the default bus is built here for the first time.
TEST(SimulatedDevices, EnvironmentAddsThemToTheDefaultBus) {
  setenv("LOMAR_SIMULATED_DEVICES", "keyboard, headset,unknown", 1);
  HidChannel channel;
  ASSERT_TRUE(channel.EnumeratePaths());
  bool keyboard = false, headset = false;
  while (const wchar_t* p = channel.NextPath()) {
    const std::wstring path = p;
    if (path.find(L"vid_320f&pid_5055&mi_01&col04#sim") != std::wstring::npos) keyboard = true;
    if (path.find(L"vid_0c76&pid_1630&mi_03#sim") != std::wstring::npos) headset = true;
  }
  EXPECT_TRUE(keyboard);
  EXPECT_TRUE(headset);
}

// The rows of the supported-interface table: vid, pid, mi, col, usage page, usage.
struct TableRow {
  const char* device;
  std::uint16_t vid, pid;
  int mi, col;
  std::uint16_t page, usage;
};

class SimInterfaces : public CSimFixture, public ::testing::WithParamInterface<TableRow> {};

TEST_P(SimInterfaces, PresentTheInterfacesTheTablesMatch) {
  const TableRow& row = GetParam();
  m_simBus.Plug(sim::MakeSimDevice(row.device));
  const std::wstring path = FindPath(row.vid, row.pid, row.page, row.usage);
  ASSERT_FALSE(path.empty());
  HidChannel channel(&m_hid);
  ASSERT_EQ(channel.OpenPath(path.c_str(), TRUE, FALSE, TRUE, FALSE), 1);
  EXPECT_EQ(channel.interfaceNumber, row.mi);
  EXPECT_EQ(channel.collectionNumber, row.col);
  EXPECT_EQ(channel.caps.UsagePage, row.page);
  EXPECT_EQ(channel.caps.Usage, row.usage);
  EXPECT_EQ(channel.attributes.VendorID, row.vid);
  EXPECT_EQ(channel.attributes.ProductID, row.pid);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SimInterfaces,
    ::testing::Values(TableRow{"keyboard", 0x320F, 0x5055, 1, 4, 0xFF1C, 0x92},
                      TableRow{"keyboard", 0x320F, 0x5055, 1, 3, 0x0C, 0x01},
                      TableRow{"keyboard-receiver", 0x320F, 0x5088, 1, 4, 0xFF1C, 0x92},
                      TableRow{"keyboard-receiver", 0x320F, 0x5088, 1, 3, 0x0C, 0x01},
                      TableRow{"mouse", 0x0000, 0x0000, 1, 4, 0xFF1C, 0x92},
                      TableRow{"mouse", 0x0000, 0x0000, 1, 3, 0x0C, 0x01},
                      TableRow{"mouse-receiver", 0x320F, 0x221D, 1, 4, 0xFF1C, 0x92},
                      TableRow{"mouse-receiver", 0x320F, 0x221D, 1, 3, 0x0C, 0x01},
                      TableRow{"mousepad", 0x320F, 0x1004, 1, 4, 0xFF1C, 0x92},
                      TableRow{"mousepad", 0x320F, 0x1004, 1, 3, 0x0C, 0x01},
                      TableRow{"headset", 0x0C76, 0x1630, 3, 0, 0x0C, 0x01}));

TEST_F(CSimFixture, HeadsetTakesLightReportsAndCommandsOnOneCollection) {
  auto headset = std::make_shared<sim::CSimHeadset>();
  m_simBus.Plug(headset);
  HidChannel channel(&m_hid);
  const std::wstring path = FindPath(0x0C76, 0x1630, 0x0C, 0x01);
  ASSERT_EQ(channel.OpenPath(path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  std::uint8_t light[17] = {0xFF, 0x22, 0xAA, 0, 1, 2, 3, 4, 5, 6, 7};
  ASSERT_TRUE(channel.WriteReport(light, sizeof light, nullptr, 1000));
  const auto reports = headset->OtherReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].bytes, std::vector<std::uint8_t>(light, light + 17));
  channel.CloseChannel();

  CHidTransport t(&m_hid);
  ASSERT_TRUE(OpenCommand(t, *headset, 0, 0x0C, 0x01));
  std::uint8_t info[37];
  ASSERT_EQ(t.ReadInfoBlock(info), 1);
  EXPECT_EQ(info[5], 13);
  EXPECT_EQ(ChunkLengths(*headset, 0x03), std::vector<int>({37}));  // link mode never set: wired
  // The headset's sync reports reach a reader of the same collection.
  ASSERT_EQ(channel.OpenPath(path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  headset->SendSyncEvent(0x0401);
  std::uint8_t report[64];
  DWORD got = 0;
  ASSERT_TRUE(channel.ReadReport(report, sizeof report, &got, 1000));
  EXPECT_EQ(std::vector<std::uint8_t>(report, report + got), std::vector<std::uint8_t>({1, 0x01, 0x04}));
}

TEST_F(CSimFixture, ReceiverRelaysTheDevicesSyncReports) {
  auto mouse = std::make_shared<sim::CSimMouse>();
  auto receiver = sim::CSimReceiver::ForMouse(mouse);
  m_simBus.Plug(receiver);
  HidChannel sync(&m_hid);
  ASSERT_EQ(sync.OpenPath(FindPath(0x320F, 0x221D, 0x0C, 0x01).c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  mouse->SendSyncEvent(0x1123);
  DWORD got = 0;
  ASSERT_TRUE(sync.ReadReport(sync.inputReport.data(), sync.caps.InputReportByteLength, &got, 1000));
  ASSERT_TRUE(sync.UnpackReport(sync.inputReport.data(), static_cast<std::uint16_t>(got), HidP_Input,
                                sync.inputData.data(), sync.inputDataCount, sync.preparsedData));
  EXPECT_EQ(sync.inputData[0].usages[0], 0x1123);
  // Out of range, nothing comes through.
  receiver->SetLinked(false);
  mouse->SendSyncEvent(0x0401);
  EXPECT_FALSE(sync.ReadReport(sync.inputReport.data(), sync.caps.InputReportByteLength, &got, 0));
}

// One mouse paired with its receiver and on its cable at once: its sync reports take the cable
// while it is plugged and the receiver once it is pulled; commands reach the same memory both ways.
TEST_F(CSimFixture, DeviceOnItsCableAndItsReceiverAtOnce) {
  auto mouse = std::make_shared<sim::CSimMouse>();
  auto receiver = sim::CSimReceiver::ForMouse(mouse);
  m_simBus.Plug(receiver);
  m_simBus.Plug(mouse);
  HidChannel radio(&m_hid);
  HidChannel cable(&m_hid);
  ASSERT_EQ(radio.OpenPath(FindPath(0x320F, 0x221D, 0x0C, 0x01).c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  ASSERT_EQ(cable.OpenPath(FindPath(mouse->VendorId(), mouse->ProductId(), 0x0C, 0x01).c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  DWORD got = 0;
  mouse->SendSyncEvent(0x1123);
  EXPECT_TRUE(cable.ReadReport(cable.inputReport.data(), cable.caps.InputReportByteLength, &got, 1000));
  EXPECT_FALSE(radio.ReadReport(radio.inputReport.data(), radio.caps.InputReportByteLength, &got, 0));
  cable.CloseChannel();
  m_simBus.Unplug(mouse);
  mouse->SendSyncEvent(0x1124);
  EXPECT_TRUE(radio.ReadReport(radio.inputReport.data(), radio.caps.InputReportByteLength, &got, 1000))
      << "the receiver relays once the cable is out";
  m_simBus.Plug(mouse);
  HidChannel again(&m_hid);
  ASSERT_EQ(again.OpenPath(FindPath(mouse->VendorId(), mouse->ProductId(), 0x0C, 0x01).c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  mouse->SendSyncEvent(0x1125);
  EXPECT_TRUE(again.ReadReport(again.inputReport.data(), again.caps.InputReportByteLength, &got, 1000));
  EXPECT_FALSE(radio.ReadReport(radio.inputReport.data(), radio.caps.InputReportByteLength, &got, 0));
}

// A path is only text from the caller: one naming no simulated node is simply not found.
TEST_F(CSimFixture, PathsNamingNoNodeAreNotFound) {
  auto mouse = std::make_shared<sim::CSimMouse>();
  m_simBus.Plug(mouse);
  const std::vector<std::wstring> paths{
      L"\\\\?\\hid#vid_320f&pid_221d#sim99999999999999999999",
      L"\\\\?\\hid#vid_320f&pid_221d#sim4294967297",
      L"\\\\?\\hid#vid_320f&pid_221d#sim",
  };
  for (const std::wstring& path : paths) {
    HidChannel channel(&m_hid);
    EXPECT_EQ(channel.OpenPath(path.c_str(), TRUE, TRUE, TRUE, FALSE), 0);
    EXPECT_EQ(channel.LastOpenError(), hid::kHidOpenNotFound);
    EXPECT_FALSE(channel.IsOpen());
  }
}

}  // namespace
