// The DPI typed into the main window's mirrored DPI edits.
#pragma once

#include <string>

// The text's leading decimal number (blanks and a sign allowed, read with a bound so that no
// run of digits overflows; no digits give 0), held to 200 to 6500.
int ParseMirroredDpi(const std::wstring& text);
