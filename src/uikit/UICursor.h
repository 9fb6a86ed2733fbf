// Cursors from .ico and .cur files (the screen editor's pen and eraser).
//
// A file may hold several pictures; the one nearest the wanted size is taken (more colour bits
// win a tie). Pictures are BMP (1, 4, 8, 24 or 32 bits, with the AND mask) or PNG. The hot spot
// of a .cur comes from the file; an .ico used as a cursor has its hot spot in the middle.
// A plain PNG file is taken too (window and tray icons), its hot spot in the middle. Broken or
// truncated files are refused, never read past their end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DuiLib {


class CUICursor {
 public:
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, straight alpha, row-major from the top
  // A cursor of the system by its Windows id (32512 the arrow, 32649 the hand, ...) instead of a
  // picture; 0 for a picture.
  int systemId = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t Pixel(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }

  bool LoadFromFile(const std::string& path, int wantedSize = 32);
  bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, int wantedSize = 32);
};

}  // namespace DuiLib
