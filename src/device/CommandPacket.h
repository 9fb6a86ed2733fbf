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
                             const std::uint8_t* data, std::size_t dataLength, bool offset24 = false);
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
