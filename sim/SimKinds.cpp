#include "sim/SimKinds.h"
#include <algorithm>

#include "sim/SimDescriptors.h"
#include "sim/SimKeyboardTables.h"

namespace sim {

namespace {

constexpr std::size_t kScreenSlotBytes = 0x8000;

std::vector<SimInterface> TwoInterfaces(std::vector<std::uint8_t> first) {
  return {SimInterface{0, std::move(first), false}, SimInterface{1, VendorInterfaceDescriptor(), true}};
}

std::vector<std::uint8_t> InfoBlock(std::uint8_t slots, std::uint8_t macroUnits, std::uint16_t sensor,
                                    std::uint8_t dpiStep, std::uint16_t maxDpi, std::uint16_t lowestDpi,
                                    std::uint8_t frames) {
  std::vector<std::uint8_t> b(37, 0);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(0x40 + i);  // recognisable filler
  b[5] = slots;
  b[6] = macroUnits;
  b[9] = static_cast<std::uint8_t>(sensor & 0xFF);
  b[10] = static_cast<std::uint8_t>(sensor >> 8);
  b[11] = dpiStep;
  b[12] = static_cast<std::uint8_t>(maxDpi & 0xFF);
  b[13] = static_cast<std::uint8_t>(maxDpi >> 8);
  b[14] = static_cast<std::uint8_t>(lowestDpi & 0xFF);
  b[15] = static_cast<std::uint8_t>(lowestDpi >> 8);
  b[35] = frames;
  return b;
}

std::vector<std::uint8_t> LedTable(std::size_t slots) {
  std::vector<std::uint8_t> t(slots);
  for (std::size_t i = 0; i < slots; ++i) t[i] = static_cast<std::uint8_t>(i);
  return t;
}

// The mouse's default key code table: its eleven buttons as {type, param, code} per slot.
std::vector<std::uint8_t> MouseKeyCodes() {
  const std::uint8_t rows[11][3] = {{0x10, 1, 0},  {0x10, 2, 0},  {0x10, 4, 0},    {0x10, 16, 0},
                                    {0x10, 8, 0},  {0x13, 1, 0},  {0x13, 2, 0},    {0x13, 3, 0},
                                    {0xA0, 27, 0}, {0x16, 144, 1}, {0x14, 120, 2}};
  std::vector<std::uint8_t> t(512, 0);
  for (std::size_t i = 0; i < 11; ++i) {
    for (std::size_t j = 0; j < 3; ++j) t[i * 3 + j] = rows[i][j];
  }
  return t;
}

// Five on-board profiles of 128 bytes; byte 0 of the memory is the current profile. Each
// profile starts with a static light (mode code 3) at full brightness, speed byte 2.
std::vector<std::uint8_t> MouseConfigMemory() {
  std::vector<std::uint8_t> m(5 * 128, 0);
  for (std::size_t p = 0; p < 5; ++p) {
    std::uint8_t* b = &m[p * 128];
    b[1] = 3;
    b[2] = 4;
    b[3] = 2;
    b[5] = 0;
    b[6] = 0x00;
    b[7] = 0xB4;
    b[8] = 0xD8;
  }
  m[0] = 0;
  return m;
}

// The keyboard's LED of each key slot: the LEDs run along the key matrix in another order than
// the slots.
std::vector<std::uint8_t> KeyboardLedTable(std::size_t slots) {
  std::vector<std::uint8_t> t(slots);
  for (std::size_t i = 0; i < slots; ++i) t[i] = static_cast<std::uint8_t>((i * 7) % slots);
  return t;
}

// One on-board profile's 48-byte configuration block as the keyboard leaves the factory: static
// red light at full brightness, polling rate 3, the clock at 2024-01-01 00:00:00 (a Monday), a
// frame interval of 100 ms.
std::vector<std::uint8_t> KeyboardConfigBlock(std::uint8_t profile) {
  std::vector<std::uint8_t> b(48, 0);
  b[0] = profile;
  b[1] = 1;     // light mode code
  b[2] = 4;     // brightness
  b[3] = 2;     // speed
  b[5] = 0;     // colourful
  b[6] = 0xFF;  // red
  b[22] = 3;    // polling rate
  b[33] = 1;    // screen slot
  b[38] = 1;    // Monday
  b[39] = 0x01;
  b[40] = 0x01;
  b[41] = 0x24;
  b[43] = 100;
  return b;
}

}  // namespace

// The keyboard keeps four on-board profiles; byte 0 of its configuration memory, which is also
// byte 0 of profile 0's block, is the current profile.
constexpr int kKeyboardProfiles = 4;

CSimKeyboard::CSimKeyboard() : CSimDevice("keyboard", 0x320F, 0x5055, 2, TwoInterfaces(BootKeyboardDescriptor())) {
  SetRegion(SimRegion::Info, 0, InfoBlock(170, 64, 0, 0, 0, 0, 20));
  SetRegion(SimRegion::Macro, 0, std::vector<std::uint8_t>(64 * 128, 0));
  // Twenty frame slots of 0x8000 bytes, as a screen upload writes them.
  SetRegion(SimRegion::Screen, 0, std::vector<std::uint8_t>(20 * kScreenSlotBytes, 0));
  SetRegion(SimRegion::KeyLeds, 0, KeyboardLedTable(170));
  SetRegion(SimRegion::KeyCodes, 0, SimKeyboardKeyCodes());
  for (int p = 0; p < kKeyboardProfiles; ++p) {
    SetRegion(SimRegion::Config, static_cast<std::size_t>(p) * 50, KeyboardConfigBlock(static_cast<std::uint8_t>(p)));
  }
}

CSimMouse::CSimMouse() : CSimDevice("mouse", 0x0000, 0x0000, 2, TwoInterfaces(BootMouseDescriptor())) {
  SetRegion(SimRegion::Info, 0, InfoBlock(11, 32, 0x3325, 50, 120, 50, 0));
  SetRegion(SimRegion::Macro, 0, std::vector<std::uint8_t>(32 * 128, 0));
  SetRegion(SimRegion::KeyLeds, 0, LedTable(11));
  SetRegion(SimRegion::Power, 0, {0x01, 0x5A, 0x00, 0x00, 0x01, 0x00});
  SetRegion(SimRegion::KeyCodes, 0, MouseKeyCodes());
  SetRegion(SimRegion::Config, 0, MouseConfigMemory());
}

CSimMousePad::CSimMousePad()
    : CSimDevice("mousepad", 0x320F, 0x1004, 2, TwoInterfaces(BootKeyboardDescriptor())) {
  SetRegion(SimRegion::Info, 0, InfoBlock(15, 0, 0, 0, 0, 0, 0));
  SetRegion(SimRegion::KeyLeds, 0, LedTable(15));
  // Three on-board light blocks of 50 bytes, the current profile in byte 0: mode code 3,
  // brightness 4, device speed 1, direction 0, colourful off, green.
  std::vector<std::uint8_t> config(150, 0);
  for (int p = 0; p < 3; ++p) {
    const std::uint8_t block[] = {0, 3, 4, 1, 0, 0, 0x00, 0xFF, 0x00};
    std::copy(std::begin(block), std::end(block), config.begin() + p * 50);
  }
  SetRegion(SimRegion::Config, 0, config);
}

CSimHeadset::CSimHeadset()
    : CSimDevice("headset", 0x0C76, 0x1630, 4, {SimInterface{3, HeadsetDescriptor(), true}}) {
  SetRegion(SimRegion::Info, 0, InfoBlock(13, 0, 0, 0, 0, 0, 0));
  // Three on-board profiles of 50 bytes, the current one in byte 0: mode code 2, brightness 4,
  // speed 1 (the device's 0 is fastest), colourful off, red.
  std::vector<std::uint8_t> config(150, 0);
  for (int p = 0; p < 3; ++p) {
    const std::uint8_t block[] = {0, 2, 4, 1, 0, 0, 0xFF, 0x00, 0x00};
    std::copy(std::begin(block), std::end(block), config.begin() + p * 50);
  }
  SetRegion(SimRegion::Config, 0, config);
  // Power status: wired, battery byte 4 at 100.
  SetRegion(SimRegion::Power, 0, {0, 0, 0, 0, 100, 0});
}

}  // namespace sim
