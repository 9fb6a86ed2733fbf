#include "platform/X11Errors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

#include "platform/Trace.h"

namespace platform {

namespace {

std::atomic<unsigned long> g_errorCount{0};

int TraceAndGoOn(Display* display, XErrorEvent* error) {
  g_errorCount.fetch_add(1, std::memory_order_relaxed);
  char text[128] = {};
  XGetErrorText(display, error->error_code, text, sizeof text - 1);
  Trace(L"screen: X error %d (%s), request %d.%d on 0x%lx, ignored\n", static_cast<int>(error->error_code), text,
        static_cast<int>(error->request_code), static_cast<int>(error->minor_code),
        static_cast<unsigned long>(error->resourceid));
  return 0;
}

}  // namespace

void InstallX11ErrorHandler() {
  static std::once_flag once;
  std::call_once(once, [] { XSetErrorHandler(TraceAndGoOn); });
}

unsigned long X11ErrorCount() { return g_errorCount.load(std::memory_order_relaxed); }

}  // namespace platform
