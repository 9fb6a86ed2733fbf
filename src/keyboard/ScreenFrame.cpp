#include "keyboard/ScreenFrame.h"

#include <cstring>

namespace {

Json::Value Colour(const ScreenRgb& c) {
  Json::Value v(Json::objectValue);
  v["Red"] = c.r;
  v["Green"] = c.g;
  v["Blue"] = c.b;
  return v;
}

std::uint8_t Byte(const Json::Value& v, const char* key) {
  if (!v.isObject()) return 0;
  const Json::Value& m = v[key];
  return m.isIntegral() ? static_cast<std::uint8_t>(m.asInt()) : 0;
}

ScreenRgb ReadColour(const Json::Value& v) { return {Byte(v, "Red"), Byte(v, "Green"), Byte(v, "Blue")}; }

bool HasPixelArray(const Json::Value& doc) {
  return doc.isObject() && doc["Pixel"].isArray() && doc["Pixel"].size() == static_cast<Json::ArrayIndex>(ScreenFrame::kPixels);
}

void PutPixel(std::uint8_t* at, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::uint16_t v = ScreenRgb565(r, g, b);
  at[0] = static_cast<std::uint8_t>(v >> 8);
  at[1] = static_cast<std::uint8_t>(v & 0xFF);
}

}  // namespace

Json::Value ScreenFrame::ToJson() const {
  Json::Value doc(Json::objectValue);
  doc["PenColor"] = Colour(pen);
  doc["BkGroundColor"] = Colour(background);
  Json::Value& list = doc["Pixel"] = Json::Value(Json::arrayValue);
  for (const ScreenPixel& p : pixels) {
    Json::Value v(Json::objectValue);
    v["Red"] = p.r;
    v["Green"] = p.g;
    v["Blue"] = p.b;
    v["Flag"] = p.lit;
    list.append(v);
  }
  return doc;
}

bool ScreenFrame::FromJson(const Json::Value& doc) {
  if (!HasPixelArray(doc)) return false;
  pen = ReadColour(doc["PenColor"]);
  background = ReadColour(doc["BkGroundColor"]);
  const Json::Value& list = doc["Pixel"];
  pixels.assign(kPixels, ScreenPixel{});
  for (int i = 0; i < kPixels; ++i) {
    const Json::Value& v = list[static_cast<Json::ArrayIndex>(i)];
    pixels[i].r = Byte(v, "Red");
    pixels[i].g = Byte(v, "Green");
    pixels[i].b = Byte(v, "Blue");
    pixels[i].lit = (v.isObject() && v["Flag"].isIntegral()) ? v["Flag"].asInt() : 0;
  }
  return true;
}

std::uint16_t ScreenRgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint16_t>(((r / 8) << 11) | ((g / 4) << 5) | (b / 8));
}

void EncodeScreenSlot(const ScreenFrame& frame, std::uint8_t* slot) {
  for (int i = 0; i < ScreenFrame::kPixels; ++i) {
    const ScreenPixel& p = frame.pixels[i];
    PutPixel(slot + 2 * i, p.r, p.g, p.b);
  }
  std::memset(slot + ScreenFrame::kPixelBytes, 0xFF, ScreenFrame::kSlotBytes - ScreenFrame::kPixelBytes);
}

void EncodeScreenSlot(const Json::Value& doc, std::uint8_t* slot) {
  ScreenFrame frame;
  frame.pen = {};
  frame.FromJson(doc);
  EncodeScreenSlot(frame, slot);
}

std::string ScreenSlotHex(const ScreenFrame& frame) {
  static const char kDigits[] = "0123456789abcdef";
  std::vector<std::uint8_t> slot(ScreenFrame::kSlotBytes);
  EncodeScreenSlot(frame, slot.data());
  std::string text;
  text.reserve(slot.size() * 2);
  for (std::uint8_t byte : slot) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}
