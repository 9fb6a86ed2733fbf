// Reads what an X server shows, pixel by pixel, over a connection of its own (Xlib stays out of
// the tests' own headers, whose names it would clash with).
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class CScreenReader {
 public:
  explicit CScreenReader(const std::string& display);
  ~CScreenReader();
  CScreenReader(const CScreenReader&) = delete;
  CScreenReader& operator=(const CScreenReader&) = delete;

  bool Ok() const { return m_display != nullptr; }
  // The colour at a point of the root window as 0xRRGGBB; 0xDEADBEEF when it cannot be read.
  std::uint32_t Pixel(int x, int y) const;

 private:
  void* m_display = nullptr;
};

}  // namespace testsupport
