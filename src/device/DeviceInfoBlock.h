// The 37-byte device description that command 0x03 reads. Bytes not named here are kept as
// the device sent them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct DeviceInfoBlock {
  static constexpr std::size_t kSize = 37;
  std::array<std::uint8_t, kSize> bytes{};

  // Key/LED slots; the key tables hold 3 bytes per slot.
  std::uint8_t KeySlotCount() const { return bytes[5]; }
  // Macro memory in units of 128 bytes.
  std::uint8_t MacroMemoryUnits() const { return bytes[6]; }
  std::size_t MacroMemoryBytes() const { return static_cast<std::size_t>(bytes[6]) * 128; }
  std::uint16_t SensorId() const { return Word(9); }
  std::uint8_t DpiStep() const { return bytes[11]; }
  std::uint16_t MaxDpiRegister() const { return Word(12); }
  std::uint16_t LowestDpi() const { return Word(14); }
  std::uint8_t MaxScreenFrames() const { return bytes[35]; }

  std::uint16_t Word(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
  }
};
