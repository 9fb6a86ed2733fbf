/*
 * Each reading fetches a fresh 1 by 1 image from the server, so it follows the screen as it
 * changes.
 */
#include "ScreenReader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

CScreenReader::CScreenReader(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

CScreenReader::~CScreenReader() {
  if (m_display != nullptr) XCloseDisplay(static_cast<Display*>(m_display));
}

std::uint32_t CScreenReader::Pixel(int x, int y) const {
  auto* display = static_cast<Display*>(m_display);
  if (display == nullptr) return 0xDEADBEEF;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0xDEADBEEF;
  // The mask keeps the low 24 bits: 0xFF00AA00 would come out as 0x00AA00.
  const auto px = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return px;
}

}  // namespace testsupport
