// A small GIF writer for the tests: an animation of solid-colour frames, written without
// compression gains (a clear code often enough that every code stays 9 bits wide).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "keyboard/ScreenFrame.h"

namespace screentest {

// Builds a looping GIF of solid frames in memory and writes it to disk in one go. SolidGifColour
// gives the colour of a frame and WriteSolidGif stores it in the global table under the frame's
// own number, so drawing frame f means sending index f for each pixel. The channels are cut to a
// byte: red is 250 for frame 12 and wraps to 14 for frame 13.
inline ScreenRgb SolidGifColour(int frame) {
  return {static_cast<std::uint8_t>(20 * frame + 10), static_cast<std::uint8_t>(200 - 10 * frame), 128};
}

inline bool WriteSolidGif(const std::string& path, int width, int height, int frames) {
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  auto u16 = [&out](int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  u16(width);
  u16(height);
  out.insert(out.end(), {0xF7, 0, 0});  // global table of 256 colours
  for (int i = 0; i < 256; ++i) {
    // The header promises 256 entries, so the slots past the last frame must be filled too; they
    // repeat frame 0's colour.
    const ScreenRgb c = SolidGifColour(i < frames ? i : 0);
    out.insert(out.end(), {c.r, c.g, c.b});
  }
  out.insert(out.end(), {0x21, 0xFF, 0x0B});
  const char* loop = "NETSCAPE2.0";
  out.insert(out.end(), loop, loop + 11);
  out.insert(out.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
  for (int f = 0; f < frames; ++f) {
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x00, 10, 0, 0, 0});  // 100 ms
    out.push_back(0x2C);
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    out.push_back(0);
    out.push_back(8);  // minimum code size
    std::vector<std::uint8_t> bits;
    std::uint32_t acc = 0;
    int n = 0;
    // Codes are packed from the lowest bit up: the first 9-bit code yields one byte and leaves one
    // bit in acc for the next.
    auto put = [&](int code) {
      acc |= static_cast<std::uint32_t>(code) << n;
      n += 9;
      while (n >= 8) {
        bits.push_back(static_cast<std::uint8_t>(acc & 0xFF));
        acc >>= 8;
        n -= 8;
      }
    };
    const int pixels = width * height;
    for (int i = 0; i < pixels; ++i) {
      // A decoder adds a table entry for nearly each code, starting at 258. After 200 pixels it
      // has reached about 457, below the 512 at which codes would grow to 10 bits.
      if (i % 200 == 0) put(256);
      put(f);
    }
    put(257);
    if (n > 0) bits.push_back(static_cast<std::uint8_t>(acc & 0xFF));
    // A sub-block's length is one byte, so the data is cut into pieces of at most 255; the zero
    // length after the loop ends the image.
    for (std::size_t at = 0; at < bits.size(); at += 255) {
      const std::size_t len = std::min<std::size_t>(255, bits.size() - at);
      out.push_back(static_cast<std::uint8_t>(len));
      out.insert(out.end(), bits.begin() + static_cast<long>(at), bits.begin() + static_cast<long>(at + len));
    }
    out.push_back(0);
  }
  out.push_back(0x3B);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace screentest
