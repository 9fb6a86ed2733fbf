// The command packet as the device firmware sees it: 64 bytes, report id 4, checksum of bytes
// 3..63 in bytes 1-2, command, chunk length, offset, status, data from byte 8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sim {

inline constexpr std::size_t kPacketSize = 64;
inline constexpr std::uint8_t kCommandReportId = 0x04;
inline constexpr std::size_t kPacketData = 8;
inline constexpr std::size_t kMaxChunk = kPacketSize - kPacketData;
inline constexpr std::uint8_t kStatusOk = 0x00;
inline constexpr std::uint8_t kStatusError = 0xFF;
inline constexpr std::uint8_t kStatusBusy = 0xFE;
inline constexpr std::uint8_t kUnreachable = 0xAA;

using Packet = std::array<std::uint8_t, kPacketSize>;

inline std::uint16_t PacketChecksum(const std::uint8_t* p) {
  std::uint32_t sum = 0;
  for (std::size_t i = 3; i < kPacketSize; ++i) sum += p[i];
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

inline void SealPacket(Packet& p) {
  const std::uint16_t sum = PacketChecksum(p.data());
  p[1] = static_cast<std::uint8_t>(sum & 0xFF);
  p[2] = static_cast<std::uint8_t>(sum >> 8);
}

inline bool PacketChecksumOk(const std::uint8_t* p) {
  return (p[1] | (p[2] << 8)) == PacketChecksum(p);
}

}  // namespace sim
