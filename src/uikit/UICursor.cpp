/*
 * Turns the bytes of a cursor, icon or PNG file into straight-alpha pixels and a hot spot.
 * LoadFromFile gathers the bytes and hands them to LoadFromBytes, which decodes a bare PNG at once
 * or walks the icon directory, picks one entry and decodes just that picture. The decoders fill
 * the size and the pixels; the hot spot follows, because it depends on the decoded size. A decoder
 * may fail halfway, so its caller resets the object.
 */
#include "uikit/UICursor.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace DuiLib {

namespace {

constexpr std::size_t kMaxFileSize = 4u << 20;  // cursor files are small; refuse anything huge

// Little-endian view of bytes it does not own. U16, U32 and At check nothing, so a range has to
// pass Has first.
class CReader {
 public:
  CReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  // Subtracts instead of adding, so a huge offset from a file cannot wrap round. With 100 bytes,
  // offset 90 and count 20 compare 20 with 10 and fail.
  bool Has(std::size_t offset, std::size_t count) const { return offset <= m_size && count <= m_size - offset; }
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(m_data[at] | (m_data[at + 1] << 8)); }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(m_data[at]) | (static_cast<std::uint32_t>(m_data[at + 1]) << 8) |
           (static_cast<std::uint32_t>(m_data[at + 2]) << 16) | (static_cast<std::uint32_t>(m_data[at + 3]) << 24);
  }
  const std::uint8_t* At(std::size_t at) const { return m_data + at; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
};

struct Entry {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  int bits = 0;
  std::size_t offset = 0;
  std::size_t size = 0;
};

// pos never passes size, which keeps the subtraction in ReadPng from wrapping.
struct PngSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
  auto* src = static_cast<PngSource*>(closure);
  // A short read is an error as a whole: cairo expects exactly length bytes or a failure.
  if (length > src->size - src->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, src->data + src->pos, length);
  src->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, CUICursor& out) {
  PngSource src{data, size, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &src);
  // On failure cairo returns a surface in an error state, not null, so the status is tested and
  // the surface still destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  // A PNG can load in another pixel format. Painting it onto an ARGB32 surface gives the loop
  // below a single layout to read.
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                                     cairo_image_surface_get_height(surface));
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo wants pending drawing flushed before the pixels are read directly.
  cairo_surface_flush(argb);
  out.width = cairo_image_surface_get_width(argb);
  out.height = cairo_image_surface_get_height(argb);
  out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
  const int stride = cairo_image_surface_get_stride(argb);
  const unsigned char* base = cairo_image_surface_get_data(argb);
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < out.width; ++x) {
      // cairo keeps premultiplied colour; cursors want straight alpha.
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      std::uint32_t r = (p >> 16) & 0xFF;
      std::uint32_t g = (p >> 8) & 0xFF;
      std::uint32_t b = p & 0xFF;
      // Alpha 0 would divide by zero and 255 changes nothing. At alpha 128 a stored red of 64
      // becomes 64 * 255 / 128 = 127.
      if (a != 0 && a != 255) {
        r = r * 255 / a;
        g = g * 255 / a;
        b = b * 255 / a;
      }
      out.argb[static_cast<std::size_t>(y) * out.width + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_destroy(argb);
  cairo_surface_destroy(surface);
  return true;
}

// Rows are padded to whole 4-byte units: 33 pixels of 1 bit need 33 bits, which rounds up to 64
// bits, or 8 bytes.
std::size_t RowBytes(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// Expects the info header, palette, colour rows and mask rows one after another. A bad header is
// refused before out is touched, a bad palette index only after out is partly filled.
bool DecodeBmp(const CReader& in, std::size_t offset, std::size_t size, CUICursor& out) {
  if (!in.Has(offset, 40) || size < 40) return false;
  const std::uint32_t headerSize = in.U32(offset);
  const auto width = static_cast<std::int32_t>(in.U32(offset + 4));
  const auto doubledHeight = static_cast<std::int32_t>(in.U32(offset + 8));
  const int bits = in.U16(offset + 14);
  const std::uint32_t compression = in.U32(offset + 16);
  const std::uint32_t coloursUsed = in.U32(offset + 32);
  if (headerSize < 40 || headerSize > size || compression != 0) return false;
  // These bounds also keep the row and picture sizes computed below small.
  if (width <= 0 || width > 256 || doubledHeight <= 0 || doubledHeight > 512) return false;
  // The stored height counts the colour rows and the mask rows together: 64 means a picture 32
  // high. A stored 1 halves to 0 and is refused next.
  const int height = doubledHeight / 2;
  if (height <= 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;

  std::size_t pos = offset + headerSize;
  std::vector<std::uint32_t> palette;
  if (bits <= 8) {
    // Zero colours used means the full palette, 16 entries at 4 bits.
    const std::size_t count = coloursUsed != 0 ? coloursUsed : (1u << bits);
    if (count > 256 || !in.Has(pos, count * 4)) return false;
    for (std::size_t i = 0; i < count; ++i) palette.push_back(in.U32(pos + i * 4) & 0x00FFFFFF);
    pos += count * 4;
  }
  const std::size_t colourRow = RowBytes(width, bits);
  const std::size_t maskRow = RowBytes(width, 1);
  const std::size_t colourBytes = colourRow * height;
  const std::size_t maskBytes = maskRow * height;
  if (!in.Has(pos, colourBytes)) return false;
  const bool hasMask = in.Has(pos + colourBytes, maskBytes);
  // Below 32 bits the mask is the only source of transparency, so it must be there; a 32-bit
  // picture may come without one.
  if (bits != 32 && !hasMask) return false;

  out.width = width;
  out.height = height;
  out.argb.assign(static_cast<std::size_t>(width) * height, 0);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom up, so y 0 reads the last row.
    const std::uint8_t* row = in.At(pos + static_cast<std::size_t>(height - 1 - y) * colourRow);
    for (int x = 0; x < width; ++x) {
      std::uint32_t px = 0;
      if (bits == 32) {
        px = static_cast<std::uint32_t>(row[x * 4]) | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16) |
             (static_cast<std::uint32_t>(row[x * 4 + 3]) << 24);
        anyAlpha = anyAlpha || (px >> 24) != 0;
      } else if (bits == 24) {
        px = 0xFF000000u | row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
      } else {
        const int perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x 0 shifts by 4 and x 1 by 0.
        const int shift = (perByte - 1 - x % perByte) * bits;
        const std::size_t index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
        // A palette can be shorter than the index range: with 3 colours at 4 bits, index 5 has no
        // entry.
        if (index >= palette.size()) return false;
        px = 0xFF000000u | palette[index];
      }
      out.argb[static_cast<std::size_t>(y) * width + x] = px;
    }
  }
  // A 32-bit picture carries its own alpha; older ones (and 32-bit ones without alpha) take it
  // from the AND mask, where a set bit is transparent.
  const bool useMask = hasMask && (bits != 32 || !anyAlpha);
  if (!useMask) return true;
  const std::size_t maskPos = pos + colourBytes;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = in.At(maskPos + static_cast<std::size_t>(height - 1 - y) * maskRow);
    for (int x = 0; x < width; ++x) {
      const bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
      std::uint32_t& px = out.argb[static_cast<std::size_t>(y) * width + x];
      // Kept pixels are forced opaque because 32-bit ones get here with alpha 0.
      px = transparent ? 0u : (px | 0xFF000000u);
    }
  }
  return true;
}

}  // namespace

bool CUICursor::LoadFromFile(const std::string& path, int wantedSize) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::vector<std::uint8_t> bytes;
  char buffer[4096];
  // The last, partial read fails but still leaves its bytes in gcount: 5000 bytes arrive as 4096
  // and then 904.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + file.gcount());
    if (bytes.size() > kMaxFileSize) return false;
  }
  return LoadFromBytes(bytes, wantedSize);
}

bool CUICursor::LoadFromBytes(const std::vector<std::uint8_t>& bytes, int wantedSize) {
  *this = CUICursor{};
  if (bytes.size() > kMaxFileSize) return false;
  static const std::uint8_t kPngFile[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngFile, 8) == 0) {
    // A plain PNG (a window or tray icon): its hot spot is its middle.
    if (!DecodePng(bytes.data(), bytes.size(), *this)) {
      *this = CUICursor{};
      return false;
    }
    hotX = width / 2;
    hotY = height / 2;
    return true;
  }
  const CReader in(bytes.data(), bytes.size());
  if (!in.Has(0, 6)) return false;
  const int type = in.U16(2);
  const int count = in.U16(4);
  // The 6-byte header holds a zero word, the type (1 icon, 2 cursor) and the count; 16 bytes per
  // entry follow.
  if (in.U16(0) != 0 || (type != 1 && type != 2) || count == 0 || !in.Has(6, count * 16u)) return false;

  bool found = false;
  Entry best;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = 6 + static_cast<std::size_t>(i) * 16;
    Entry e;
    // One byte cannot hold 256, so 0 stands for it.
    e.width = bytes[at] == 0 ? 256 : bytes[at];
    e.height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
    e.hotX = type == 2 ? in.U16(at + 4) : e.width / 2;
    e.hotY = type == 2 ? in.U16(at + 6) : e.height / 2;
    // The word at 6 is the bit depth in an icon but the hot spot's y in a cursor, so cursor
    // entries all tie at 0 bits.
    e.bits = type == 1 ? in.U16(at + 6) : 0;
    e.size = in.U32(at + 8);
    e.offset = in.U32(at + 12);
    // An entry pointing outside the file is passed over; the others can still be used.
    if (!in.Has(e.offset, e.size)) continue;
    const auto distance = [&](const Entry& x) { return std::abs(x.width - wantedSize); };
    // Only widths are compared. For a wanted 40, entries of 32 and 48 are both 8 away, so more
    // bits decide, and the earlier entry stays on a full tie.
    if (!found || distance(e) < distance(best) || (distance(e) == distance(best) && e.bits > best.bits)) best = e;
    found = true;
  }
  if (!found) return false;

  static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  bool ok = false;
  if (best.size >= 8 && std::memcmp(in.At(best.offset), kPngSignature, 8) == 0) {
    ok = DecodePng(in.At(best.offset), best.size, *this);
  } else {
    // This reader ends where the entry ends, so palette, colour and mask reads cannot run into the
    // next picture.
    const CReader picture(in.At(best.offset), best.size);
    ok = DecodeBmp(picture, 0, best.size, *this);
  }
  if (!ok) {
    *this = CUICursor{};
    return false;
  }
  // The directory's size may disagree with the picture's; the hot spot stays inside the picture.
  hotX = std::min(best.hotX * width / std::max(best.width, 1), width - 1);
  // Multiplying first keeps precision: y 10 in an entry 32 high becomes 10 * 48 / 32 = 15 in a
  // picture 48 high.
  hotY = std::min(best.hotY * height / std::max(best.height, 1), height - 1);
  return true;
}

}  // namespace DuiLib
