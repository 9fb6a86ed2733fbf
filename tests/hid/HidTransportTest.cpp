// The command transport against the simulated devices, through the same HID layer that talks
// to real hidraw devices.
#include <algorithm>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "SimFixture.h"
#include "device/CommandPacket.h"
#include "sim/SimKinds.h"
#include "sim/SimReceiver.h"

namespace {

using hidtest::CSimFixture;

// The constructor plugs in a keyboard but opens nothing, so a test can ignore it and open a
// receiver or a mouse with a transport of its own.
class TransportTest : public CSimFixture {
 protected:
  TransportTest() {
    m_keyboard = std::make_shared<sim::CSimKeyboard>();
    m_simBus.Plug(m_keyboard);
  }
  // Kept out of the constructor because ASSERT_TRUE needs a function that returns void. The last
  // argument is 1 for the devices opened on their cable in these tests and 2 for the receivers.
  void OpenWired() { ASSERT_TRUE(OpenCommand(m_transport, *m_keyboard, 1)); }

  // The test keeps its own reference, so the keyboard's memory and packet log can still be read,
  // and the keyboard plugged in again, after the bus has let go of it.
  std::shared_ptr<sim::CSimKeyboard> m_keyboard;
  // Declared last, so it is destroyed before the keyboard and before the base class's m_hid that
  // it points to.
  CHidTransport m_transport{&m_hid};
};

TEST_F(TransportTest, InfoBlockTakesOnePacketOnTheCable) {
  OpenWired();
  std::uint8_t info[37] = {};
  ASSERT_EQ(m_transport.ReadInfoBlock(info), 1);
  const auto expected = m_keyboard->Region(sim::SimRegion::Info);
  EXPECT_EQ(std::vector<std::uint8_t>(info, info + 37), expected);
  // 37 bytes fit into one packet, as a packet on the cable carries up to 56 bytes of data.
  EXPECT_EQ(ChunkLengths(*m_keyboard, 0x03), std::vector<int>({37}));
}

TEST_F(TransportTest, InfoBlockTakesTwentyFourByteChunksThroughTheReceiver) {
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  auto receiver = sim::CSimReceiver::ForKeyboard(keyboard);
  m_simBus.Plug(receiver);
  CHidTransport t(&m_hid);
  ASSERT_TRUE(OpenCommand(t, *receiver, 2));
  std::uint8_t info[37] = {};
  ASSERT_EQ(t.ReadInfoBlock(info), 1);
  EXPECT_EQ(std::vector<std::uint8_t>(info, info + 37), keyboard->Region(sim::SimRegion::Info));
  // The log is read from the keyboard behind the receiver, so these are the chunks that reached
  // the device: 24 + 13 = 37.
  EXPECT_EQ(ChunkLengths(*keyboard, 0x03), std::vector<int>({24, 13}));
  const auto packets = keyboard->Packets();
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1].bytes[5], 24);  // second chunk at offset 24
}

TEST_F(TransportTest, DeviceAcceptsTheChecksumOfEveryRequest) {
  OpenWired();
  // The simulator refuses a request whose checksum is wrong with status 0xFF; every command
  // below must therefore carry a right one.
  std::vector<std::uint8_t> buffer(4096);
  const auto data = Pattern(300, 3);
  EXPECT_EQ(m_transport.BeginTransfer(), 1);
  EXPECT_EQ(m_transport.WriteConfigData(data.data(), 300, 0x100), 1);
  EXPECT_EQ(m_transport.ReadConfigData(buffer.data(), 300, 0x100), 1);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 300), data);
  EXPECT_EQ(m_transport.WriteMacroData(data.data(), 300), 1);
  // Block 2 of 510 bytes each starts at 2 x 510 = 1020, which is where the simulator's memory is
  // compared further down, up to 1020 + 120 = 1140. The read with the same arguments could not
  // show a wrong offset, as it would make the same mistake.
  EXPECT_EQ(m_transport.WriteCustomColourBlock(data.data(), 120, 2, 510), 1);
  EXPECT_EQ(m_transport.ReadCustomColourBlock(buffer.data(), 120, 2, 510), 1);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 120),
            std::vector<std::uint8_t>(data.begin(), data.begin() + 120));
  EXPECT_EQ(m_transport.SendCommand1C(), 1);
  EXPECT_EQ(m_transport.PrepareScreenUpload(), 1);
  EXPECT_EQ(m_transport.EndTransfer(), 1);
  const auto colours = m_keyboard->Region(sim::SimRegion::CustomColours);
  EXPECT_EQ(std::vector<std::uint8_t>(colours.begin() + 1020, colours.begin() + 1140),
            std::vector<std::uint8_t>(data.begin(), data.begin() + 120));

  // A request with a damaged checksum is answered with status 0xFF.
  CommandPacket bad = CommandPacket::Build(0x01, 0, 0, nullptr, 0);
  // Flipping one bit is sure to change the byte, whatever value Build put there.
  bad.bytes[1] ^= 0x10;
  std::uint8_t reply[64] = {};
  DWORD got = 0;
  // Exchange gives 1 because an answer arrived. It leaves the status in byte 7 to its caller,
  // while the commands built on it turn 0xFF into -102.
  ASSERT_EQ(m_transport.Exchange(bad.bytes.data(), 64, reply, 64, &got), 1);
  EXPECT_EQ(reply[7], 0xFF);
  EXPECT_EQ(got, 64u);
}

TEST_F(TransportTest, BlockSizeAboveFiveHundredTwelveIsRefused) {
  OpenWired();
  EXPECT_EQ(m_transport.SetBlockSize(513), 0);
  // The refused size leaves the former one standing, here the 512 the transport starts with.
  EXPECT_EQ(m_transport.GetBlockSize(), 512);
  EXPECT_EQ(m_transport.SetBlockSize(510), 1);
  std::uint8_t leds[512] = {};
  ASSERT_EQ(m_transport.ReadKeyLedTable(leds), 1);
  // With a block size of 510 the table is 510 / 3 = 170 bytes long: 3 x 56 + 2.
  EXPECT_EQ(ChunkLengths(*m_keyboard, 0x1B), std::vector<int>({56, 56, 56, 2}));
  const std::vector<std::uint8_t> stored = m_keyboard->Region(sim::SimRegion::KeyLeds);
  // Must be fatal, since the comparison below reads 170 bytes from the vector.
  ASSERT_GE(stored.size(), 170u);
  EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 170, leds)) << "every LED the keyboard holds arrives";
  // The first byte past the table keeps the zero it began with, so the read did not run on into
  // the caller's buffer.
  EXPECT_EQ(leds[170], 0);
}

// A size is taken as the number it is, not cut to 16 bits, so no large or negative one slips in.
TEST_F(TransportTest, BlockSizeOutsideTheRangeIsRefusedWhateverItsLowBits) {
  OpenWired();
  ASSERT_EQ(m_transport.SetBlockSize(300), 1);
  // Cut to 16 bits, the first three would become 10, 512 and 100, all of them sizes in range. 300
  // is set beforehand because none of them would leave that value behind.
  for (const int size : {65536 + 10, 65536 * 3 + 512, -65536 + 100, -1, 513}) {
    EXPECT_EQ(m_transport.SetBlockSize(size), 0) << size;
    EXPECT_EQ(m_transport.GetBlockSize(), 300) << size;
  }
}

TEST_F(TransportTest, KeyTablePageOtherThanZeroSendsNothing) {
  OpenWired();
  std::uint8_t block[512] = {};
  // A page other than 0 is refused with -201 before a packet is built, so the device's log is
  // still empty after both calls.
  EXPECT_EQ(m_transport.WriteKeyAssignmentBlock(block, 1), -201);
  EXPECT_EQ(m_transport.WriteSecondKeyBlock(block, 2), -201);
  EXPECT_EQ(m_keyboard->PacketCount(), 0u);
  EXPECT_EQ(m_transport.WriteKeyAssignmentBlock(block, 0), 1);
  EXPECT_EQ(ChunkLengths(*m_keyboard, 0x09).size(), 10u);  // 512 = 9 x 56 + 8
}

TEST_F(TransportTest, KeyTablesRoundTrip) {
  OpenWired();
  // Sets the length of both tables to the 510 bytes of the pattern; at the starting size of 512
  // each write would read past its end.
  ASSERT_EQ(m_transport.SetBlockSize(510), 1);
  const auto keys = Pattern(510, 9);
  ASSERT_EQ(m_transport.WriteKeyAssignmentBlock(keys.data(), 0), 1);
  std::uint8_t back[512] = {};
  ASSERT_EQ(m_transport.ReadKeyCodeTable(back), 1);
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + 510), keys);
  ASSERT_EQ(m_transport.WriteSecondKeyBlock(keys.data(), 0), 1);
  // The second table is compared in the simulator's memory, the first through the transport's own
  // read.
  const auto second = m_keyboard->Region(sim::SimRegion::SecondKeys);
  EXPECT_EQ(std::vector<std::uint8_t>(second.begin(), second.begin() + 510), keys);
}

TEST_F(TransportTest, ScreenFrameIsFiveHundredFortyNinePacketsWithOnePause) {
  OpenWired();
  std::vector<std::pair<DWORD, std::size_t>> pauses;  // (ms, packets sent before the pause)
  // Replacing the sleep saves the real wait and notes how many packets had gone out when the pause
  // was asked for.
  m_transport.SetSleepFunction([&](DWORD ms) { pauses.emplace_back(ms, m_keyboard->PacketCount()); });
  const auto frame = Pattern(30720, 1);
  ASSERT_EQ(m_transport.WriteScreenData(frame.data(), 30720), 1);
  EXPECT_EQ(m_keyboard->PacketCount(), 549u);
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].first, 500u);
  // The one pause comes after the first packet, before the other 548.
  EXPECT_EQ(pauses[0].second, 1u);
  const auto screen = m_keyboard->Region(sim::SimRegion::Screen);
  EXPECT_EQ(std::vector<std::uint8_t>(screen.begin(), screen.begin() + 30720), frame);
  const auto lengths = ChunkLengths(*m_keyboard, 0x21);
  // 548 full chunks carry 30688 bytes, which leaves 32 for the last packet.
  EXPECT_EQ(lengths.back(), 30720 - 548 * 56);
}

TEST_F(TransportTest, ScreenOffsetsPastSixteenBitsUseByteSeven) {
  OpenWired();
  m_transport.SetSleepFunction([](DWORD) {});
  // Long enough to pass offset 65535: chunk 1170 starts at 65520 and has byte 7 at 0, chunk 1171
  // starts at 65576, or 0x10028, and is sent as 28 00 01 in bytes 5 to 7.
  const auto frames = Pattern(70000, 5);
  ASSERT_EQ(m_transport.WriteScreenData(frames.data(), 70000), 1);
  const auto packets = m_keyboard->Packets();
  for (const auto& p : packets) {
    const std::uint32_t offset = p.bytes[5] | (p.bytes[6] << 8) | (p.bytes[7] << 16);
    EXPECT_EQ(p.bytes[7], offset > 0xFFFF ? 1 : 0);
  }
  const auto screen = m_keyboard->Region(sim::SimRegion::Screen);
  EXPECT_EQ(std::vector<std::uint8_t>(screen.begin(), screen.begin() + 70000), frames);
}

TEST_F(TransportTest, StatusFEStopsTheTransferAfterThatPacket) {
  OpenWired();
  m_transport.SetSleepFunction([](DWORD) {});
  // The fault lets three packets pass and then strikes once, so the refused packet is the fourth
  // and the last one in the log.
  m_keyboard->InjectFault({sim::SimFaultKind::StatusFE, 3, 1});
  const auto frame = Pattern(30720, 1);
  EXPECT_EQ(m_transport.WriteScreenData(frame.data(), 30720), -103);
  EXPECT_EQ(m_keyboard->PacketCount(), 4u);
}

TEST_F(TransportTest, ClosedTransportSendsNothing) {
  OpenWired();
  m_transport.Close();
  std::uint8_t buffer[600] = {};
  // Each of these must give 0 on a closed transport, which differs from the -1 of a device that
  // was unplugged while open. The buffer of 600 bytes is large enough for the longest of them, a
  // 512-byte block.
  const std::vector<std::function<int()>> operations = {
      [&] { return m_transport.BeginTransfer(); },
      [&] { return m_transport.EndTransfer(); },
      [&] { return m_transport.ReadInfoBlock(buffer); },
      [&] { return m_transport.ReadConfigData(buffer, 100, 0); },
      [&] { return m_transport.WriteConfigData(buffer, 100, 0); },
      [&] { return m_transport.ReadKeyCodeTable(buffer); },
      [&] { return m_transport.WriteKeyAssignmentBlock(buffer, 0); },
      [&] { return m_transport.ReadCustomColourBlock(buffer, 100, 1, 100); },
      [&] { return m_transport.WriteCustomColourBlock(buffer, 100, 1, 100); },
      [&] { return m_transport.StreamLiveColours(buffer, 100); },
      [&] { return m_transport.WriteMacroData(buffer, 100); },
      [&] { return m_transport.WriteShootData(buffer, 100); },
      [&] { return m_transport.ReadPowerData(buffer, 6, 0); },
      [&] { return m_transport.ReadKeyLedTable(buffer); },
      [&] { return m_transport.SendCommand1C(); },
      [&] { return m_transport.WriteScreenData(buffer, 100); },
      [&] { return m_transport.PrepareScreenUpload(); },
      [&] { return m_transport.WriteSecondKeyBlock(buffer, 0); },
  };
  for (std::size_t i = 0; i < operations.size(); ++i) EXPECT_EQ(operations[i](), 0) << "operation " << i;
  EXPECT_EQ(m_transport.WriteKeyAssignmentBlock(buffer, 1), -201);  // the page check comes first
  EXPECT_TRUE(m_transport.CheckReceiverLink());                     // wired: nothing to probe
  EXPECT_EQ(m_keyboard->PacketCount(), 0u);
}

TEST_F(TransportTest, ShootDataTravelsInFiftySixByteChunksThroughTheReceiver) {
  auto mouse = std::make_shared<sim::CSimMouse>();
  auto receiver = sim::CSimReceiver::ForMouse(mouse);
  m_simBus.Plug(receiver);
  CHidTransport t(&m_hid);
  ASSERT_TRUE(OpenCommand(t, *receiver, 2));
  const auto shoot = Pattern(130, 2);
  ASSERT_EQ(t.WriteShootData(shoot.data(), 130), 1);
  // 130 = 56 + 56 + 18. Shoot data keeps the cable's chunk size through the receiver, unlike the
  // macro data below, where 50 = 24 + 24 + 2.
  EXPECT_EQ(ChunkLengths(*mouse, 0x17), std::vector<int>({56, 56, 18}));
  const auto stored = mouse->Region(sim::SimRegion::Shoot);
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.begin() + 130), shoot);
  // Other long data goes in 24-byte chunks on this link.
  ASSERT_EQ(t.WriteMacroData(shoot.data(), 50), 1);
  EXPECT_EQ(ChunkLengths(*mouse, 0x15), std::vector<int>({24, 24, 2}));
}

TEST_F(TransportTest, ReceiverThatCannotReachTheDevice) {
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  auto receiver = sim::CSimReceiver::ForKeyboard(keyboard);
  m_simBus.Plug(receiver);
  CHidTransport t(&m_hid);
  ASSERT_TRUE(OpenCommand(t, *receiver, 2));
  EXPECT_TRUE(t.CheckReceiverLink());
  receiver->SetLinked(false);
  EXPECT_FALSE(t.CheckReceiverLink());
  std::uint8_t info[37] = {};
  // The receiver itself still answers, so the result is -101 and not the 0 of a missing reply or
  // the -1 of a device that is gone.
  EXPECT_EQ(t.ReadInfoBlock(info), -101);
  EXPECT_EQ(t.BeginTransfer(), -101);
  receiver->SetLinked(true);
  // The link comes back without reopening the transport; the earlier failures must not have closed
  // it.
  EXPECT_EQ(t.ReadInfoBlock(info), 1);
  EXPECT_EQ(info[5], 170);
}

TEST_F(TransportTest, PowerDataIsOnePacketAndRefusesMoreThanFiftySixBytes) {
  auto mouse = std::make_shared<sim::CSimMouse>();
  m_simBus.Plug(mouse);
  CHidTransport t(&m_hid);
  ASSERT_TRUE(OpenCommand(t, *mouse, 1));
  std::uint8_t power[64] = {};
  // Power data is never split, so 57 bytes, one more than a packet holds, are refused with 0
  // before anything is sent.
  EXPECT_EQ(t.ReadPowerData(power, 57, 0), 0);
  EXPECT_EQ(mouse->PacketCount(), 0u);
  ASSERT_EQ(t.ReadPowerData(power, 6, 0), 1);
  EXPECT_EQ(power[1], 0x5A);
  EXPECT_EQ(ChunkLengths(*mouse, 0x1A), std::vector<int>({6}));
}

TEST_F(TransportTest, LiveColoursAreWrittenQuietlyInChunks) {
  OpenWired();
  const auto colours = Pattern(510, 4);
  ASSERT_EQ(m_transport.StreamLiveColours(colours.data(), 510), 1);
  // 510 = 9 x 56 + 6, so ten packets.
  EXPECT_EQ(ChunkLengths(*m_keyboard, 0x12).size(), 10u);
  const auto stored = m_keyboard->Region(sim::SimRegion::LiveColours);
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.begin() + 510), colours);
}

// Every injected fault gives its result, and the next command goes through.
struct FaultCase {
  const char* name;
  sim::SimFaultKind kind;
  int expected;
  bool dataCopied;
};

class TransportFault : public TransportTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(TransportFault, GivesItsResultAndLeavesTheTransportUsable) {
  const FaultCase& c = GetParam();
  OpenWired();
  const auto config = Pattern(40, 11);
  m_keyboard->SetRegion(sim::SimRegion::Config, 0, config);
  // The 40 bytes fit into one packet, so a fault that strikes the first packet strikes the whole
  // read, and the next read meets none.
  m_keyboard->InjectFault({c.kind, 0, 1});
  // The filler makes a partial copy visible: after a failed read every byte must still be 0xEE.
  std::vector<std::uint8_t> buffer(40, 0xEE);
  EXPECT_EQ(m_transport.ReadConfigData(buffer.data(), 40, 0), c.expected);
  if (c.dataCopied) {
    EXPECT_EQ(buffer, config);
  } else {
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(40, 0xEE)) << "a failed read copies nothing";
  }
  // A held-back answer turns up after the host gave up; the next exchange still gets its own.
  m_keyboard->DeliverLateReplies();
  // Other data at another offset, so that an answer left over from the first read cannot pass for
  // the right one.
  const auto other = Pattern(40, 77);
  m_keyboard->SetRegion(sim::SimRegion::Config, 0x200, other);
  std::vector<std::uint8_t> next(40, 0);
  EXPECT_EQ(m_transport.ReadConfigData(next.data(), 40, 0x200), 1);
  EXPECT_EQ(next, other);
}

// No answer, a late one, a short one and one that echoes another request all end in 0. A stray
// answer followed by the right one is skipped, and an answer with a wrong checksum is still
// accepted and copied. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, TransportFault,
    ::testing::Values(FaultCase{"NoReply", sim::SimFaultKind::NoReply, 0, false},
                      FaultCase{"LateReply", sim::SimFaultKind::LateReply, 0, false},
                      FaultCase{"StatusFF", sim::SimFaultKind::StatusFF, -102, false},
                      FaultCase{"StatusFE", sim::SimFaultKind::StatusFE, -103, false},
                      FaultCase{"BadReplyChecksum", sim::SimFaultKind::BadChecksum, 1, true},
                      FaultCase{"WrongEcho", sim::SimFaultKind::WrongEcho, 0, false},
                      FaultCase{"StrayThenReply", sim::SimFaultKind::WrongEchoThenReply, 1, true},
                      FaultCase{"ShortReply", sim::SimFaultKind::ShortReply, 0, false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(TransportTest, UnplugInTheMiddleOfATransferFailsTheWriteAtOnce) {
  OpenWired();
  // The real pause of 500 ms after the first packet would use up more than half of the time
  // allowed below.
  m_transport.SetSleepFunction([](DWORD) {});
  m_keyboard->InjectFault({sim::SimFaultKind::Unplug, 10, 1});
  const auto frame = Pattern(30720, 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_transport.WriteScreenData(frame.data(), 30720), -1);
  // The packet that meets the unplug is not logged, so the count stays at the ten that passed.
  EXPECT_EQ(m_keyboard->PacketCount(), 10u);
  EXPECT_EQ(m_transport.BeginTransfer(), -1);  // the device is gone: no hang, a clear result
  // The limit covers both failed calls and lies below the usual reply time-out of 1000 ms, so
  // neither of them can have waited for an answer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  // Plugged in again and reopened, the same transport works.
  m_simBus.Plug(m_keyboard);
  ASSERT_TRUE(OpenCommand(m_transport, *m_keyboard, 1));
  EXPECT_EQ(m_transport.BeginTransfer(), 1);
}

TEST_F(TransportTest, ClosingTheChannelWakesAReaderWaitingWithoutTimeOut) {
  const std::wstring sync = FindPath(0x320F, 0x5055, 0x0C, 0x01);
  ASSERT_FALSE(sync.empty());
  HidChannel channel(&m_hid);
  ASSERT_EQ(channel.OpenPath(sync.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  // Starts at -1, which is neither TRUE nor FALSE, so the check at the end shows that the read
  // really returned.
  std::atomic<int> result{-1};
  std::thread reader([&] {
    std::uint8_t report[16];
    DWORD got = 123;
    // With INFINITE and no report on its way, only the closing of the channel can end this read.
    // If it did not, the test would hang here.
    result = channel.ReadReport(report, sizeof report, &got, INFINITE);
  });
  while (channel.readPending == 0) std::this_thread::yield();
  channel.CloseChannel();  // returns only once the reader is out
  EXPECT_EQ(channel.readPending, 0u);
  // Joined before result is checked, because readPending may fall to 0 before the thread has
  // stored what the read returned.
  reader.join();
  EXPECT_EQ(result, FALSE);
  EXPECT_FALSE(channel.IsOpen());
}

TEST_F(TransportTest, SyncEventsReachTheSyncChannelOnly) {
  OpenWired();
  // The keyboard's consumer collection, page 0x0C and usage 0x01, is a path of its own beside the
  // command collection that the transport holds open.
  const std::wstring sync = FindPath(0x320F, 0x5055, 0x0C, 0x01);
  HidChannel channel(&m_hid);
  ASSERT_EQ(channel.OpenPath(sync.c_str(), TRUE, TRUE, TRUE, FALSE), 1);
  m_keyboard->SendSyncEvent(0x0401);
  DWORD got = 0;
  ASSERT_TRUE(channel.ReadReport(channel.inputReport.data(), channel.caps.InputReportByteLength, &got, 1000));
  ASSERT_TRUE(channel.UnpackReport(channel.inputReport.data(), static_cast<std::uint16_t>(got), HidP_Input,
                                   channel.inputData.data(), channel.inputDataCount, channel.preparsedData));
  // Fatal, because the next line reads the first entry.
  ASSERT_GE(channel.inputDataCount, 1u);
  EXPECT_EQ(channel.inputData[0].usages[0], 0x0401);
  // The command channel saw nothing of it: the next command's answer is its own.
  std::uint8_t info[37];
  EXPECT_EQ(m_transport.ReadInfoBlock(info), 1);
  std::uint8_t stray[64];
  // Nothing is left in the command channel's queue, neither the event nor a second answer.
  EXPECT_FALSE(m_transport.ReadPendingReport(TransportLink::Cable, stray, 64));
}

TEST_F(TransportTest, TwoThreadsNeverGetEachOthersReplies) {
  OpenWired();
  // A read of 200 bytes takes four packets (3 x 56 + 32), which gives the threads many places to
  // cut in. The patterns differ, so a swapped reply shows up as wrong data even when the call
  // gives 1.
  const auto a = Pattern(200, 1);
  const auto b = Pattern(200, 101);
  m_keyboard->SetRegion(sim::SimRegion::Config, 0x0000, a);
  m_keyboard->SetRegion(sim::SimRegion::Config, 0x1000, b);
  std::atomic<int> failures{0};
  const auto worker = [&](int base, const std::vector<std::uint8_t>& expected) {
    std::vector<std::uint8_t> buffer(200);
    for (int i = 0; i < 60; ++i) {
      // Cleared each round, or the right bytes of the round before would hide a read that copied
      // nothing.
      std::fill(buffer.begin(), buffer.end(), 0);
      if (m_transport.ReadConfigData(buffer.data(), 200, base) != 1 || buffer != expected) ++failures;
    }
  };
  // std::thread copies its arguments, so the expected data goes in by std::cref.
  std::thread t1(worker, 0x0000, std::cref(a));
  std::thread t2(worker, 0x1000, std::cref(b));
  // A third thread sends another command, so that replies can also be mixed up between a read and
  // a write.
  std::thread t3([&] {
    const auto colours = Pattern(120, 9);
    for (int i = 0; i < 60; ++i) {
      if (m_transport.WriteShootData(colours.data(), 120) != 1) ++failures;
    }
  });
  t1.join();
  t2.join();
  t3.join();
  EXPECT_EQ(failures, 0);
}

}  // namespace

namespace {

TEST_F(TransportTest, LiveColoursMeetingARunningExchangeAreDropped) {
  OpenWired();
  // The unanswered request keeps the transport busy until its time-out, which gives the live
  // colours a running exchange to meet.
  m_keyboard->InjectFault({sim::SimFaultKind::NoReply, 0, 1});
  std::atomic<int> slow{99};
  std::thread command([&] {
    std::uint8_t buffer[40];
    slow = m_transport.ReadConfigData(buffer, 40, 0);  // waits for an answer that never comes
  });
  while (m_transport.BusyCount() == 0) std::this_thread::yield();
  const auto colours = Pattern(120, 3);
  // A dropped frame still gives 1: the caller is not told, and only the device's log shows that no
  // packet went out.
  EXPECT_EQ(m_transport.StreamLiveColours(colours.data(), 120), 1);
  command.join();
  EXPECT_EQ(slow, 0);
  EXPECT_TRUE(ChunkLengths(*m_keyboard, 0x12).empty());
  // The count must fall back to 0 after a failed exchange as well, or every later frame would be
  // dropped.
  EXPECT_EQ(m_transport.BusyCount(), 0u);
  // With nothing else running the frame goes out.
  EXPECT_EQ(m_transport.StreamLiveColours(colours.data(), 120), 1);
  // 120 = 56 + 56 + 8.
  EXPECT_EQ(ChunkLengths(*m_keyboard, 0x12).size(), 3u);
}

TEST_F(TransportTest, PresenceProbeOpensWithoutAccessAndSeesTheUnplug) {
  const std::wstring path = CommandPath(*m_keyboard);
  HidChannel probe(&m_hid);
  // With all four flags FALSE the open only asks whether the path is there. After the unplug the
  // same call gives 0, and the error tells a missing device from one that refuses access.
  EXPECT_EQ(probe.OpenPath(path.c_str(), FALSE, FALSE, FALSE, FALSE), 1);
  probe.CloseChannel();
  m_simBus.Unplug(m_keyboard);
  EXPECT_EQ(probe.OpenPath(path.c_str(), FALSE, FALSE, FALSE, FALSE), 0);
  EXPECT_EQ(probe.LastOpenError(), hid::kHidOpenNotFound);
}

}  // namespace

namespace {

TEST_F(TransportTest, EndTransferPausesTenMillisecondsBeforeItsPacket) {
  OpenWired();
  std::vector<std::pair<DWORD, std::size_t>> pauses;
  m_transport.SetSleepFunction([&](DWORD ms) { pauses.emplace_back(ms, m_keyboard->PacketCount()); });
  ASSERT_EQ(m_transport.BeginTransfer(), 1);
  ASSERT_EQ(m_transport.EndTransfer(), 1);
  ASSERT_EQ(pauses.size(), 1u);
  // One packet had gone out by then, the one of BeginTransfer, so the pause lies between the two
  // commands.
  EXPECT_EQ(pauses[0], std::make_pair(DWORD{10}, std::size_t{1}));
  const auto packets = m_keyboard->Packets();
  ASSERT_EQ(packets.size(), 2u);
  // Byte 3 holds the command: 0x01 begins a transfer and 0x02 ends it.
  EXPECT_EQ(packets[0].bytes[3], 0x01);
  EXPECT_EQ(packets[1].bytes[3], 0x02);
}

TEST_F(TransportTest, PrepareScreenUploadWaitsTheLongerTimeOut) {
  OpenWired();
  m_transport.SetExtraReadTimeout(1);  // 1000 + 500 ms
  m_keyboard->InjectFault({sim::SimFaultKind::NoReply, 0, 1});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_transport.PrepareScreenUpload(), 0);
  // Only a lower bound is checked, since a busy machine may take longer. This test really waits
  // for the whole time-out.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  // The fault was good for one packet, so the second call is answered.
  EXPECT_EQ(m_transport.PrepareScreenUpload(), 1);
}

}  // namespace

namespace {

struct ReceiverFaultCase {
  const char* name;
  bool onReceiver;  // else on the keyboard behind it
  sim::SimFaultKind kind;
  int expected;
};

// Built on CSimFixture and not on TransportTest, so that no wired keyboard is on the bus beside
// the receiver.
class ReceiverFault : public CSimFixture, public ::testing::WithParamInterface<ReceiverFaultCase> {};

// Puts the fault on one end of the radio link and sends a single packet. The cast to the common
// base class gives both arms of the choice one type.
TEST_P(ReceiverFault, GivesItsResultThroughTheReceiver) {
  const ReceiverFaultCase& c = GetParam();
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  auto receiver = sim::CSimReceiver::ForKeyboard(keyboard);
  m_simBus.Plug(receiver);
  CHidTransport t(&m_hid);
  ASSERT_TRUE(OpenCommand(t, *receiver, 2));
  (c.onReceiver ? static_cast<sim::CSimDevice&>(*receiver) : *keyboard).InjectFault({c.kind, 0, 1});
  EXPECT_EQ(t.BeginTransfer(), c.expected);
}

// The same Unplug fault gives two results: with the keyboard gone the receiver still answers that
// it cannot reach it, -101, while with the receiver gone nothing is left to talk to, -1.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReceiverFault,
    ::testing::Values(ReceiverFaultCase{"ReceiverStatusFF", true, sim::SimFaultKind::StatusFF, -102},
                      ReceiverFaultCase{"DeviceStatusFE", false, sim::SimFaultKind::StatusFE, -103},
                      ReceiverFaultCase{"DeviceOutOfRange", false, sim::SimFaultKind::Unplug, -101},
                      ReceiverFaultCase{"ReceiverUnplugged", true, sim::SimFaultKind::Unplug, -1}),
    [](const ::testing::TestParamInfo<ReceiverFaultCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(TransportTest, MacroLargerThanTheDeviceMemoryIsRefusedByTheDevice) {
  OpenWired();
  // 64 x 128 + 56 is 8248 bytes, or 148 chunks. The 147th covers bytes 8176 to 8231 and so crosses
  // the end of the memory at 8192; the 148th is never sent.
  const auto image = Pattern(64 * 128 + 56, 8);
  EXPECT_EQ(m_transport.WriteMacroData(image.data(), static_cast<int>(image.size())), -102);
  EXPECT_EQ(m_keyboard->PacketCount(), 147u);  // the chunk that runs past 8 KiB is refused
  // The 146 chunks before the refusal stay in the device, as a transfer that fails part way is not
  // undone.
  const auto stored = m_keyboard->Region(sim::SimRegion::Macro);
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.begin() + 146 * 56),
            std::vector<std::uint8_t>(image.begin(), image.begin() + 146 * 56));
}

}  // namespace
