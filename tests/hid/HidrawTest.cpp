// Enumeration, opening and report routing of the hidraw backend on a fake sysfs and /dev tree,
// seen through HidChannel as the program sees it.
#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Sync.h"
#include "device/HidTransport.h"
#include "device/SyncHub.h"
#include "device/SyncReader.h"
#include "FakeHidraw.h"
#include "hid/HidChannel.h"
#include "sim/SimDescriptors.h"

namespace {

using hidtest::CFakeHidrawTree;

// A composite keyboard's second interface: a vendor collection (id 4) then a consumer one (id 3).
std::vector<std::uint8_t> VendorAndConsumer() {
  return {
      0x06, 0x1C, 0xFF, 0x09, 0x92, 0xA1, 0x01, 0x85, 0x04,
      0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x3F, 0x81, 0x02,
      0x09, 0x02, 0x95, 0x3F, 0x91, 0x02, 0xC0,
      0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x03,
      0x15, 0x00, 0x27, 0xFF, 0xFF, 0x00, 0x00, 0x19, 0x00, 0x2A, 0xFF, 0xFF,
      0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xC0,
  };
}

// A joystick with report id 5: X, Y, Z as one usage range (0..255, physical 0..1000), buttons 1-8.
std::vector<std::uint8_t> Joystick() {
  return {
      0x05, 0x01, 0x09, 0x04, 0xA1, 0x01, 0x85, 0x05,
      0x19, 0x30, 0x29, 0x32, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x35, 0x00, 0x46, 0xE8, 0x03,
      0x75, 0x08, 0x95, 0x03, 0x81, 0x02,
      0x05, 0x09, 0x19, 0x01, 0x29, 0x08, 0x15, 0x00, 0x25, 0x01, 0x35, 0x00, 0x45, 0x00,
      0x75, 0x01, 0x95, 0x08, 0x81, 0x02,
      0xC0,
  };
}

// count small vendor collections, each with its own input report id 1..count.
std::vector<std::uint8_t> ManyCollections(int count) {
  std::vector<std::uint8_t> d;
  for (int i = 1; i <= count; ++i) {
    const std::vector<std::uint8_t> c = {0x06, 0x00, 0xFF, 0x09, static_cast<std::uint8_t>(i), 0xA1, 0x01,
                                         0x85, static_cast<std::uint8_t>(i), 0x09, 0x01, 0x75, 0x08, 0x95, 0x02,
                                         0x81, 0x02, 0xC0};
    d.insert(d.end(), c.begin(), c.end());
  }
  return d;
}

class HidrawTest : public ::testing::Test {
 protected:
  HidrawTest() {
    m_bus.AddBackend(std::make_shared<hid::CHidBackendHidraw>(m_tree.SysRoot(), m_tree.DevRoot(), m_tree.Opener()));
  }
  std::vector<hid::HidInterfaceInfo> List() {
    std::vector<hid::HidInterfaceInfo> list;
    EXPECT_TRUE(m_bus.Enumerate(list));
    return list;
  }
  const hid::HidInterfaceInfo* Find(const std::vector<hid::HidInterfaceInfo>& list, std::uint16_t page) {
    for (const auto& i : list) {
      if (i.usagePage == page) return &i;
    }
    return nullptr;
  }

  CFakeHidrawTree m_tree;
  hid::CHidBus m_bus;
};

TEST_F(HidrawTest, CompositeInterfaceGivesOneInterfacePerCollection) {
  m_tree.AddNode(0, 0x320F, 0x5055, 0, 2, sim::BootKeyboardDescriptor());
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  struct Expected {
    std::wstring path;
    std::uint16_t page, usage;
    int mi, col;
  };
  const std::vector<Expected> expected = {
      {L"\\\\?\\hid#vid_320f&pid_5055&mi_00#hidraw0", 0x01, 0x06, 0, 0},
      {L"\\\\?\\hid#vid_320f&pid_5055&mi_01&col01#hidraw1", 0xFF1C, 0x92, 1, 1},
      {L"\\\\?\\hid#vid_320f&pid_5055&mi_01&col02#hidraw1", 0x0C, 0x01, 1, 2},
  };
  ASSERT_EQ(list.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list[i].path, expected[i].path);
    EXPECT_EQ(list[i].usagePage, expected[i].page);
    EXPECT_EQ(list[i].usage, expected[i].usage);
    EXPECT_EQ(list[i].interfaceNumber, expected[i].mi);
    EXPECT_EQ(list[i].collectionNumber, expected[i].col);
    EXPECT_EQ(list[i].versionNumber, 0x0105);
  }
}

TEST_F(HidrawTest, ANodeNumberReusedByAnotherDeviceIsReadAfresh) {
  m_tree.AddNode(0, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  ASSERT_EQ(List().size(), 2u);
  EXPECT_EQ(List().front().productId, 0x5055);  // a second pass over the same node
  m_tree.RemoveNode(0);
  EXPECT_TRUE(List().empty());
  m_tree.AddNode(0, 0x0C76, 0x1630, 3, 4, sim::HeadsetDescriptor());
  const auto list = List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].vendorId, 0x0C76);
  EXPECT_EQ(list[0].productId, 0x1630);
  EXPECT_EQ(list[0].path, std::wstring(L"\\\\?\\hid#vid_0c76&pid_1630&mi_03#hidraw0"));
}

TEST_F(HidrawTest, SingleCollectionAndSingleInterfacePaths) {
  m_tree.AddNode(2, 0x0C76, 0x1630, 3, 4, sim::HeadsetDescriptor());
  m_tree.AddNode(3, 0x1234, 0x0001, 0, 1, sim::BootMouseDescriptor());
  const auto list = List();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, L"\\\\?\\hid#vid_0c76&pid_1630&mi_03#hidraw2");  // one collection: no "col"
  EXPECT_EQ(list[1].path, L"\\\\?\\hid#vid_1234&pid_0001#hidraw3");        // one interface: no "mi"
}

TEST_F(HidrawTest, EachHandleReceivesOnlyItsCollectionsReports) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  HidChannel vendor(&m_bus);
  HidChannel consumer(&m_bus);
  ASSERT_EQ(vendor.OpenPath(Find(list, 0xFF1C)->path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  ASSERT_EQ(consumer.OpenPath(Find(list, 0x0C)->path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  EXPECT_EQ(vendor.caps.InputReportByteLength, 64);
  EXPECT_EQ(vendor.caps.OutputReportByteLength, 64);
  EXPECT_EQ(consumer.caps.InputReportByteLength, 3);

  std::vector<std::uint8_t> reply(64, 0);
  reply[0] = 4;
  reply[3] = 0x03;
  m_tree.Emit(1, {3, 0x01, 0x04});
  m_tree.Emit(1, reply);
  m_tree.Emit(1, {3, 0x02, 0x04});

  std::uint8_t buffer[64];
  DWORD got = 0;
  ASSERT_TRUE(consumer.ReadReport(buffer, 3, &got, 1000));
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + got), std::vector<std::uint8_t>({3, 0x01, 0x04}));
  ASSERT_TRUE(consumer.ReadReport(buffer, 3, &got, 1000));
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + got), std::vector<std::uint8_t>({3, 0x02, 0x04}));
  EXPECT_FALSE(consumer.ReadReport(buffer, 3, &got, 0));

  ASSERT_TRUE(vendor.ReadReport(buffer, 64, &got, 1000));
  EXPECT_EQ(got, 64u);
  EXPECT_EQ(buffer[0], 4);
  EXPECT_EQ(buffer[3], 0x03);
  EXPECT_FALSE(vendor.ReadReport(buffer, 64, &got, 0));
}

TEST_F(HidrawTest, ReportsWithoutIdsGetIdZeroAndWritesKeepTheirId) {
  m_tree.AddNode(0, 0x320F, 0x5055, 0, 2, sim::BootKeyboardDescriptor());
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  HidChannel keyboard(&m_bus);
  ASSERT_EQ(keyboard.OpenPath(list[0].path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  EXPECT_EQ(keyboard.caps.InputReportByteLength, 9);
  m_tree.Emit(0, {0x02, 0, 0x04, 0, 0, 0, 0, 0});
  std::uint8_t buffer[9];
  DWORD got = 0;
  ASSERT_TRUE(keyboard.ReadReport(buffer, 9, &got, 1000));
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + got), std::vector<std::uint8_t>({0, 0x02, 0, 0x04, 0, 0, 0, 0, 0}));

  HidChannel vendor(&m_bus);
  ASSERT_EQ(vendor.OpenPath(Find(list, 0xFF1C)->path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  std::uint8_t request[64] = {4, 1, 0, 1};
  ASSERT_TRUE(vendor.WriteReport(request, 64, &got, 1000));
  EXPECT_EQ(got, 64u);
  const auto written = m_tree.Received(1, 0);
  ASSERT_EQ(written.size(), 64u);
  EXPECT_EQ(written[0], 4);
  EXPECT_EQ(written[3], 1);
}

TEST_F(HidrawTest, MissingPermissionIsAClearResult) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  m_tree.DenyAccess(1);
  const auto list = List();
  HidChannel channel(&m_bus);
  EXPECT_EQ(channel.OpenPath(list[0].path.c_str(), TRUE, TRUE, TRUE, FALSE), 0);
  EXPECT_EQ(channel.LastOpenError(), hid::kHidOpenDenied);
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_TRUE(channel.inputReport.empty());
}

TEST_F(HidrawTest, UnplugEndsAReadAtOnce) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  HidChannel channel(&m_bus);
  ASSERT_EQ(channel.OpenPath(Find(list, 0x0C)->path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  std::atomic<int> result{-1};
  std::thread reader([&] {
    std::uint8_t buffer[3];
    result = channel.ReadReport(buffer, 3, nullptr, INFINITE);
  });
  while (channel.readPending == 0) std::this_thread::yield();
  m_tree.Unplug(1);
  reader.join();
  EXPECT_EQ(result, FALSE);
  std::uint8_t request[64] = {4};
  EXPECT_FALSE(channel.WriteReport(request, 64, nullptr, 1000));
}

TEST_F(HidrawTest, EnumerationWithNothingPresent) {
  HidChannel channel(&m_bus);
  EXPECT_TRUE(channel.EnumeratePaths());
  EXPECT_EQ(channel.pathCount, 0u);
  EXPECT_EQ(channel.NextPath(), nullptr);
}

TEST_F(HidrawTest, ManyInterfacesStayReadableAndCollectionNumbersAreHex) {
  m_tree.AddNode(4, 0x320F, 0x5055, 2, 3, ManyCollections(10));
  HidChannel channel(&m_bus);
  ASSERT_TRUE(channel.EnumeratePaths());
  ASSERT_EQ(channel.pathCount, 10u);
  std::vector<std::wstring> paths;
  while (const wchar_t* p = channel.NextPath()) paths.emplace_back(p);
  ASSERT_EQ(paths.size(), 10u);
  EXPECT_EQ(channel.NextPath(), nullptr);
  EXPECT_NE(paths[8].find(L"&col09#"), std::wstring::npos);
  EXPECT_NE(paths[9].find(L"&col0a#"), std::wstring::npos);

  // Case does not matter in a path: "&MI_02" and "&COL0A" are read as 2 and 10.
  std::wstring upper = paths[9];
  std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return std::towupper(c); });
  ASSERT_EQ(channel.OpenPath(upper.c_str(), TRUE, FALSE, TRUE, FALSE), 1);
  EXPECT_EQ(channel.interfaceNumber, 2);
  EXPECT_EQ(channel.collectionNumber, 10);
  EXPECT_EQ(channel.caps.Usage, 10);
  channel.FreePaths();
  EXPECT_EQ(channel.pathCount, 0u);
}

TEST_F(HidrawTest, OpenFailsOnAMissingPathAndThenSucceeds) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  HidChannel channel(&m_bus);
  EXPECT_EQ(channel.OpenPath(L"\\\\?\\hid#vid_320f&pid_5055&mi_01&col01#hidraw9", TRUE, TRUE, TRUE, FALSE), 0);
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_EQ(channel.LastOpenError(), hid::kHidOpenNotFound);
  EXPECT_EQ(channel.OpenPath(list[0].path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  EXPECT_TRUE(channel.IsOpen());
  EXPECT_EQ(channel.attributes.VendorID, 0x320F);
  EXPECT_EQ(channel.attributes.ProductID, 0x5055);
}

TEST_F(HidrawTest, ExclusiveOpenKeepsOtherWritersOut) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  HidChannel first(&m_bus);
  HidChannel second(&m_bus);
  ASSERT_EQ(first.OpenPath(list[0].path.c_str(), TRUE, TRUE, TRUE, TRUE), 1);
  EXPECT_EQ(second.OpenPath(list[0].path.c_str(), TRUE, TRUE, TRUE, FALSE), 0);
  EXPECT_EQ(second.LastOpenError(), hid::kHidOpenSharingViolation);
  EXPECT_EQ(second.OpenPath(list[0].path.c_str(), TRUE, FALSE, TRUE, FALSE), 1);  // readers may
  second.CloseChannel();
  first.CloseChannel();
  EXPECT_EQ(second.OpenPath(list[0].path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
}

// A reader on one of our worker threads waits without a time-out on a silent device: stopping the
// worker ends its read at once, and the channel stays open for others.
TEST_F(HidrawTest, StoppingAWorkerEndsItsEndlessReadAndLeavesTheChannelOpen) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  HidChannel channel(&m_bus);
  ASSERT_EQ(channel.OpenPath(Find(list, 0x0C)->path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  std::atomic<int> result{-1};
  platform::WorkerSlot worker;
  ASSERT_TRUE(worker.Start("lomar-test", [&](platform::ThreadParam*) {
    std::uint8_t buffer[3];
    result = channel.ReadReport(buffer, 3, nullptr, INFINITE);
    return 0u;
  }));
  while (channel.readPending == 0) std::this_thread::yield();
  const auto began = std::chrono::steady_clock::now();
  EXPECT_TRUE(worker.Stop(1000));
  worker.Join();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
  EXPECT_EQ(result, FALSE);
  EXPECT_EQ(channel.readPending, 0u);
  EXPECT_TRUE(channel.IsOpen());
  // A read on a thread that is not a worker is not touched by it.
  std::uint8_t buffer[64];
  EXPECT_FALSE(channel.ReadReport(buffer, 64, nullptr, 1));
}

// The shared sync reader on a hidraw node: the node's descriptor tells when a report waits, a
// report of the other collection is read past, and a node that hung up is not polled again.
TEST_F(HidrawTest, ASyncReaderWatchesTheNodeAndLeavesItAloneOnceUnplugged) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  CHidTransport sync(&m_bus);
  sync.OpenSyncLink(Find(list, 0x0C)->path.c_str(), TransportLink::Cable);
  ASSERT_TRUE(sync.IsSyncLinkOpen(TransportLink::Cable));
  const std::shared_ptr<hid::CHidHandle> handle = sync.SyncInputHandle(TransportLink::Cable);
  ASSERT_NE(handle, nullptr);
  const auto ready = [&] {
    pollfd fd{handle->InputReadyFd(), POLLIN, 0};
    return poll(&fd, 1, 0) == 1;
  };
  EXPECT_FALSE(ready());
  m_tree.Emit(1, {3, 0x01, 0x04});
  EXPECT_TRUE(ready());
  std::uint16_t code = 0;
  EXPECT_EQ(sync.ReadSyncReport(TransportLink::Cable, code, 0), CHidTransport::SyncRead::Event);
  EXPECT_EQ(code, 0x0401);
  EXPECT_FALSE(ready());

  std::mutex mutex;
  std::vector<std::uint16_t> codes;
  CSyncReader reader;
  reader.Start(sync, TransportLink::Cable, [&](std::uint16_t c) {
    std::lock_guard<std::mutex> lock(mutex);
    codes.push_back(c);
  });
  const auto seen = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return codes;
  };
  std::vector<std::uint8_t> vendorReply(64, 0);
  vendorReply[0] = 4;
  m_tree.Emit(1, vendorReply);
  m_tree.Emit(1, {3, 0x23, 0x10});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (seen().empty() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(seen(), std::vector<std::uint16_t>{0x1023});

  m_tree.Unplug(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const std::uint64_t rounds = CSyncHub::Shared().Rounds();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(CSyncHub::Shared().Rounds(), rounds) << "a hung-up node is not polled in a loop";
  EXPECT_TRUE(reader.Stop(1000));
}

TEST_F(HidrawTest, ShortTimeOutOnASilentDeviceLeavesNothingPending) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  const auto list = List();
  HidChannel channel(&m_bus);
  ASSERT_EQ(channel.OpenPath(list[0].path.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  std::uint8_t buffer[64];
  DWORD got = 77;
  EXPECT_FALSE(channel.ReadReport(buffer, 64, &got, 1));
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(channel.readPending, 0u);
  EXPECT_EQ(channel.writePending, 0u);
}

TEST_F(HidrawTest, ValueRangeGivesOneItemPerUsageAndDecodes) {
  m_tree.AddNode(5, 0x1234, 0x0002, 0, 1, Joystick());
  const auto list = List();
  HidChannel channel(&m_bus);
  ASSERT_EQ(channel.OpenPath(list[0].path.c_str(), TRUE, FALSE, TRUE, FALSE), 1);
  ASSERT_EQ(channel.caps.NumberInputValueCaps, 1);
  ASSERT_EQ(channel.caps.NumberInputButtonCaps, 1);
  ASSERT_EQ(channel.inputDataCount, 4u);
  EXPECT_EQ(channel.inputData[0].isButtonData, 1);
  EXPECT_EQ(channel.inputData[0].maxUsageLength, 8u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(channel.inputData[1 + i].isButtonData, 0);
    EXPECT_EQ(channel.inputData[1 + i].usage, 0x30 + i);
  }

  // A report whose id matches no item leaves every item as it was.
  const std::uint8_t other[5] = {9, 1, 2, 3, 4};
  EXPECT_TRUE(channel.UnpackReport(other, 5, HidP_Input, channel.inputData.data(), channel.inputDataCount,
                                   channel.preparsedData));
  for (const auto& item : channel.inputData) EXPECT_EQ(item.isDataSet, 0);

  const std::uint8_t report[5] = {5, 10, 20, 255, 0x05};
  ASSERT_TRUE(channel.UnpackReport(report, 5, HidP_Input, channel.inputData.data(), channel.inputDataCount,
                                   channel.preparsedData));
  const auto& buttons = channel.inputData[0];
  EXPECT_EQ(buttons.usages[0], 1);
  EXPECT_EQ(buttons.usages[1], 3);
  EXPECT_EQ(buttons.usages[2], 0);
  const int raw[3] = {10, 20, 255};
  const int scaled[3] = {10 * 1000 / 255, 20 * 1000 / 255, 1000};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(channel.inputData[1 + i].value, static_cast<std::uint32_t>(raw[i]));
    EXPECT_EQ(channel.inputData[1 + i].scaledValue, scaled[i]);
    EXPECT_EQ(channel.inputData[1 + i].isDataSet, 1);
  }
}

// One signed 32-bit value with report id 6 over the whole int32 range, logical and physical.
std::vector<std::uint8_t> FullRangeValue() {
  return {
      0x05, 0x01, 0x09, 0x04, 0xA1, 0x01, 0x85, 0x06, 0x09, 0x30,
      0x17, 0x00, 0x00, 0x00, 0x80, 0x27, 0xFF, 0xFF, 0xFF, 0x7F,
      0x37, 0x00, 0x00, 0x00, 0x80, 0x47, 0xFF, 0xFF, 0xFF, 0x7F,
      0x75, 0x20, 0x95, 0x01, 0x81, 0x02, 0xC0,
  };
}

TEST_F(HidrawTest, ThirtyTwoBitSignedValueDecodesOverItsWholeRange) {
  m_tree.AddNode(6, 0x1234, 0x0003, 0, 1, FullRangeValue());
  const auto list = List();
  HidChannel channel(&m_bus);
  ASSERT_EQ(channel.OpenPath(list[0].path.c_str(), TRUE, FALSE, TRUE, FALSE), 1);
  ASSERT_EQ(channel.inputDataCount, 1u);
  ASSERT_EQ(channel.caps.InputReportByteLength, 5);
  struct Case {
    std::uint32_t raw;
    std::int32_t scaled;
  };
  const std::vector<Case> cases{{0, 0},
                                {1, 1},
                                {0x7FFFFFFF, 2147483647},
                                {0xFFFFFFFF, -1},
                                {0x80000000, -2147483647 - 1},
                                {0x80000001, -2147483647}};
  for (const Case& c : cases) {
    const std::uint8_t report[5] = {6, static_cast<std::uint8_t>(c.raw), static_cast<std::uint8_t>(c.raw >> 8),
                                    static_cast<std::uint8_t>(c.raw >> 16), static_cast<std::uint8_t>(c.raw >> 24)};
    ASSERT_TRUE(channel.UnpackReport(report, 5, HidP_Input, channel.inputData.data(), channel.inputDataCount,
                                     channel.preparsedData));
    const HidDataItem& item = channel.inputData[0];
    EXPECT_EQ(item.value, c.raw);
    EXPECT_EQ(item.status, HIDP_STATUS_SUCCESS) << std::hex << c.raw;
    EXPECT_EQ(item.scaledValue, c.scaled) << std::hex << c.raw;
  }
}

TEST_F(HidrawTest, PresenceProbeNeedsNoAccessRights) {
  m_tree.AddNode(1, 0x320F, 0x5055, 1, 2, VendorAndConsumer());
  m_tree.DenyAccess(1);  // a probe does not open the node for reading or writing
  const auto list = List();
  HidChannel probe(&m_bus);
  EXPECT_EQ(probe.OpenPath(list[0].path.c_str(), FALSE, FALSE, FALSE, FALSE), 1);
  EXPECT_EQ(m_tree.OpenCount(1), 0u);
  probe.CloseChannel();
  std::filesystem::remove(m_tree.DevRoot() + "/hidraw1");
  EXPECT_EQ(probe.OpenPath(list[0].path.c_str(), FALSE, FALSE, FALSE, FALSE), 0);
}

}  // namespace
