/*
 * Builds small icon, cursor, bitmap and PNG files in memory and checks what CUICursor makes of
 * them: size, hot spot and pixels, or a refusal that leaves it empty. Put16 and Put32 write the
 * fields, BmpHeader, Bmp32 and PngBytes make one picture, and BuildIconFile puts pictures behind a
 * directory. The refusal cases patch bytes at fixed offsets, so they depend on the exact field
 * order these helpers write.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "uikit/UICursor.h"

using namespace DuiLib;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Low byte first, as ICO and BMP fields are stored: 0x00FFFFFF becomes FF FF FF 00.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// a and b fill the two directory fields whose meaning depends on the file type; data is a bitmap
// without its file header, or a whole PNG.
struct Picture {
  int width;
  int height;
  unsigned a;  // planes or hot x
  unsigned b;  // bit count or hot y
  Bytes data;
};

// Builds an .ico (type 1) or .cur (type 2) file from pictures.
Bytes BuildIconFile(int type, const std::vector<Picture>& pictures) {
  Bytes file;
  Put16(file, 0);
  Put16(file, type);
  Put16(file, pictures.size());
  // Picture data starts after the 6-byte header and one 16-byte entry per picture: at 22 for one,
  // at 38 for two.
  std::uint32_t offset = 6 + 16 * pictures.size();
  for (const auto& p : pictures) {
    // The size field is a single byte, so 256 is written as 0.
    file.push_back(p.width == 256 ? 0 : p.width);
    file.push_back(p.height == 256 ? 0 : p.height);
    file.push_back(0);
    file.push_back(0);
    Put16(file, p.a);
    Put16(file, p.b);
    Put32(file, p.data.size());
    Put32(file, offset);
    offset += p.data.size();
  }
  for (const auto& p : pictures) file.insert(file.end(), p.data.begin(), p.data.end());
  return file;
}

Bytes BmpHeader(int width, int height, int bits, int coloursUsed = 0) {
  Bytes b;
  Put32(b, 40);
  Put32(b, width);
  // The height field counts colour rows and mask rows together, so a picture of 2 rows stores 4.
  Put32(b, height * 2);
  Put16(b, 1);
  Put16(b, bits);
  for (int i = 0; i < 4; ++i) Put32(b, 0);  // compression, size, x and y resolution
  Put32(b, coloursUsed);
  Put32(b, 0);
  return b;
}

// A 2 × 2 32-bit picture; rows are stored bottom-up.
Bytes Bmp32(const std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft, std::uint32_t bottomRight,
            bool withMask = true) {
  Bytes b = BmpHeader(2, 2, 32);
  for (const std::uint32_t px : {bottomLeft, bottomRight, topLeft, topRight}) Put32(b, px);  // BGRA little-endian
  if (withMask) {
    for (int row = 0; row < 2; ++row) Put32(b, 0);
  }
  return b;
}

// Cairo holds premultiplied pixels while PNG stores straight alpha, so with partial alpha the file
// holds other colour values than the argument.
Bytes PngBytes(int width, int height, std::uint32_t premultiplied) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(s);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  // The stride is in bytes; a quarter of it indexes 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) data[y * stride + x] = premultiplied;
  cairo_surface_mark_dirty(s);
  Bytes out;
  cairo_surface_write_to_png_stream(
      s,
      [](void* closure, const unsigned char* d, unsigned int n) {
        auto* o = static_cast<Bytes*>(closure);
        o->insert(o->end(), d, d + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

}  // namespace

TEST(UICursor, CurFileGivesPixelsTopDownAndItsHotSpot) {
  // The mask says opaque everywhere, yet pixel (0, 1) must stay transparent: a picture with alpha
  // of its own is not overridden by the mask.
  const Bytes file = BuildIconFile(2, {{2, 2, 1, 0, Bmp32(0xFF112233, 0x80FFFFFF, 0x00000000, 0xFF0000FF)}});
  CUICursor cursor;
  ASSERT_TRUE(cursor.LoadFromBytes(file));
  EXPECT_EQ(cursor.width, 2);
  EXPECT_EQ(cursor.height, 2);
  EXPECT_EQ(cursor.hotX, 1);
  EXPECT_EQ(cursor.hotY, 0);
  EXPECT_EQ(cursor.Pixel(0, 0), 0xFF112233u);
  EXPECT_EQ(cursor.Pixel(1, 0), 0x80FFFFFFu);
  EXPECT_EQ(cursor.Pixel(0, 1), 0x00000000u);
  EXPECT_EQ(cursor.Pixel(1, 1), 0xFF0000FFu);
}

TEST(UICursor, IcoFileHasItsHotSpotInTheMiddleAndOldPicturesTakeTheMask) {
  // 8 × 2, 1 bit: palette black and white; top row white, bottom row black; the mask makes the
  // left half of the top row transparent.
  Bytes bmp = BmpHeader(8, 2, 1, 2);
  Put32(bmp, 0x00000000);
  Put32(bmp, 0x00FFFFFF);
  Put32(bmp, 0x00000000);  // bottom row: all index 0 (black)
  Put32(bmp, 0x000000FF);  // top row: all index 1 (white)
  Put32(bmp, 0x00000000);  // mask, bottom row: all opaque
  Put32(bmp, 0x000000F0);  // mask, top row: left four transparent
  // In an .ico the 1, 1 are planes and bit count. Taken for a hot spot they would give (1, 1)
  // instead of the centre, (4, 1).
  const Bytes file = BuildIconFile(1, {{8, 2, 1, 1, bmp}});
  CUICursor cursor;
  ASSERT_TRUE(cursor.LoadFromBytes(file));
  EXPECT_EQ(cursor.hotX, 4);
  EXPECT_EQ(cursor.hotY, 1);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(cursor.Pixel(x, 0), x < 4 ? 0x00000000u : 0xFFFFFFFFu) << x;
    EXPECT_EQ(cursor.Pixel(x, 1), 0xFF000000u) << x;
  }
}

TEST(UICursor, ThirtyTwoBitPictureWithoutAlphaUsesTheMask) {
  Bytes bmp = BmpHeader(2, 1, 32);
  // Both alpha bytes are zero, so opacity has to come from the mask, which turns this pixel into
  // 0xFFABCDEF.
  Put32(bmp, 0x00ABCDEF);
  Put32(bmp, 0x00123456);
  Put32(bmp, 0x00000040);  // mask row: the second pixel transparent (bit 6 of byte 0)
  Bytes header = bmp;
  const Bytes file = BuildIconFile(1, {{2, 1, 1, 32, header}});
  CUICursor cursor;
  ASSERT_TRUE(cursor.LoadFromBytes(file));
  EXPECT_EQ(cursor.Pixel(0, 0), 0xFFABCDEFu);
  EXPECT_EQ(cursor.Pixel(1, 0), 0x00000000u);
}

TEST(UICursor, PngPictureIsReadWithStraightAlpha) {
  // Premultiplied 50 % red is 0x80800000; straight it is 0x80FF0000.
  const Bytes file = BuildIconFile(1, {{3, 2, 1, 32, PngBytes(3, 2, 0x80800000)}});
  CUICursor cursor;
  ASSERT_TRUE(cursor.LoadFromBytes(file));
  EXPECT_EQ(cursor.width, 3);
  EXPECT_EQ(cursor.height, 2);
  EXPECT_EQ(cursor.Pixel(2, 1) & 0xFFFF0000u, 0x80FF0000u);
}

TEST(UICursor, APlainPngFileIsAPictureWithItsHotSpotInTheMiddle) {
  CUICursor picture;
  ASSERT_TRUE(picture.LoadFromBytes(PngBytes(6, 4, 0xFF00FF00)));
  EXPECT_EQ(picture.width, 6);
  EXPECT_EQ(picture.hotX, 3);
  EXPECT_EQ(picture.hotY, 2);
  EXPECT_EQ(picture.Pixel(5, 3), 0xFF00FF00u);
  // The object still holds the 6 × 4 picture, so Empty() below also shows that a failed load drops
  // earlier content.
  Bytes cut = PngBytes(6, 4, 0xFF00FF00);
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(picture.LoadFromBytes(cut));
  EXPECT_TRUE(picture.Empty());
}

TEST(UICursor, ThePictureNearestTheWantedSizeIsTaken) {
  Bytes small = BmpHeader(2, 2, 32);
  for (int i = 0; i < 4; ++i) Put32(small, 0xFF00FF00);
  const Bytes file = BuildIconFile(1, {{2, 2, 1, 32, small}, {3, 2, 1, 32, PngBytes(3, 2, 0xFFFF0000)}});
  CUICursor cursor;
  // Widths 2 and 3 are 30 and 29 away from 32, so the second picture wins; for 2 the first one
  // matches exactly.
  ASSERT_TRUE(cursor.LoadFromBytes(file, 32));
  EXPECT_EQ(cursor.width, 3);
  ASSERT_TRUE(cursor.LoadFromBytes(file, 2));
  EXPECT_EQ(cursor.width, 2);
  EXPECT_EQ(cursor.Pixel(0, 0), 0xFF00FF00u);
}

TEST(UICursor, BrokenFilesAreRefused) {
  // 86 bytes in all: 6 of header, 16 of directory entry, then 40 of bitmap header, 16 of pixels
  // and 8 of mask.
  const Bytes good = BuildIconFile(2, {{2, 2, 0, 0, Bmp32(1, 2, 3, 4)}});
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"header only", Bytes(good.begin(), good.begin() + 6)});
  // Losing 20 bytes removes the mask and 12 of the 16 pixel bytes, so the colours themselves are
  // incomplete.
  cases.push_back({"picture cut short", Bytes(good.begin(), good.end() - 20)});
  Bytes wrongType = good;
  wrongType[2] = 3;
  cases.push_back({"not an icon type", wrongType});
  Bytes farOffset = good;
  // Bytes 18 to 21 are the entry's data offset, which becomes 0x00FFFFFF.
  farOffset[18] = 0xFF;
  farOffset[19] = 0xFF;
  farOffset[20] = 0xFF;
  cases.push_back({"offset past the end", farOffset});
  Bytes badBits = good;
  // The bitmap starts at 6 + 16; its bit count lies 14 bytes in and its compression field 16 bytes
  // in.
  badBits[6 + 16 + 14] = 7;
  cases.push_back({"7 bits per pixel", badBits});
  Bytes compressed = good;
  compressed[6 + 16 + 16] = 1;
  cases.push_back({"compressed bitmap", compressed});
  Bytes hugeWidth = good;
  // Second byte of the width: 2 becomes 0x7F02, or 32514 pixels.
  hugeWidth[6 + 16 + 5] = 0x7F;
  cases.push_back({"huge width", hugeWidth});
  Bytes manyEntries = good;
  // 255 entries would need a directory ending at 6 + 16 × 255 = 4086 bytes.
  manyEntries[4] = 0xFF;
  cases.push_back({"more entries than the file holds", manyEntries});
  Bytes brokenPng = BuildIconFile(1, {{3, 2, 1, 32, PngBytes(3, 2, 0xFF000000)}});
  brokenPng.resize(brokenPng.size() - 30);
  cases.push_back({"cut PNG", brokenPng});

  for (const auto& c : cases) {
    CUICursor cursor;
    EXPECT_FALSE(cursor.LoadFromBytes(c.bytes)) << c.what;
    EXPECT_TRUE(cursor.Empty()) << c.what;
  }
}

TEST(UICursor, LoadsFromAFileAndRefusesAMissingOne) {
  const auto path = std::filesystem::temp_directory_path() / "lomar-uicursor-test.cur";
  const Bytes file = BuildIconFile(2, {{2, 2, 0, 1, Bmp32(0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004)}});
  // The unnamed stream is destroyed at the end of this statement, which closes the file before it
  // is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  CUICursor cursor;
  EXPECT_TRUE(cursor.LoadFromFile(path.string()));
  EXPECT_EQ(cursor.Pixel(1, 1), 0xFF000004u);
  EXPECT_EQ(cursor.hotY, 1);
  std::filesystem::remove(path);
  EXPECT_FALSE(cursor.LoadFromFile(path.string()));
}
