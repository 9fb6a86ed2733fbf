// The program's one diagnostic channel. Silent unless LOMAR_TRACE is set in the environment;
// then every line goes to standard error as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool TraceEnabled();
// Writes the text as it stands (no newline is added).
void TraceText(std::wstring_view text);
void TraceText(std::string_view utf8);

}  // namespace platform

// printf-style trace with a wide format, as OutputDebugString users write it. Each call writes
// one line: a line end is added when the text does not end with one.
void Trace(const wchar_t* format, ...);
void OutputDebugStringW(const wchar_t* text);
