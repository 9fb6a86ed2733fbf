// ScreenFrame: one picture of the keyboard's 160 x 96 screen as the editor, the thumbnails and
// the frame files hold it, and the conversions to the frame file's JSON and to the keyboard's
// RGB565 frame slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

struct ScreenPixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::int32_t lit = 0;
};

struct ScreenRgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

struct ScreenFrame {
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 96;
  static constexpr int kPixels = kWidth * kHeight;
  // One frame slot of the upload image: the pixels, then 2,048 bytes of 0xFF.
  static constexpr int kSlotBytes = 0x8000;
  static constexpr int kPixelBytes = kPixels * 2;

  std::vector<ScreenPixel> pixels = std::vector<ScreenPixel>(kPixels);
  ScreenRgb pen{255, 255, 255};
  ScreenRgb background{0, 0, 0};

  // A blank frame: white pen, black background, every pixel black and unlit.
  static ScreenFrame Blank() { return ScreenFrame(); }
  // The frame file's document.
  Json::Value ToJson() const;
  // Reads a frame file's document; false (frame untouched) when "Pixel" is not an array of
  // exactly one entry per pixel. Missing members read as 0.
  bool FromJson(const Json::Value& doc);
};

// RGB565, high byte first.
std::uint16_t ScreenRgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Writes the frame's colours (lit or not) as one frame slot at slot, which holds kSlotBytes.
void EncodeScreenSlot(const ScreenFrame& frame, std::uint8_t* slot);
// The same from a frame file's document; a document that does not read encodes black pixels.
void EncodeScreenSlot(const Json::Value& doc, std::uint8_t* slot);
// The slot as lower-case hexadecimal text, 65,536 characters.
std::string ScreenSlotHex(const ScreenFrame& frame);
