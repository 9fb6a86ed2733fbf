// The 64-byte report of every command and reply.
//
//   0     report id 0x04
//   1-2   checksum, u16 little-endian: sum of bytes 3..63
//   3     command id (reply: echo; 0xAA from the receiver when it cannot reach the device)
//   4     chunk length
//   5-6   chunk offset, u16 little-endian
//   7     request: 0 (bits 16-23 of the offset for command 0x21); reply: status
//   8-63  data
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The command ids of the protocol.
enum class CommandId : std::uint8_t {
  BeginTransfer = 0x01,
  EndTransfer = 0x02,
  ReadInfoBlock = 0x03,
  ReadConfigData = 0x05,
  WriteConfigData = 0x06,
  ReadKeyCodeTable = 0x07,
  WriteKeyAssignmentBlock = 0x09,
  ReadCustomColourBlock = 0x0A,
  WriteCustomColourBlock = 0x0B,
  StreamLiveColours = 0x12,
  WriteMacroData = 0x15,
  WriteShootData = 0x17,
  ReadPowerData = 0x1A,
  ReadKeyLedTable = 0x1B,
  LightControl = 0x1C,
  WriteScreenData = 0x21,
  PrepareScreenUpload = 0x23,
  WriteSecondKeyBlock = 0x27,
  CheckReceiverLink = 0xAA,
};

// How many bits of the chunk offset a request carries: 16 in bytes 5-6, or 24 with bits 16-23
// in byte 7 (the screen upload).
enum class OffsetWidth { Bits16, Bits24 };

struct CommandPacket {
  static constexpr std::size_t kSize = 64;
  static constexpr std::uint8_t kReportId = 0x04;
  static constexpr std::size_t kDataOffset = 8;
  static constexpr std::size_t kMaxData = kSize - kDataOffset;  // 56
  static constexpr std::uint8_t kStatusError = 0xFF;
  static constexpr std::uint8_t kStatusBusy = 0xFE;
  static constexpr std::uint8_t kUnreachable = 0xAA;

  std::array<std::uint8_t, kSize> bytes{};

  // A request: the chunk (at most kMaxData bytes, zero-filled after), the offset in bytes 5-6,
  // and for the 24-bit form bits 16-23 of the offset in byte 7; the checksum is set last.
  static CommandPacket Build(std::uint8_t command, std::uint8_t chunkLength, std::uint32_t offset,
                             const std::uint8_t* data, std::size_t dataLength,
                             OffsetWidth width = OffsetWidth::Bits16);
  static CommandPacket Build(CommandId command, std::uint8_t chunkLength, std::uint32_t offset,
                             const std::uint8_t* data, std::size_t dataLength,
                             OffsetWidth width = OffsetWidth::Bits16) {
    return Build(static_cast<std::uint8_t>(command), chunkLength, offset, data, dataLength, width);
  }
  static std::uint16_t Checksum(const std::uint8_t* packet);
  void UpdateChecksum();

  std::uint8_t Command() const { return bytes[3]; }
  std::uint8_t ChunkLength() const { return bytes[4]; }
  std::uint16_t Offset16() const { return static_cast<std::uint16_t>(bytes[5] | (bytes[6] << 8)); }
  std::uint8_t Status() const { return bytes[7]; }
  std::uint16_t StoredChecksum() const { return static_cast<std::uint16_t>(bytes[1] | (bytes[2] << 8)); }
  const std::uint8_t* Data() const { return bytes.data() + kDataOffset; }
  std::uint8_t* Data() { return bytes.data() + kDataOffset; }
};
