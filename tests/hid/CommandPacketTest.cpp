/*
 * Checks the byte layout of outgoing command packets and the fields read from a device's info
 * block, using hand-worked values and no device. A packet carries its checksum in bytes 1 and 2,
 * low byte first, then the command, with the offset from byte 5. The parameterised cases compare
 * the stored sum with a fresh calculation and with the expected number.
 */
#include <gtest/gtest.h>

#include "device/CommandPacket.h"
#include "device/DeviceInfoBlock.h"

namespace {

TEST(CommandPacket, ChecksumOfABareCommandIsItsId) {
  const CommandPacket p = CommandPacket::Build(0x01, 0, 0, nullptr, 0);
  EXPECT_EQ(p.bytes[0], 0x04);
  EXPECT_EQ(p.bytes[1], 0x01);
  EXPECT_EQ(p.bytes[2], 0x00);
  EXPECT_EQ(p.bytes[3], 0x01);
}

struct ChecksumCase {
  std::uint8_t command;
  std::uint8_t length;
  std::uint32_t offset;
  std::uint8_t fill;
  bool offset24;
  std::uint16_t expected;
};

class CommandPacketChecksum : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(CommandPacketChecksum, SumsBytesThreeToSixtyThreeLittleEndian) {
  const ChecksumCase& c = GetParam();
  std::uint8_t data[56];
  // The whole buffer is filled though only c.length bytes are passed, so copying too much would
  // leave fill bytes past the chunk.
  std::fill(std::begin(data), std::end(data), c.fill);
  const CommandPacket p = CommandPacket::Build(c.command, c.length, c.offset, data, c.length, c.offset24 ? OffsetWidth::Bits24 : OffsetWidth::Bits16);
  EXPECT_EQ(p.StoredChecksum(), c.expected);
  // Recalculated on the finished packet, which works because the sum starts after the bytes that
  // store it.
  EXPECT_EQ(CommandPacket::Checksum(p.bytes.data()), c.expected);
  // Data past the chunk stays zero.
  for (std::size_t i = CommandPacket::kDataOffset + c.length; i < CommandPacket::kSize; ++i) EXPECT_EQ(p.bytes[i], 0);
}

// The second case gives 6 + 56 + 52 + 18 + 14280 = 14412. The last two differ only in offset
// width: 501 against 491, the 10 being the third offset byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandPacketChecksum,
    ::testing::Values(ChecksumCase{0x03, 37, 0, 0x00, false, 0x03 + 37},
                      ChecksumCase{0x06, 56, 0x1234, 0xFF, false, static_cast<std::uint16_t>(0x06 + 56 + 0x34 + 0x12 + 56 * 0xFF)},
                      ChecksumCase{0x21, 24, 0x0ABCDE, 0x01, true, static_cast<std::uint16_t>(0x21 + 24 + 0xDE + 0xBC + 0x0A + 24)},
                      ChecksumCase{0x21, 24, 0x0ABCDE, 0x01, false, static_cast<std::uint16_t>(0x21 + 24 + 0xDE + 0xBC + 24)}));

TEST(CommandPacket, OffsetBytesAndTheTwentyFourBitForm) {
  const CommandPacket p16 = CommandPacket::Build(0x21, 56, 0x012345, nullptr, 0, OffsetWidth::Bits16);
  EXPECT_EQ(p16.bytes[5], 0x45);
  EXPECT_EQ(p16.bytes[6], 0x23);
  EXPECT_EQ(p16.bytes[7], 0x00);
  const CommandPacket p24 = CommandPacket::Build(0x21, 56, 0x012345, nullptr, 0, OffsetWidth::Bits24);
  EXPECT_EQ(p24.bytes[7], 0x01);
}

// Two-byte fields have the low byte first: 0x25 and 0x33 read as 0x3325.
TEST(DeviceInfoBlock, NamedFields) {
  DeviceInfoBlock b;
  b.bytes[5] = 170;
  b.bytes[6] = 64;
  b.bytes[9] = 0x25;
  b.bytes[10] = 0x33;
  b.bytes[11] = 50;
  b.bytes[12] = 0x20;
  b.bytes[13] = 0x01;
  b.bytes[14] = 100;
  b.bytes[35] = 20;
  EXPECT_EQ(b.KeySlotCount(), 170);
  EXPECT_EQ(b.MacroMemoryBytes(), 64u * 128u);
  EXPECT_EQ(b.SensorId(), 0x3325);
  EXPECT_EQ(b.DpiStep(), 50);
  EXPECT_EQ(b.MaxDpiRegister(), 0x120);
  EXPECT_EQ(b.LowestDpi(), 100);
  EXPECT_EQ(b.MaxScreenFrames(), 20);
}

}  // namespace
