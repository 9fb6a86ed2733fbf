#include "device/DeviceRecords.h"

namespace {

std::uint32_t LoadWord(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void StoreWord(std::uint8_t* p, std::uint32_t w) {
  p[0] = static_cast<std::uint8_t>(w);
  p[1] = static_cast<std::uint8_t>(w >> 8);
  p[2] = static_cast<std::uint8_t>(w >> 16);
  p[3] = static_cast<std::uint8_t>(w >> 24);
}

}  // namespace

std::uint32_t LightInfoRecord::Word(int index) const {
  if (index < 0 || index > 3) return 0;
  if (index == 3) return Word3();
  return LoadWord(bytes.data() + index * 4);
}

LightInfoRecord LightInfoRecord::FromWords(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3) {
  LightInfoRecord r;
  StoreWord(r.bytes.data(), w0);
  StoreWord(r.bytes.data() + 4, w1);
  StoreWord(r.bytes.data() + 8, w2);
  r.bytes[12] = static_cast<std::uint8_t>(w3);
  r.bytes[13] = static_cast<std::uint8_t>(w3 >> 8);
  return r;
}

std::uint32_t AudioLightRecord::A() const { return LoadWord(bytes.data()); }
std::uint32_t AudioLightRecord::B() const { return LoadWord(bytes.data() + 4); }

AudioLightRecord AudioLightRecord::FromWords(std::uint32_t a, std::uint32_t b, std::uint8_t c) {
  AudioLightRecord r;
  StoreWord(r.bytes.data(), a);
  StoreWord(r.bytes.data() + 4, b);
  r.bytes[8] = c;
  return r;
}

