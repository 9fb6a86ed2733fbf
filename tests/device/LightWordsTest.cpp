// The packed words of the two lighting records: which byte of the record each bit range of each
// word carries, field by field, and the round trip words -> record -> words.
#include <gtest/gtest.h>

#include "device/DeviceRecords.h"

namespace {

// One row sets a single byte of the record and lists all four words expected from it, so a bit
// that strays into another word fails too.
struct LightWordCase {
  const char* field;
  std::size_t byte;
  std::uint8_t value;
  // Words 0 to 2 carry four bytes each, low byte first: byte n sits in word n / 4 at bit 8 * (n %
  // 4). Red is byte 5, so word 1, shift 8: 0xA1 becomes 0x0000A100.
  std::uint32_t w0, w1, w2;
  // Only 16 bits wide: bytes 12 and 13, low byte first.
  std::uint16_t w3;
};

// Bytes 8 to 10 have no row here; word 2 is checked through byte 11 alone.
const LightWordCase kLightCases[] = {
    {"mode", 0, 0x11, 0x00000011, 0, 0, 0},
    {"brightness", 1, 0x04, 0x00000400, 0, 0, 0},
    {"speed", 2, 0x03, 0x00030000, 0, 0, 0},
    {"direction", 3, 0x01, 0x01000000, 0, 0, 0},
    {"multicolour", 4, 0x01, 0, 0x00000001, 0, 0},
    {"red", 5, 0xA1, 0, 0x0000A100, 0, 0},
    {"green", 6, 0xB2, 0, 0x00B20000, 0, 0},
    {"blue", 7, 0xC3, 0, 0xC3000000, 0, 0},
    {"preset mode", 11, 0x02, 0, 0, 0x02000000, 0},
    {"custom group", 12, 0x05, 0, 0, 0, 0x0005},
    {"previous mode", 13, 0x14, 0, 0, 0, 0x1400},
};

// Relies on a new record being all zero, since the words without the set byte are expected to be
// 0.
TEST(LightWords, EachFieldHasItsOwnBitsOfItsWord) {
  for (const LightWordCase& c : kLightCases) {
    SCOPED_TRACE(c.field);
    LightInfoRecord rec;
    rec.bytes[c.byte] = c.value;
    EXPECT_EQ(rec.Word(0), c.w0);
    EXPECT_EQ(rec.Word(1), c.w1);
    EXPECT_EQ(rec.Word(2), c.w2);
    EXPECT_EQ(rec.Word3(), c.w3);
    EXPECT_EQ(LightInfoRecord::FromWords(c.w0, c.w1, c.w2, c.w3), rec);
  }
}

TEST(LightWords, AllFieldsTogetherRoundTrip) {
  // Low byte first, 0x01030417 unpacks to 0x17, 4, 3, 1 for bytes 0 to 3, and 0x1405 to group 5
  // and previous mode 0x14.
  const LightInfoRecord rec = LightInfoRecord::FromWords(0x01030417, 0x30201001, 0x02000000, 0x1405);
  EXPECT_EQ(rec.Mode(), 0x17);
  EXPECT_EQ(rec.Brightness(), 4);
  EXPECT_EQ(rec.Speed(), 3);
  EXPECT_EQ(rec.Direction(), 1);
  EXPECT_EQ(rec.MultiColour(), 1);
  EXPECT_EQ(rec.Red(), 0x10);
  EXPECT_EQ(rec.Green(), 0x20);
  EXPECT_EQ(rec.Blue(), 0x30);
  EXPECT_EQ(rec.ZzccMode(), 2);
  EXPECT_EQ(rec.CustomGroup(), 5);
  EXPECT_EQ(rec.PreviousMode(), 0x14);
  EXPECT_EQ(rec.Word(0), 0x01030417u);
  EXPECT_EQ(rec.Word(1), 0x30201001u);
  EXPECT_EQ(rec.Word(2), 0x02000000u);
  EXPECT_EQ(rec.Word3(), 0x1405);
}

// Same scheme for nine bytes: a holds bytes 0 to 3, b bytes 4 to 7, and c is byte 8 alone.
struct AudioWordCase {
  const char* field;
  std::size_t byte;
  std::uint8_t value;
  std::uint32_t a, b;
  std::uint8_t c;
};

const AudioWordCase kAudioCases[] = {
    {"audio mode", 0, 0x03, 0x00000003, 0, 0},
    {"background red", 1, 0x11, 0x00001100, 0, 0},
    {"background green", 2, 0x22, 0x00220000, 0, 0},
    {"background blue", 3, 0x33, 0x33000000, 0, 0},
    {"foreground red", 4, 0x44, 0, 0x00000044, 0},
    {"foreground green", 5, 0x55, 0, 0x00005500, 0},
    {"foreground blue", 6, 0x66, 0, 0x00660000, 0},
    {"multicolour", 7, 0x01, 0, 0x01000000, 0},
    {"colour type", 8, 0x01, 0, 0, 1},
};

// Both directions are checked per field, so a pair of shifts that is wrong in the same way on each
// side still fails against the table.
TEST(AudioLightWords, EachFieldHasItsOwnBitsOfItsWord) {
  for (const AudioWordCase& c : kAudioCases) {
    SCOPED_TRACE(c.field);
    AudioLightRecord rec;
    rec.bytes[c.byte] = c.value;
    EXPECT_EQ(rec.A(), c.a);
    EXPECT_EQ(rec.B(), c.b);
    EXPECT_EQ(rec.C(), c.c);
    EXPECT_EQ(AudioLightRecord::FromWords(c.a, c.b, c.c), rec);
  }
}

}  // namespace
