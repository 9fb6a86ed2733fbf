#include "device/CommandPacket.h"

#include <algorithm>
#include <cstring>

CommandPacket CommandPacket::Build(std::uint8_t command, std::uint8_t chunkLength, std::uint32_t offset,
                                   const std::uint8_t* data, std::size_t dataLength, OffsetWidth width) {
  CommandPacket p;
  p.bytes[0] = kReportId;
  p.bytes[3] = command;
  p.bytes[4] = chunkLength;
  p.bytes[5] = static_cast<std::uint8_t>(offset & 0xFF);
  p.bytes[6] = static_cast<std::uint8_t>((offset >> 8) & 0xFF);
  if (width == OffsetWidth::Bits24) p.bytes[7] = static_cast<std::uint8_t>((offset >> 16) & 0xFF);
  if (data != nullptr && dataLength != 0) {
    std::memcpy(p.Data(), data, std::min(dataLength, kMaxData));
  }
  p.UpdateChecksum();
  return p;
}

std::uint16_t CommandPacket::Checksum(const std::uint8_t* packet) {
  std::uint32_t sum = 0;
  for (std::size_t i = 3; i < kSize; ++i) sum += packet[i];
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

void CommandPacket::UpdateChecksum() {
  const std::uint16_t sum = Checksum(bytes.data());
  bytes[1] = static_cast<std::uint8_t>(sum & 0xFF);
  bytes[2] = static_cast<std::uint8_t>(sum >> 8);
}
