#include "platform/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <vector>

#include "platform/Text.h"

namespace platform {

bool TraceEnabled() {
  static const bool enabled = std::getenv("LOMAR_TRACE") != nullptr;
  return enabled;
}

namespace {
std::mutex g_traceMutex;
}

void TraceText(std::string_view utf8) {
  if (!TraceEnabled()) return;
  std::lock_guard<std::mutex> lock(g_traceMutex);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

void TraceText(std::wstring_view text) {
  if (!TraceEnabled()) return;
  TraceText(std::string_view(WideToUtf8(text)));
}

namespace {

// A diagnostic is one line: the line end is added when its text has none. Empty text writes nothing.
void TraceLine(std::wstring_view text) {
  if (text.empty()) return;
  if (text.back() == L'\n') {
    TraceText(text);
    return;
  }
  std::wstring line(text);
  line += L'\n';
  TraceText(std::wstring_view(line));
}

}  // namespace

}  // namespace platform

void Trace(const wchar_t* format, ...) {
  if (!platform::TraceEnabled() || format == nullptr) return;
  std::vector<wchar_t> buffer(512);
  for (;;) {
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (n >= 0) {
      platform::TraceLine(std::wstring_view(buffer.data(), static_cast<size_t>(n)));
      return;
    }
    // vswprintf reports -1 both for a short buffer and for a bad format; stop growing at 1 MiB.
    if (buffer.size() >= (1u << 20)) return;
    buffer.resize(buffer.size() * 2);
  }
}

void OutputDebugStringW(const wchar_t* text) {
  if (text != nullptr) platform::TraceLine(std::wstring_view(text));
}
