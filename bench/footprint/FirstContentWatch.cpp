/*
 * Listens to one X display for windows being mapped and drawn, and reads their pixels to decide
 * when one has a real picture. The constructor subscribes to the root window, and Wait turns each
 * map event into a damage subscription, then tests the window after that event and after each
 * damage report. Only events that arrive after the subscription count, so the object must exist
 * before the watched program starts.
 */
#include "FirstContentWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <set>

namespace {

// A picture with content has text and icons: many colours. A blank one has one or two.
constexpr int kContentColours = 16;

}  // namespace

// Each early return leaves m_ok false, and Wait then gives up at once.
CFirstContentWatch::CFirstContentWatch(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  m_display = d;
  if (d == nullptr) return;
  int error = 0;
  if (!XDamageQueryExtension(d, &m_damageEvent, &error)) return;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  // Waits until the server has handled the subscription; a window mapped right after the
  // constructor returns is then still reported.
  XSync(d, False);
  m_ok = true;
}

// Closing the connection also frees the damage objects Wait created on it, so they aren't tracked
// here.
CFirstContentWatch::~CFirstContentWatch() {
  if (m_display != nullptr) XCloseDisplay(static_cast<Display*>(m_display));
}

bool CFirstContentWatch::HasContent(unsigned long window, int minWidth, int minHeight) {
  auto* d = static_cast<Display*>(m_display);
  XWindowAttributes attrs{};
  if (XGetWindowAttributes(d, window, &attrs) == 0 || attrs.map_state != IsViewable) return false;
  if (attrs.width < minWidth || attrs.height < minHeight) return false;
  XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(attrs.width), static_cast<unsigned>(attrs.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  std::set<unsigned long> colours;
  // Samples every second pixel in both directions and stops at the sixteenth colour. A blank 1280
  // × 800 window costs the full 640 × 400 = 256000 samples, a drawn one usually far fewer.
  for (int y = 0; y < attrs.height && static_cast<int>(colours.size()) < kContentColours; y += 2) {
    for (int x = 0; x < attrs.width && static_cast<int>(colours.size()) < kContentColours; x += 2) {
      colours.insert(XGetPixel(image, x, y));
    }
  }
  XDestroyImage(image);
  return static_cast<int>(colours.size()) >= kContentColours;
}

bool CFirstContentWatch::Wait(std::chrono::steady_clock::time_point deadline, int minWidth, int minHeight,
                              std::chrono::steady_clock::time_point& when) {
  if (!m_ok) return false;
  auto* d = static_cast<Display*>(m_display);
  // A failed read of a window that went away meanwhile is not an error of the watch.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      // Taken before the pixels are read back, so the cost of that read isn't part of the reported
      // moment.
      const auto seen = std::chrono::steady_clock::now();
      Window changed = 0;
      if (ev.type == MapNotify) {
        changed = ev.xmap.window;
        XDamageCreate(d, changed, XDamageReportNonEmpty);
      } else if (ev.type == m_damageEvent + XDamageNotify) {
        const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&ev);
        changed = damage->drawable;
        // With the non-empty report level the server sends an event only when the damage goes from
        // empty to non-empty. Without emptying it here, later drawing would go unreported.
        XDamageSubtract(d, damage->damage, None, None);
      }
      if (changed != 0 && HasContent(changed, minWidth, minHeight)) {
        when = seen;
        return true;
      }
    }
    // Sleeps until the server sends something, but at most 1 ms, so that the deadline is checked
    // even when no events come.
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, 1);
  }
  return false;
}
